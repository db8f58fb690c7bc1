#pragma once

// "数据监视": the watched items with their values, refreshed once a second
// while the dialog is open, whether or not the simulation runs. "数据配置"
// edits the list in the selection dialog; what it returns replaces the
// agent's list as well.

#include "platform/ui/Dialog.h"
#include "platform/ui/WndTimers.h"
#include "workbench/DataMonitorAgent.h"

#include <vector>

class CDataGrid;
class QPushButton;

class CDataMonitorDlg : public CDialog {
public:
    static constexpr int IDD = 307;
    static constexpr UINT kRefreshTimerId = 1;
    static constexpr UINT kRefreshPeriodMs = 1000;

    // Fills the grid from a copy of the agent's records and starts the
    // refresh timer.
    explicit CDataMonitorDlg(CDataMonitorAgent& agent, QWidget* parent = nullptr);

    const std::vector<MonitorRecord>& GetRecords() const { return m_records; }
    bool IsRefreshing() const { return m_timers.IsRunning(kRefreshTimerId); }
    UINT GetRefreshPeriod() const { return m_timers.GetPeriod(kRefreshTimerId); }

    // The refresh timer writes every found item's value into its row; rows
    // of items that no longer exist keep their text.
    void OnTimer(UINT id);
    // "数据配置": the selection dialog on a copy of the records.
    void OnConfigure();

    CDataGrid& Grid() const { return *m_grid; }
    QPushButton& ConfigureButton() const { return *m_configure; }
    QPushButton& CloseButton() const { return *m_close; }

    // Closing stops the refresh.
    void done(int result) override;

private:
    void FillGrid();
    void StartRefresh();

    CDataMonitorAgent& m_agent;
    std::vector<MonitorRecord> m_records;
    CDataGrid* m_grid;
    QPushButton* m_configure;
    QPushButton* m_close;
    CWndTimers m_timers;
};
