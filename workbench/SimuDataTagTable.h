#pragma once

// What the data-point dialog shows and writes: every measured and every
// operated item of the data center with its limits as text, and for the
// operated ones the text of their control source. Writing back goes by
// position in the data center's lists and happens only when every limit
// cell holds a number.

#include "platform/afx/String.h"

#include <optional>
#include <vector>

class CProcessDataItem;
class CProcessHoldane;

struct DataTagRow {
    CString caption;
    CString low;
    CString high;
    // Operated items only.
    CString controlSource;
};

class CSimuDataTagTable {
public:
    enum class Limit { Low, High };

    // A limit cell that holds no number.
    struct BadLimit {
        bool operated;
        // Position in its list (the grid row less the header).
        std::size_t position;
        Limit limit;
        CString text;
        CString caption;
    };

    // The text of a control type, "" for a type outside the table.
    static CString ControlSourceText(int controlType);
    // The control type a cell names: "" is "内控" (1), a text outside the
    // table names none.
    static std::optional<int> ControlTypeOf(const CString& text);
    // The number a limit cell holds, written in the C locale; nothing for
    // anything else (empty, trailing text, not finite).
    static std::optional<double> ParseLimit(const CString& text);

    // A null data center has no items.
    explicit CSimuDataTagTable(CProcessHoldane* center);

    const std::vector<DataTagRow>& MeasuredRows() const { return m_measured; }
    const std::vector<DataTagRow>& OperatedRows() const { return m_operated; }

    // Writes the limits of both lists and the control sources of the
    // operated one, by position; a control source outside the table leaves
    // the item's control type alone. When a limit cell holds no number,
    // writes nothing and names the first such cell.
    std::optional<BadLimit> Apply(const std::vector<DataTagRow>& measured,
                                  const std::vector<DataTagRow>& operated) const;

private:
    static std::vector<DataTagRow> RowsOf(const std::vector<CProcessDataItem*>& items, bool operated);
    static std::optional<BadLimit> FindBadLimit(const std::vector<DataTagRow>& rows, bool operated);
    static void Write(const std::vector<DataTagRow>& rows, const std::vector<CProcessDataItem*>& items,
                      bool operated);

    CProcessHoldane* m_center;
    std::vector<DataTagRow> m_measured;
    std::vector<DataTagRow> m_operated;
};
