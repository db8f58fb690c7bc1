#pragma once

// The workbench's main window: the menu, the tool bar and the status bar,
// the run timer that drives the simulation, and the commands that reach the
// current project's modules.

#include "platform/ui/MDIFrameWnd.h"

#include <QIcon>

class QLabel;
class QToolBar;

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)

public:
    // The program's own icon: the main window's, and through the
    // application every child window's.
    static QIcon ProgramIcon();

    CMainFrame();

    // Builds the menu, tool bar and status bar; false when a bar could not
    // be made.
    bool LoadFrame();

    QToolBar* GetToolBar() const { return m_toolBar; }

    // How many ticks one expiry of the run timer makes: 1, 2 or 4 (commands
    // 32856, 32853, 32855).
    int GetSpeedFactor() const { return m_speedFactor; }

    // Timer 1 runs the project's tick as often as the speed factor says.
    void OnTimer(UINT id) override;
    // "Velmora", after the name of the project's file (without extension)
    // when one is open, marked " *" while the project holds a change that
    // closing it would ask to save. Every change calls it, whichever window
    // is active.
    void OnUpdateFrameTitle() override;
    // Closes the project first; false keeps the program running.
    bool OnClose() override;

    // The PLC link's latest message, kept in its own pane of the status bar.
    void SetPlcStatus(const CString& message);
    QLabel* GetPlcStatusPane() const { return m_plcStatus; }
    // The run's notice of a solve that did not settle, in its own pane of
    // the status bar from the tick it was said until the next run starts.
    QLabel* GetRunNoticePane() const { return m_runNotice; }

private:
    void CreateMenus();
    bool CreateToolBar();
    bool CreateStatusBar();
    void MapRunCommands();
    void MapDataCommands();
    void MapModelerCommands();
    void MapControlLogicCommands();
    void MapTrendCommands();
    void MapScoringCommands();
    // "DCS组态界面", "DCS页面设置" and "添加DCS画面" (MainFrameDcsCommands.cpp).
    void MapDcsCommands();

    void OnRun();
    void OnStop();
    void OnResetTicks();
    void OnResetColdState();
    void OnDataMonitor();
    void OnDataPoints();
    void OnFaultSettings();
    void OnPlcConfiguration();
    void OnShowAndSubmitScore();

    QToolBar* m_toolBar = nullptr;
    QLabel* m_plcStatus = nullptr;
    QLabel* m_runNotice = nullptr;
    // The title last given; a maximised child window adds its own to it.
    CString m_frameTitle;
    int m_speedFactor = 1;
};
