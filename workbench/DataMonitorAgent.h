#pragma once

// The project's data monitor: the list of process data items the user
// watches, stored in the project file right after the data center.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"

#include <vector>

class CProcessDataItem;
class CProcessHoldane;
class QWidget;

struct MonitorRecord {
    DWORD tagId = 0;
    CString name;
    CString firstText;
    CString secondText;
    double low = 0.0;
    double high = 100.0;

    // The record the selection dialog adds for a picked item.
    static MonitorRecord For(CProcessDataItem& item);
    friend bool operator==(const MonitorRecord&, const MonitorRecord&) = default;
};

class CDataMonitorAgent : public CObject {
    DECLARE_SERIAL(CDataMonitorAgent)

public:
    CDataMonitorAgent() = default;

    void SetHoldane(CProcessHoldane* dataCenter) { m_dataCenter = dataCenter; }
    CProcessHoldane* GetHoldane() const { return m_dataCenter; }

    const std::vector<MonitorRecord>& GetRecords() const { return m_records; }
    void SetRecords(std::vector<MonitorRecord> records) { m_records = std::move(records); }

    // Opens the monitor dialog modally on a copy of the records; true when
    // the user changed the list there.
    bool DoMonitoring(QWidget* parent = nullptr);

    // Count, then per record: ID, name, low, high, first and second text.
    // Loading appends, and only once every record was read.
    void Serialize(CArchive& ar) override;

private:
    std::vector<MonitorRecord> m_records;
    CProcessHoldane* m_dataCenter = nullptr;
};
