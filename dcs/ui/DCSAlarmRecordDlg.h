#pragma once

// "Alarm record": the unacknowledged alarm and warning records of one DCS
// page, oldest first, red rows for alarms and yellow rows for warnings. The
// tool bar acknowledges the selected record or all of the page's; an
// acknowledged record leaves the list, and so does a record the page drops
// when its condition goes: the list follows the store (FollowStore, every
// kFollowMs while open, and on every acknowledgement), the selected record
// staying selected.

#include "platform/ui/Dialog.h"

#include <vector>

class CDataGrid;
class QAction;
class QStatusBar;

class CDCSAlarmRecordDlg : public CDialog {
public:
    static constexpr int IDD = 2023;
    // Rows the list shows at least, the header not counted.
    static constexpr int kMinimumRows = 20;
    // How often the open list looks at the store.
    static constexpr int kFollowMs = 100;

    explicit CDCSAlarmRecordDlg(int pageKey, QWidget* parent = nullptr);

    int DoModal();

    void OnAcknowledgeSelected();
    void OnAcknowledgeAll();
    // Shows the store's pending records again when they are no longer the
    // ones shown.
    void FollowStore();

    int GetPendingCount() const { return m_nPending; }
    int GetTotalCount() const { return m_nTotal; }
    CDataGrid& Grid() const { return *m_grid; }
    QAction& AcknowledgeSelectedAction() const { return *m_acknowledgeSelected; }
    QAction& AcknowledgeAllAction() const { return *m_acknowledgeAll; }
    QStatusBar& StatusBar() const { return *m_status; }

private:
    void FillList();
    // The sequence numbers of the page's unacknowledged records, in order.
    std::vector<int> PendingSequences() const;

    int m_nPageKey;
    int m_nPending = 0;
    int m_nTotal = 0;
    std::vector<int> m_shownSequences;
    CDataGrid* m_grid;
    QAction* m_acknowledgeSelected;
    QAction* m_acknowledgeAll;
    QStatusBar* m_status;
};
