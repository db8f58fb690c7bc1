/*
 * Turns data items into rows of text and writes edited rows back to them. The constructor takes
 * the rows once; Apply checks the limits of both lists, then fetches the items again and pairs
 * them with the rows by index. This relies on the data center listing its items in the same order
 * both times. Captions are for display and messages and are not written back.
 */
#include "workbench/SimuDataTagTable.h"

#include "platform/ui/DialogInputChecks.h"
#include "processdata/ControlType.h"
#include "processdata/ProcessDataItem.h"
#include "processdata/ProcessHoldane.h"

#include <algorithm>

namespace {

// Gives six digits after the point: 12.5 becomes "12.500000".
CString FormatLimit(double value)
{
    CString text;
    text.Format("%f", value);
    return text;
}

} // namespace

CString CSimuDataTagTable::ControlSourceText(int controlType)
{
    // Types count from 1, table entries from 0: type 1 reads entry 0, while type 0 gives an empty
    // text.
    if (controlType < 1 || controlType > static_cast<int>(kControlTypeTexts.size()))
        return {};
    return kControlTypeTexts[static_cast<std::size_t>(controlType - 1)];
}

std::optional<int> CSimuDataTagTable::ControlTypeOf(const CString& text)
{
    if (text.IsEmpty())
        return CONTROL_INTERNAL;
    // With a CString on one side, == compares the characters, not the pointers; the whole text has
    // to match.
    const auto found = std::find_if(kControlTypeTexts.begin(), kControlTypeTexts.end(),
                                    [&text](const char* entry) { return text == entry; });
    if (found == kControlTypeTexts.end())
        return std::nullopt;
    // The reverse of ControlSourceText: entry 0 is type 1.
    return static_cast<int>(found - kControlTypeTexts.begin()) + 1;
}

std::optional<double> CSimuDataTagTable::ParseLimit(const CString& text)
{
    return ParseDecimal(text);
}

CSimuDataTagTable::CSimuDataTagTable(CProcessHoldane* center) : m_center(center)
{
    if (!m_center)
        return;
    std::vector<CProcessDataItem*> measured;
    std::vector<CProcessDataItem*> operated;
    m_center->GetProcessDataItems(measured, operated);
    m_measured = RowsOf(measured, false);
    m_operated = RowsOf(operated, true);
}

std::vector<DataTagRow> CSimuDataTagTable::RowsOf(const std::vector<CProcessDataItem*>& items, bool operated)
{
    std::vector<DataTagRow> rows;
    rows.reserve(items.size());
    for (CProcessDataItem* item : items) {
        DataTagRow row{item->GetCaption(), FormatLimit(item->GetDataLowLimit()), FormatLimit(item->GetDataUpLimit()),
                       operated ? ControlSourceText(item->GetControlType()) : CString()};
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<CSimuDataTagTable::BadLimit> CSimuDataTagTable::FindBadLimit(const std::vector<DataTagRow>& rows,
                                                                          bool operated)
{
    for (std::size_t position = 0; position < rows.size(); ++position) {
        const DataTagRow& row = rows[position];
        // The low limit is tried before the high one, so a row with two bad cells reports the low
        // one. The pairs hold copies of the texts, and BadLimit takes its own.
        for (const auto& [limit, text] : {std::pair{Limit::Low, row.low}, std::pair{Limit::High, row.high}}) {
            if (!ParseLimit(text))
                return BadLimit{operated, position, limit, text, row.caption};
        }
    }
    return std::nullopt;
}

std::optional<CSimuDataTagTable::BadLimit> CSimuDataTagTable::Apply(const std::vector<DataTagRow>& measured,
                                                                    const std::vector<DataTagRow>& operated) const
{
    // Without a data center this counts as success, so the dialog can close.
    if (!m_center)
        return std::nullopt;
    // Both checks come before the first write; a bad operated limit therefore leaves the measured
    // items untouched too.
    if (auto bad = FindBadLimit(measured, false))
        return bad;
    if (auto bad = FindBadLimit(operated, true))
        return bad;
    std::vector<CProcessDataItem*> measuredItems;
    std::vector<CProcessDataItem*> operatedItems;
    m_center->GetProcessDataItems(measuredItems, operatedItems);
    Write(measured, measuredItems, false);
    Write(operated, operatedItems, true);
    return std::nullopt;
}

void CSimuDataTagTable::Write(const std::vector<DataTagRow>& rows, const std::vector<CProcessDataItem*>& items,
                              bool operated)
{
    // Surplus on either side is ignored: 5 rows and 4 items write 4.
    const std::size_t count = std::min(rows.size(), items.size());
    for (std::size_t position = 0; position < count; ++position) {
        const DataTagRow& row = rows[position];
        CProcessDataItem* item = items[position];
        // Dereferencing without a test relies on Apply having passed these rows through
        // FindBadLimit.
        item->SetDataLowLimit(*ParseLimit(row.low));
        item->SetDataUpLimit(*ParseLimit(row.high));
        if (!operated)
            continue;
        // A text outside the table yields no type, and the item keeps the one it has.
        if (const std::optional<int> controlType = ControlTypeOf(row.controlSource))
            item->SetControlType(*controlType);
    }
}
