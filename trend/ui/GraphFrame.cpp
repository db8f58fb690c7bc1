/*
 * Surrounds the plot with a tool bar and, for the stand-alone graph, two docking bars, and turns
 * commands into calls on the plot panel. A tool button hands its id to OnCommand, which acts and
 * then calls UpdateToolStates, so the buttons show the panel's state and not merely the last
 * click. With idleUpdate a timer repeats that refresh and picks up changes that did not come
 * through a command. Both paths reach the panel through the container.
 */
#include "trend/ui/GraphFrame.h"

#include "platform/afx/PromptService.h"
#include "platform/ui/QtText.h"
#include "trend/CurveText.h"
#include "trend/IseFigures.h"
#include "trend/ui/DataViewContainer.h"
#include "trend/ui/GraphContainer.h"
#include "trend/ui/GraphPanel.h"
#include "trend/ui/ISECalculateDlg.h"
#include "trend/ui/PointViewBar.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QMenu>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace {

struct ToolButton {
    // The command passed to OnCommand; 0 marks a separator.
    UINT id;
    // The picture in the resources; empty for a separator.
    const char* icon;
    // UTF-8 text, used as the action's text.
    const char* tip;
    bool checkable;
};

// The buttons in the order they appear. The checkable ones are the same eight that
// UpdateToolStates sets, so a new checkable button needs an entry there as well, or its pressed
// state follows the clicks alone.
constexpr ToolButton kToolButtons[] = {
    {CGraphFrame::ID_MARKERS, "markers", "数据点", true},
    {CGraphFrame::ID_NO_LINES, "no-lines", "离散化", true},
    {0, "", "", false},
    {CGraphFrame::ID_READOUT, "readout", "显示鼠标坐标", true},
    {CGraphFrame::ID_GRID, "grid", "坐标辅助线", true},
    {0, "", "", false},
    {CGraphFrame::ID_ZOOM_TOOL, "zoom", "缩放工具", true},
    {0, "", "", false},
    {CGraphFrame::ID_FIT_WIDTH, "fit-width", "全宽度显示", true},
    {CGraphFrame::ID_FIT_HEIGHT, "fit-height", "全高度显示", true},
    {CGraphFrame::ID_FIT_PAGE, "fit-page", "全页显示", true},
    {0, "", "", false},
    {CGraphFrame::ID_PROPERTIES, "properties", "属性", false},
    {0, "", "", false},
    {CGraphFrame::ID_ADD_VALUE_LINE, "value-line", "添加曲线数值显示轴", false},
    {CGraphFrame::ID_ADD_HORIZONTAL_LINE, "horizontal-line", "添加水平辅助线", false},
    {CGraphFrame::ID_ADD_SLANT_LINE, "slant-line", "添加倾斜辅助线", false},
    {0, "", "", false},
    {CGraphFrame::ID_CLEAR_VALUE_LINES, "clear-value-lines", "清除数值显示轴", false},
    {CGraphFrame::ID_CLEAR_AUX_LINES, "clear-aux-lines", "清除辅助线", false},
    {CGraphFrame::ID_EXPORT_TEXT, "export-text", "导出当前曲线数据", false},
    {CGraphFrame::ID_ISE, "ise", "ISE计算", false},
};

// Pairs of label and pattern divided by bars.
const char* const kTextFilter = "文本文件 (*.txt)|*.txt|所有文件(*.*)|*.*|";

} // namespace

CGraphFrame::CGraphFrame(const GraphOptions& options, QWidget* parent) : QMainWindow(parent), m_container(nullptr)
{
    // A QMainWindow is a window of its own even with a parent; Qt::Widget embeds it in the parent
    // like an ordinary child.
    setWindowFlags(Qt::Widget);
    // The stand-alone graph gets no export and ISE buttons.
    CreateToolBar(!options.standAlone);
    m_container = new CGraphContainer(this);
    setCentralWidget(m_container);
    if (options.standAlone) {
        // The splitters between the bars and the plot are drawn on the
        // frame's own background.
        setAutoFillBackground(true);
        // Bars exist only here, so the other methods take a null m_dataBar or m_legendBar to mean
        // that the frame has none.
        CreateDockingBars();
    }
    if (options.idleUpdate) {
        m_idleTimer = new QTimer(this);
        connect(m_idleTimer, &QTimer::timeout, this, [this] { UpdateToolStates(); });
        m_idleTimer->start(kIdleUpdateMs);
    }
}

