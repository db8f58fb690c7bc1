#pragma once

// CGraphFrame: the small frame inside every graph window that carries the
// graph's tool bar and its container. The tool bar switches the plot's
// display options, runs the zoom tool and the fits, adds and clears
// auxiliary and value lines, opens the property sheet, exports the current
// curve as text and opens the ISE calculation for the stretch between the
// two value lines. Buttons show pressed while their option is on.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "trend/ui/GraphBaseClass.h"

#include <QMainWindow>

#include <map>

class CGraphContainer;
class QAction;
class QTimer;
class QToolBar;

class CGraphFrame : public QMainWindow, public CGraphBaseClass {
public:
    enum Command : UINT {
        ID_ZOOM_TOOL = 32771,
        ID_APPLY_ZOOM = 32773,
        ID_MARKERS = 32774,
        ID_NO_LINES = 32775,
        ID_READOUT = 32776,
        ID_GRID = 32777,
        ID_FIT_WIDTH = 32778,
        ID_FIT_HEIGHT = 32779,
        ID_FIT_PAGE = 32780,
        ID_PROPERTIES = 32782,
        ID_ADD_VALUE_LINE = 32783,
        ID_ADD_HORIZONTAL_LINE = 32785,
        ID_ADD_SLANT_LINE = 32786,
        ID_CLEAR_VALUE_LINES = 32787,
        ID_CLEAR_AUX_LINES = 32788,
        ID_EXPORT_TEXT = 32801,
        ID_ISE = 32802,
    };
    // The period of the tool-state timer of an idle-updated frame.
    static constexpr int kIdleUpdateMs = 100;

    CGraphFrame(bool idleUpdate, QWidget* parent);

    CGraphContainer* GetContainer() const { return m_container; }
    QToolBar* GetToolBar() const { return m_toolBar; }
    // The tool-bar button of a command, or null.
    QAction* GetToolAction(UINT id) const;

    // Runs a command of the frame; false for one it does not know.
    bool OnCommand(UINT id);
    // The buttons' pressed states follow the plot.
    void UpdateToolStates();

    // Asks for a file and writes the current curve's points into it.
    void OnExportText();
    // Writes the current curve's points (none without one) into the file;
    // false when it cannot be written.
    bool ExportCurrentCurve(const CString& path) const;
    // The ISE dialog over the current curve's samples between the value
    // lines; a message when there are not two value lines.
    void OnIseCalculation();

protected:
    QWidget* GraphWidget() const override { return const_cast<CGraphFrame*>(this); }

private:
    void CreateToolBar();

    CGraphContainer* m_container;
    QToolBar* m_toolBar = nullptr;
    std::map<UINT, QAction*> m_actions;
    QTimer* m_idleTimer = nullptr;
};
