/*
 * Holds the watched records, lets the monitor dialog edit them and stores them with the project.
 */
#include "workbench/DataMonitorAgent.h"

#include "platform/afx/Archive.h"
#include "processdata/ProcessDataItem.h"
#include "workbench/DataMonitorDlg.h"

#include <cstdint>

IMPLEMENT_SERIAL(CDataMonitorAgent, CObject, 1)

namespace {

// ID, two doubles and three empty texts.
constexpr std::uint64_t kMinStoredRecordSize = 4 + 8 + 8 + 3;

} // namespace

MonitorRecord MonitorRecord::For(CProcessDataItem& item)
{
    MonitorRecord record;
    record.tagId = item.GetID();
    record.name = item.GetCaption();
    return record;
}

bool CDataMonitorAgent::DoMonitoring(QWidget* parent)
{
    // The dialog writes its edits straight into m_records, so only a copy taken beforehand can
    // show a change. The dialog's result does not matter, and a list edited back to its old
    // content counts as unchanged.
    const std::vector<MonitorRecord> before = m_records;
    CDataMonitorDlg dialog(*this, parent);
    dialog.exec();
    return m_records != before;
}

void CDataMonitorAgent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(m_records.size());
        for (const MonitorRecord& record : m_records)
            ar << record.tagId << record.name << record.low << record.high << record.firstText << record.secondText;
        return;
    }
    std::int32_t count = 0;
    ar >> count;
    // Tests the count before memory is sized by it: at 23 bytes or more per record, three records
    // need at least 69.
    ar.CheckCount(count, kMinStoredRecordSize);
    std::vector<MonitorRecord> loaded(static_cast<std::size_t>(count));
    for (MonitorRecord& record : loaded)
        ar >> record.tagId >> record.name >> record.low >> record.high >> record.firstText >> record.secondText;
    m_records.insert(m_records.end(), loaded.begin(), loaded.end());
}
