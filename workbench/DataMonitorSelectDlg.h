#pragma once

// "数据配置": edits the data monitor's list. "添加" appends the item picked
// in the data center's pick dialog (the same item may be added twice),
// "删除" removes the current row after a question; OK hands the edited list
// back, cancel discards it.

#include "platform/ui/Dialog.h"
#include "workbench/DataMonitorAgent.h"

#include <vector>

class CDataGrid;
class CProcessHoldane;
class QPushButton;

class CDataMonitorSelectDlg : public CDialog {
public:
    static constexpr int IDD = 308;

    // A null data center offers nothing to add.
    CDataMonitorSelectDlg(std::vector<MonitorRecord> records, CProcessHoldane* center, QWidget* parent = nullptr);

    const std::vector<MonitorRecord>& GetRecords() const { return m_records; }

    void OnAdd();
    void OnDelete();

    CDataGrid& Grid() const { return *m_grid; }
    QPushButton& AddButton() const { return *m_add; }
    QPushButton& DeleteButton() const { return *m_delete; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& CancelButton() const { return *m_cancel; }

private:
    void AddRow(const MonitorRecord& record);

    std::vector<MonitorRecord> m_records;
    CProcessHoldane* m_center;
    CDataGrid* m_grid;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
