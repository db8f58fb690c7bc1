#pragma once

// CGraphFrame: the small frame inside every graph window that carries the
// graph's tool bar and its container. The tool bar switches the plot's
// display options, runs the zoom tool and the fits, adds and clears
// auxiliary and value lines, opens the property sheet, exports the current
// curve as text and opens the ISE calculation for the stretch between the
// two value lines. Buttons show pressed while their option is on. The
// stand-alone library's frame has no export or ISE but two docking bars,
// the curve's points and the legend, which its context menu hides and
// shows.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "trend/ui/GraphBaseClass.h"
#include "trend/ui/GraphOptions.h"

#include <QMainWindow>

#include <map>

class CDataViewContainer;
class CGraphContainer;
class CPointViewBar;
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
        // Context menu of the stand-alone frame.
        ID_SHOW_LEGEND_BAR = 4108,
        ID_SHOW_DATA_BAR = 4110,
        ID_STORE_CURRENT_CURVE = 4111,
        ID_STORE_ALL_CURVES = 4112,
    };
    // The period of the tool-state timer of an idle-updated frame.
    static constexpr int kIdleUpdateMs = 100;

    CGraphFrame(const GraphOptions& options, QWidget* parent);

    CGraphContainer* GetContainer() const { return m_container; }
    QToolBar* GetToolBar() const { return m_toolBar; }
    // The docking bars of the stand-alone frame; null in another.
    CDataViewContainer* GetDataBar() const { return m_dataBar; }
    CPointViewBar* GetLegendBar() const { return m_legendBar; }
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

    void AppendMenuItems(QMenu* menu) override;

protected:
    QWidget* GraphWidget() const override { return const_cast<CGraphFrame*>(this); }
    // When first shown, the data bar takes a fifth of the width on the left
    // and the legend bar a fifth of the height at the bottom.
    void showEvent(QShowEvent* event) override;

private:
    void CreateToolBar(bool withExportAndIse);
    void CreateDockingBars();

    CGraphContainer* m_container;
    QToolBar* m_toolBar = nullptr;
    std::map<UINT, QAction*> m_actions;
    QTimer* m_idleTimer = nullptr;
    CDataViewContainer* m_dataBar = nullptr;
    CPointViewBar* m_legendBar = nullptr;
    bool m_barsSized = false;
};
