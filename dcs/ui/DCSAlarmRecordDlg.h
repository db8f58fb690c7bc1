#pragma once

// "Alarm record": the unacknowledged alarm and warning records of one DCS
// page, oldest first, red rows for alarms and yellow rows for warnings. The
// tool bar acknowledges the selected record or all of the page's; an
// acknowledged record leaves the list. The list shows the store as it was
// at its last refresh (opening and every acknowledgement).

#include "platform/ui/Dialog.h"

class CDataGrid;
class QAction;
class QStatusBar;

class CDCSAlarmRecordDlg : public CDialog {
public:
    static constexpr int IDD = 2023;
    // Rows the list shows at least, the header not counted.
    static constexpr int kMinimumRows = 20;

    explicit CDCSAlarmRecordDlg(int pageKey, QWidget* parent = nullptr);

    int DoModal();

    void OnAcknowledgeSelected();
    void OnAcknowledgeAll();

    int GetPendingCount() const { return m_nPending; }
    int GetTotalCount() const { return m_nTotal; }
    CDataGrid& Grid() const { return *m_grid; }
    QAction& AcknowledgeSelectedAction() const { return *m_acknowledgeSelected; }
    QAction& AcknowledgeAllAction() const { return *m_acknowledgeAll; }
    QStatusBar& StatusBar() const { return *m_status; }

private:
    void FillList();

    int m_nPageKey;
    int m_nPending = 0;
    int m_nTotal = 0;
    CDataGrid* m_grid;
    QAction* m_acknowledgeSelected;
    QAction* m_acknowledgeAll;
    QStatusBar* m_status;
};
