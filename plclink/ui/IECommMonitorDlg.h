#pragma once

// "Ethernet Communication Monitor": the points of one data area (to or from
// the PLC) with their relative PLC addresses and values, the area's bytes in
// hex, a lamp that is green while the link runs, and the link's latest
// message, refreshed ten times a second. CLOSE hides it; Esc and the close
// box destroy it (through its agent, which owns it).

#include "platform/ui/Dialog.h"
#include "platform/ui/WndTimers.h"
#include "plclink/EthernetDialogs.h"

#include <QIcon>

class CDataGrid;
class CEthernetCommAgent;
class QLabel;
class QPushButton;
class QRadioButton;

class CIECommMonitorDlg : public CDialog, public CPlcMonitorWindow {
public:
    static constexpr int IDD = 1002;
    static constexpr UINT kRefreshTimerId = 1234;
    static constexpr UINT kRefreshPeriodMs = 100;
    static constexpr int kViewToPlc = 0;
    static constexpr int kViewFromPlc = 1;

    explicit CIECommMonitorDlg(CEthernetCommAgent& agent);
    ~CIECommMonitorDlg() override;

    void Show() override;

    // Lays out the grids of the chosen view.
    void LayOutView(int view);
    void OnTimer(UINT id);

    int GetView() const { return m_nView; }
    bool IsRefreshing() const { return m_timers.IsRunning(kRefreshTimerId); }
    UINT GetRefreshPeriod() const { return m_timers.GetPeriod(kRefreshTimerId); }
    bool IsLampGreen() const { return m_lampGreen; }

    CDataGrid& DetailGrid() const { return *m_detail; }
    CDataGrid& BufferGrid() const { return *m_buffer; }
    QRadioButton& ViewRadio(int view) const { return *m_viewRadio[view]; }
    QPushButton& CloseButton() const { return *m_close; }
    QLabel& StatusLabel() const { return *m_status; }

protected:
    // Esc and the close box end the window (CLOSE only hides it).
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetLamp();
    // Asks the agent to destroy this window once control is back in the
    // event loop.
    void RequestDestruction();

    CEthernetCommAgent& m_pAgent;
    int m_nView = kViewToPlc;
    CDataGrid* m_detail;
    CDataGrid* m_buffer;
    QRadioButton* m_viewRadio[2];
    QPushButton* m_lamp;
    QPushButton* m_close;
    QLabel* m_status;
    QIcon m_greenLamp;
    QIcon m_redLamp;
    bool m_lampGreen = false;
    CWndTimers m_timers;
};