void CGraphFrame::CreateToolBar(bool withExportAndIse)
{
    m_toolBar = addToolBar(QStringLiteral("Graph"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setFloatable(false);
    for (const ToolButton& button : kToolButtons) {
        if (button.id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        // A button left out has no entry in m_actions, and GetToolAction returns null for it.
        if (!withExportAndIse && (button.id == ID_EXPORT_TEXT || button.id == ID_ISE))
            continue;
        QAction* action = m_toolBar->addAction(
            QIcon(QStringLiteral(":/trend/icons/%1.svg").arg(QLatin1String(button.icon))), QString::fromUtf8(button.tip));
        action->setCheckable(button.checkable);
        const UINT id = button.id;
        // triggered comes from the user's click and not from setChecked, so the refresh in
        // UpdateToolStates does not run the command again.
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        m_actions[id] = action;
    }
}

void CGraphFrame::CreateDockingBars()
{
    m_dataBar = new CDataViewContainer(this);
    m_legendBar = new CPointViewBar(this);
    addDockWidget(Qt::LeftDockWidgetArea, m_dataBar);
    addDockWidget(Qt::BottomDockWidgetArea, m_legendBar);
}

// The bars get their share at the first show, when the frame has a size to divide: a width of 1000
// gives the data bar 200. m_barsSized keeps later shows from undoing sizes the user has dragged.
// The lower bound of 1 matters below 5 pixels, where the division gives 0 and resizeDocks wants
// sizes above zero.
void CGraphFrame::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_dataBar && !m_barsSized) {
        m_barsSized = true;
        resizeDocks({m_dataBar}, {std::max(1, width() / 5)}, Qt::Horizontal);
        resizeDocks({m_legendBar}, {std::max(1, height() / 5)}, Qt::Vertical);
    }
}

void CGraphFrame::AppendMenuItems(QMenu* menu)
{
    // A frame without docking bars adds nothing to the menu.
    if (!m_dataBar)
        return;
    if (!menu->isEmpty())
        menu->addSeparator();
    // The id travels in the action's data and no signal is connected here. The check mark is the
    // bar's visibility when the menu is built, the same state OnCommand inverts.
    const auto addBarItem = [menu](UINT id, const char* text, const QDockWidget* bar) {
        QAction* action = menu->addAction(QString::fromUtf8(text));
        action->setData(id);
        action->setCheckable(true);
        action->setChecked(bar->isVisible());
    };
    addBarItem(ID_SHOW_LEGEND_BAR, "显示曲线legend", m_legendBar);
    addBarItem(ID_SHOW_DATA_BAR, "显示当前曲线数据", m_dataBar);
    menu->addSeparator();
    QMenu* store = menu->addMenu(QString::fromUtf8("存储曲线数据"));
    store->addAction(QString::fromUtf8("存储当前曲线"))->setData(ID_STORE_CURRENT_CURVE);
    store->addAction(QString::fromUtf8("存储所有曲线"))->setData(ID_STORE_ALL_CURVES);
}

QAction* CGraphFrame::GetToolAction(UINT id) const
{
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

// The result tells whether the id belongs to the frame, not whether something changed: a bar
// command returns true even when there is no bar to show or hide.
bool CGraphFrame::OnCommand(UINT id)
{
    CGraphPanel* panel = m_container->GetPanel();
    switch (id) {
    case ID_MARKERS: panel->ToggleStyle(GraphPanelRecord::kMarkers, true); break;
    case ID_NO_LINES: panel->ToggleStyle(GraphPanelRecord::kNoLines, true); break;
    case ID_READOUT: panel->ToggleStyle(GraphPanelRecord::kReadout, false); break;
    case ID_GRID: panel->ToggleStyle(GraphPanelRecord::kGrid, true); break;
    case ID_ZOOM_TOOL: panel->ToggleZoomTool(); break;
    case ID_APPLY_ZOOM: panel->ApplyZoom(); break;
    case ID_FIT_WIDTH: panel->AutoFit(CGraphPanel::ID_MENU_FIT_WIDTH); break;
    case ID_FIT_HEIGHT: panel->AutoFit(CGraphPanel::ID_MENU_FIT_HEIGHT); break;
    case ID_FIT_PAGE: panel->AutoFit(CGraphPanel::ID_MENU_FIT_PAGE); break;
    case ID_PROPERTIES: panel->ShowProperties(); break;
    case ID_ADD_VALUE_LINE: panel->AddValueLine(); break;
    case ID_ADD_HORIZONTAL_LINE: panel->AddAuxLine(0); break;
    case ID_ADD_SLANT_LINE: panel->AddAuxLine(1); break;
    case ID_CLEAR_VALUE_LINES: panel->ClearValueLines(); break;
    case ID_CLEAR_AUX_LINES: panel->ClearAuxLines(); break;
    case ID_EXPORT_TEXT: OnExportText(); break;
    case ID_ISE: OnIseCalculation(); break;
    case ID_SHOW_LEGEND_BAR:
        if (m_legendBar)
            m_legendBar->setVisible(!m_legendBar->isVisible());
        break;
    case ID_SHOW_DATA_BAR:
        if (m_dataBar)
            m_dataBar->setVisible(!m_dataBar->isVisible());
        break;
    // Curve data is not stored from the graph.
    case ID_STORE_CURRENT_CURVE:
    case ID_STORE_ALL_CURVES: break;
    default: return false;
    }
    // A click has already flipped a checkable button by itself; this sets it to what the panel
    // really did.
    UpdateToolStates();
    return true;
}

void CGraphFrame::UpdateToolStates()
{
    const CGraphPanel* panel = m_container->GetPanel();
    const DWORD style = panel->GetStyle();
    // Each id listed must have a button, since at() below throws for an unknown one. None of them
    // is among the buttons left out for the stand-alone graph.
    const std::pair<UINT, bool> pressed[] = {
        {ID_MARKERS, (style & GraphPanelRecord::kMarkers) != 0},
        {ID_NO_LINES, (style & GraphPanelRecord::kNoLines) != 0},
        {ID_READOUT, (style & GraphPanelRecord::kReadout) != 0},
        {ID_GRID, (style & GraphPanelRecord::kGrid) != 0},
        {ID_ZOOM_TOOL, panel->IsZoomToolOn()},
        {ID_FIT_WIDTH, panel->GetAutoFitMode() == CGraphPanel::kFitWidth},
        {ID_FIT_HEIGHT, panel->GetAutoFitMode() == CGraphPanel::kFitHeight},
        {ID_FIT_PAGE, panel->GetAutoFitMode() == CGraphPanel::kFitPage},
    };
    for (const auto& [id, on] : pressed)
        m_actions.at(id)->setChecked(on);
}

void CGraphFrame::OnExportText()
{
    CFileChoice choice;
    choice.save = true;
    choice.defaultExtension = "txt";
    choice.filter = kTextFilter;
    const CString path = AfxChooseFile(choice);
    // An empty path means no file was chosen, and the export ends without a message.
    if (path.IsEmpty())
        return;
    if (!ExportCurrentCurve(path))
        AfxMessageBox("无法写入文件：" + path, MB_OK | MB_ICONWARNING);
}

// Without a current curve the file is still created, or an existing one emptied, and the result is
// true. Opening truncates, so a write that fails later does not leave the old content in place.
bool CGraphFrame::ExportCurrentCurve(const CString& path) const
{
    const CGraphProps* curve = m_container->GetPanel()->GetCurrentCurve();
    const std::string text = curve ? CurveText(curve->Points()) : std::string();
    QFile file(ToQString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 written = file.write(text.data(), static_cast<qint64>(text.size()));
    file.close();
    // QFile buffers what it writes, so a full disk may show up only when close() flushes; the
    // error is therefore read after closing, next to the byte count.
    return written == static_cast<qint64>(text.size()) && file.error() == QFileDevice::NoError;
}

// Takes the times of the first two value lines as the bounds of the calculation; further lines are
// not used. With fewer than two the user is asked to add them and no dialog opens.
void CGraphFrame::OnIseCalculation()
{
    const CGraphPanel* panel = m_container->GetPanel();
    const std::vector<double> times = panel->GetValueLineTimes();
    if (times.size() < 2) {
        AfxMessageBox("请加入两条曲线数值显示轴！", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The lines may stand in either order: times of 30 and 10 give the range 10 to 30.
    const double low = std::min(times[0], times[1]);
    const double high = std::max(times[0], times[1]);
    const CGraphProps* curve = panel->GetCurrentCurve();
    // Without a current curve the dialog still opens, with no samples and an empty tag.
    CISECalculateDlg dialog(curve ? SamplesBetween(curve->Points(), low, high) : std::vector<double>(),
                            curve ? curve->GetTag() : CString(), this);
    dialog.DoModal();
}
