/*
 * Owns the curves and axis settings of a graph and keeps the frame, its rulers, legend and panel
 * in step with them. Most changes go to m_data first and are then announced through Notify, which
 * reaches the panel before the other receivers. Style and visible window are held by the panel,
 * not here, so they are read back from it and changed by notification. The stand-alone mode takes
 * different paths for the legend layout, axis texts, property pages and host callbacks.
 */
#include "trend/ui/GraphWnd.h"

#include "platform/afx/Archive.h"
#include "platform/afx/PromptService.h"
#include "platform/propertygrid/PropertySheet.h"
#include "trend/ui/AxisPropertyPage.h"
#include "trend/ui/DataViewContainer.h"
#include "trend/ui/GraphContainer.h"
#include "trend/ui/GraphFrame.h"
#include "trend/ui/GraphHost.h"
#include "trend/ui/GraphPanel.h"
#include "trend/ui/GraphicsPropertyPage.h"
#include "trend/ui/PointViewBar.h"
#include "trend/ui/Ruler.h"
#include "trend/ui/ShowWnd.h"

CGraphWnd::CGraphWnd(QWidget* parent, const GraphOptions& options)
    : QWidget(parent), m_data(options.pointLimit), m_curveCapacity(options.pointLimit), m_standAlone(options.standAlone)
{
    setWindowTitle(QStringLiteral("Graph Window"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_frame = new CGraphFrame(options, this);
    // The legends keep looking at the slots inside m_data, so m_data has to outlive the frame.
    m_frame->GetContainer()->GetLegend()->SetCurveSlots(&m_data.GetSlots());
    // The legend bar is optional; when it exists, it hears notifications before the data bar
    // because receivers are called in the order they were added.
    if (CPointViewBar* legendBar = m_frame->GetLegendBar()) {
        legendBar->GetLegend()->SetCurveSlots(&m_data.GetSlots());
        AddNotifyReceiver(legendBar);
        AddNotifyReceiver(m_frame->GetDataBar());
    }
    m_frame->setGeometry(rect());
}

// Left to the QWidget base destructor, the child frame would be deleted only after m_data and the
// other members were gone.
CGraphWnd::~CGraphWnd()
{
    // The frame's windows point at the curves: they go first.
    delete m_frame;
}

CGraphPanel* CGraphWnd::GetPanel() const
{
    return m_frame ? m_frame->GetContainer()->GetPanel() : nullptr;
}

void CGraphWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Guarded because the window can exist without a frame while the constructor is still running.
    if (m_frame)
        m_frame->setGeometry(rect());
}

// For most codes the record is the address of a notice on the caller's stack, so a receiver must
// not keep it after returning. Receivers must not register others during the call either, as
// growing m_receivers would invalidate the loop. Without a panel nobody is told.
void CGraphWnd::Notify(int code, LPARAM record)
{
    CGraphPanel* panel = GetPanel();
    if (!panel)
        return;
    panel->OnGraphNotify(code, record);
    for (CGraphNotifyReceiver* receiver : m_receivers)
        receiver->OnGraphNotify(code, record);
}

void CGraphWnd::NotifyPointMoved(int slot, int index)
{
    // The panel is left out here because it made the move itself; the notice carries TRUE for
    // redraw.
    GraphCurveNotice notice{slot, index, 0, TRUE, this};
    for (CGraphNotifyReceiver* receiver : m_receivers)
        receiver->OnGraphNotify(GN_POINT_MOVED, reinterpret_cast<LPARAM>(&notice));
}

void CGraphWnd::UpdateLegendAndLayout()
{
    if (!m_standAlone)
        m_frame->GetContainer()->SetLegendRows(m_data.GetGraphCount());
}

int CGraphWnd::AddGraph(COLORREF colour, const CString& title, BOOL notify, BOOL sorted, BOOL allowDuplicateX)
{
    const int slot =
        m_data.AddGraph(std::make_unique<CGraphProps>(colour, title, sorted, allowDuplicateX, m_curveCapacity));
    // Without notify the curve is stored and the layout updated, but no ruler is made and no
    // receiver hears of it.
    if (slot < 0 || !m_frame)
        return slot;
    if (notify) {
        // The ruler exists before the notice goes out, so receivers of GN_GRAPH_ADDED can already
        // find it.
        m_frame->GetContainer()->AddCurveRuler(slot, this);
        GraphCurveNotice notice{slot, -1, 0, notify, this};
        Notify(GN_GRAPH_ADDED, reinterpret_cast<LPARAM>(&notice));
    }
    UpdateLegendAndLayout();
    return slot;
}

int CGraphWnd::AddGraph(int slot, COLORREF colour, const CString& title, const CAxisProps& timeAxis,
                        const CAxisProps& valueAxis, BOOL notify, BOOL sorted, BOOL allowDuplicateX)
{
    auto curve = std::make_unique<CGraphProps>(colour, title, sorted, allowDuplicateX, m_curveCapacity);
    // The axis settings are copied before the curve enters its slot, so the ruler made in
    // NotifyGraphAdded is created for a curve that already has them.
    curve->GetAxisProps(CGraphData::kTimeAxis) = timeAxis;
    curve->GetAxisProps(CGraphData::kValueAxis) = valueAxis;
    if (m_data.AddGraphAt(slot, std::move(curve)) < 0)
        return -1;
    NotifyGraphAdded(slot, notify);
    return slot;
}

void CGraphWnd::NotifyGraphAdded(int slot, BOOL notify)
{
    // Without notify the legend and layout stay as they are too, unlike in the other AddGraph; a
    // later call with notify catches up.
    if (!notify || !m_frame || !m_data.GetGraph(slot))
        return;
    m_frame->GetContainer()->AddCurveRuler(slot, this);
    GraphCurveNotice notice{slot, -1, 0, notify, this};
    Notify(GN_GRAPH_ADDED, reinterpret_cast<LPARAM>(&notice));
    UpdateLegendAndLayout();
}

int CGraphWnd::RemoveGraph(int slot, BOOL redraw)
{
    if (!m_data.GetGraph(slot))
        return -1;
    if (m_frame) {
        // Ruler and receivers are dealt with while the curve is still in its slot, so they can
        // look it up; deleting it first would leave them with an empty slot.
        m_frame->GetContainer()->RemoveCurveRuler(slot, this);
        GraphCurveNotice notice{slot, -1, 0, redraw, this};
        Notify(GN_GRAPH_REMOVED, reinterpret_cast<LPARAM>(&notice));
    }
    m_data.RemoveGraph(slot);
    // Comes after the removal so that the legend is sized by the new count: removing one of three
    // curves gives two rows.
    if (m_frame)
        UpdateLegendAndLayout();
    return slot;
}

CGraphProps* CGraphWnd::GetGraph(int slot) const { return m_data.GetGraph(slot); }

int CGraphWnd::GetGraphCount() const { return m_data.GetGraphCount(); }

CGraphProps* CGraphWnd::GetFirstGraph(int* pos) const { return m_data.GetFirstGraph(pos); }

CGraphProps* CGraphWnd::GetNextGraph(int* pos) const { return m_data.GetNextGraph(pos); }

int CGraphWnd::AddPoint(int slot, double x, double y, BOOL redraw, int pos)
{
    CGraphProps* curve = m_data.GetGraph(slot);
    if (!curve)
        return -1;
    // The index the store reports travels in the notice, while the caller gets back the pos it
    // passed.
    const int stored = pos == -1 ? curve->Points().AddPoint(TRUE, x, y) : curve->Points().InsertAt(pos, x, y);
    GraphCurveNotice notice{slot, stored, 0, redraw, this};
    Notify(GN_POINT_ADDED, reinterpret_cast<LPARAM>(&notice));
    return pos;
}

int CGraphWnd::EditPoint(int slot, int index, double x, double y, BOOL redraw)
{
    CGraphProps* curve = m_data.GetGraph(slot);
    if (!curve)
        return -1;
    const int stored = curve->Points().ReplaceAt(index, x, y);
    // Receivers are given the index the point had before the edit; the index after it goes to the
    // caller as the return value.
    GraphCurveNotice notice{slot, index, 0, redraw, this};
    Notify(GN_POINT_EDITED, reinterpret_cast<LPARAM>(&notice));
    return stored;
}

int CGraphWnd::RemovePoint(int slot, int index, BOOL redraw)
{
    CGraphProps* curve = m_data.GetGraph(slot);
    if (!curve)
        return -1;
    curve->Points().RemoveAt(index, TRUE);
    GraphCurveNotice notice{slot, index, 0, redraw, this};
    Notify(GN_POINT_REMOVED, reinterpret_cast<LPARAM>(&notice));
    return index;
}

int CGraphWnd::ClearGraph(int slot, BOOL redraw)
{
    // Clearing everything sends a single notice with slot -1 rather than one for each curve. An
    // empty slot returns below without any notice.
    if (slot == -1) {
        int pos = -1;
        for (CGraphProps* curve = m_data.GetFirstGraph(&pos); curve; curve = m_data.GetNextGraph(&pos))
            curve->Points().Clear();
    } else if (CGraphProps* curve = m_data.GetGraph(slot)) {
        curve->Points().Clear();
    } else {
        return 0;
    }
    GraphCurveNotice notice{slot, -1, 0, redraw, this};
    Notify(GN_GRAPH_CLEARED, reinterpret_cast<LPARAM>(&notice));
    return 0;
}

void CGraphWnd::SetGraphStyle(DWORD style, BOOL redraw)
{
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Style and window share one notification, so the current window is read and sent along
    // unchanged; otherwise a style change would reset it to zeros.
    GetWorldCoords(x1, x2, y1, y2);
    GraphWindowNotice notice{x1, x2, y1, y2, style, redraw, this};
    Notify(GN_STYLE_AND_WINDOW, reinterpret_cast<LPARAM>(&notice));
}

DWORD CGraphWnd::GetGraphStyle() const
{
    const CGraphPanel* panel = GetPanel();
    return panel ? panel->GetStyle() : 0;
}

void CGraphWnd::SetWorldCoords(double x1, double x2, double y1, double y2, BOOL redraw)
{
    // The counterpart of SetGraphStyle: the present style is sent along so that moving the window
    // does not alter it.
    GraphWindowNotice notice{x1, x2, y1, y2, GetGraphStyle(), redraw, this};
    Notify(GN_STYLE_AND_WINDOW, reinterpret_cast<LPARAM>(&notice));
}

void CGraphWnd::GetWorldCoords(double& x1, double& x2, double& y1, double& y2) const
{
    // Without a panel the caller receives the values of a default WorldWindow.
    const WorldWindow window = GetPanel() ? GetPanel()->GetWorldCoords() : WorldWindow{};
    x1 = window.x1;
    x2 = window.x2;
    y1 = window.y1;
    y2 = window.y2;
}

BOOL CGraphWnd::GetDataRange(double& minX, double& maxX, double& minY, double& maxY) const
{
    return m_data.GetDataRange(minX, maxX, minY, maxY);
}

CAxisProps* CGraphWnd::GetAxisProps(int axis)
{
    if (axis == CGraphData::kTimeAxis)
        return &m_data.GetAxisProps(CGraphData::kTimeAxis);
    CAxisProps& value = m_data.GetAxisProps(CGraphData::kValueAxis);
    // In stand-alone mode the value ruler holds the current title and unit, so they are copied
    // into m_data before the pointer is handed out; the decimals come from m_data as they are. The
    // pointer refers to the stored settings, and changes made through it are not announced.
    if (const FVRuler* ruler = m_standAlone && GetPanel() ? GetPanel()->GetValueRuler() : nullptr) {
        value.SetTitle(ruler->GetTitleText());
        value.SetUnit(ruler->GetUnitText());
    }
    return &value;
}

void CGraphWnd::SetAxisProps(const CString& title, const CString& unit, int decimals, int axis, BOOL redraw)
{
    const int which = axis != 0 ? CGraphData::kTimeAxis : CGraphData::kValueAxis;
    CAxisProps& props = m_data.GetAxisProps(which);
    props.SetTitle(title);
    props.SetUnit(unit);
    props.SetDecimals(decimals);
    // Keeps the stand-alone value ruler equal to m_data; otherwise the next GetAxisProps would
    // copy the ruler's old texts back over the new ones.
    if (FVRuler* ruler = m_standAlone && which == CGraphData::kValueAxis && GetPanel() ? GetPanel()->GetValueRuler()
                                                                                        : nullptr) {
        ruler->SetTitleText(title);
        ruler->SetUnitText(unit);
    }
    GraphAxisNotice notice{which, redraw, this};
    Notify(GN_AXIS_CHANGED, reinterpret_cast<LPARAM>(&notice));
}

void CGraphWnd::FormatAxisValue(double value, int axis, int kind, CString& text) const
{
    // Stand-alone text ignores the axis settings: 1.5 becomes "1.5000" for each of the three known
    // kinds, without unit or label.
    if (m_standAlone) {
        text.Empty();
        if (kind >= CAxisProps::kValue && kind <= CAxisProps::kLabelledValue)
            text.Format("%.4f", value);
        return;
    }
    text = m_data.GetAxisProps(axis != 0 ? CGraphData::kTimeAxis : CGraphData::kValueAxis).FormatValue(value, kind);
}

void CGraphWnd::UpdateGraph(int flags)
{
    // GN_UPDATE passes the flags themselves in the record argument, not an address.
    Notify(GN_UPDATE, flags);
}

void CGraphWnd::ZoomCurve(int slot, UINT fitCommand)
{
    CGraphPanel* panel = GetPanel();
    CGraphProps* curve = m_data.GetGraph(slot);
    if (!panel || !curve)
        return;
    // AutoFit is given no curve, so the wanted one has to be current before the call.
    if (panel->GetCurrentCurve() != curve)
        panel->SelectCurve(curve);
    panel->AutoFit(fitCommand);
    GraphCurveNotice notice{slot, -1, 0, TRUE, this};
    Notify(GN_CURVE_SHOWN, reinterpret_cast<LPARAM>(&notice));
}

void CGraphWnd::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CGraphPanel* panel = GetPanel();
        GraphPanelRecord panelRecord = panel ? panel->GetPanelRecord() : GraphPanelRecord{};
        panelRecord.Serialize(ar);
        const CGraphProps* current = panel ? panel->GetCurrentCurve() : nullptr;
        // The current curve is stored by its title, not its slot, because loading packs the curves
        // into new slots. Without a current curve the title is empty.
        const CString currentTitle = current && m_data.GetGraphCount() >= 1 ? current->GetTitle() : CString();
        // The panel part written above and this data part must keep the order in which GraphRecord
        // reads them.
        GraphDataRecord::Write(ar, m_data, panel ? panel->GetWorldCoords() : WorldWindow{}, currentTitle);
        return;
    }
    GraphRecord record;
    record.Read(ar);
    LoadRecord(std::move(record));
}

// The record is taken by value because its curves are moved out. Panel settings, axes and point
// limit are set before any curve is added; selection and window follow once the curves are in
// place.
void CGraphWnd::LoadRecord(GraphRecord record)
{
    CGraphPanel* panel = GetPanel();
    if (panel)
        panel->SetPanelRecord(record.panel);
    m_data.GetAxisProps(CGraphData::kValueAxis) = record.data.valueAxis;
    m_data.GetAxisProps(CGraphData::kTimeAxis) = record.data.timeAxis;
    m_data.SetPointLimit(record.data.pointLimit);
    int current = -1;
    for (std::unique_ptr<CGraphProps>& loaded : record.data.curves) {
        // Adds a blank curve with notify so that it gets its ruler, then moves the loaded content
        // into that same object, which keeps its address. When no slot is free, the remaining
        // curves are dropped.
        const int slot = AddGraph(0, CString(), TRUE, TRUE, FALSE);
        if (slot < 0)
            break;
        *m_data.GetGraph(slot) = std::move(*loaded);
        // If several curves share the title, the last one becomes current.
        if (m_data.GetGraph(slot)->GetTitle() == record.data.currentTitle)
            current = slot;
    }
    // The rulers were made while the titles were still empty, so their texts are refreshed now.
    if (m_frame)
        m_frame->GetContainer()->UpdateRulerTitles();
    if (panel && current >= 0)
        panel->SelectCurve(m_data.GetGraph(current));
    const WorldWindow& window = record.data.window;
    SetWorldCoords(window.x1, window.x2, window.y1, window.y2, TRUE);
    UpdateGraph(-1);
}

void CGraphWnd::AddPropertyPages(CPropertySheet* sheet)
{
    // The sheet receives plain pointers while this window keeps ownership, so the pages have to
    // stay until OnPropertySheetClosed releases them.
    m_curvePage = std::make_unique<CGraphicsPropertyPage>(*this);
    if (!m_standAlone) {
        m_axisPage = std::make_unique<CAxisPropertyPage>();
        // The axis page works on values handed to it here; edits reach m_data only when the sheet
        // closes with OK.
        m_axisPage->SetTimeAxis(m_data.GetAxisProps(CGraphData::kTimeAxis));
        m_axisPage->SetValueAxis(m_data.GetAxisProps(CGraphData::kValueAxis));
        sheet->AddPage(m_axisPage.get());
    }
    sheet->AddPage(m_curvePage.get());
}

void CGraphWnd::OnPropertySheetClosed(int result)
{
    // Any other result skips the changes, but the pages are released either way. Edits come first,
    // then deletions, then additions.
    if (result == IDOK && m_curvePage) {
        if (m_axisPage) {
            const CAxisProps time = m_axisPage->GetTimeAxis();
            const CAxisProps value = m_axisPage->GetValueAxis();
            // Redraw is FALSE for both axes; one repaint is requested at the end, after all
            // changes.
            SetAxisProps(time.GetTitle(), time.GetUnit(), time.GetDecimals(), CGraphData::kTimeAxis, FALSE);
            SetAxisProps(value.GetTitle(), value.GetUnit(), value.GetDecimals(), CGraphData::kValueAxis, FALSE);
        }
        for (const std::unique_ptr<CGraphProps>& copy : m_curvePage->GetCurves()) {
            // Copies are matched to live curves by slot, and a slot emptied in the meantime is
            // skipped.
            if (CGraphProps* curve = m_data.GetGraph(copy->GetIndex())) {
                curve->SetColor(copy->GetColor());
                curve->SetTitle(copy->GetTitle());
                curve->SetVisible(copy->IsVisible());
                curve->SetDataItemID(copy->GetDataItemID());
                curve->SetTag(copy->GetTag());
                if (m_standAlone && m_host)
                    m_host->OnCurveEdited(copy->GetIndex(), copy->GetTitle(), copy->GetColor());
            }
        }
        // Deleting before adding frees slots for the new curves: with all 32 taken, removing one
        // and adding one still succeeds. The other order would fail to add.
        for (const int slot : m_curvePage->GetDeletedIndexes()) {
            RemoveGraph(slot, TRUE);
            if (m_standAlone && m_host)
                m_host->OnCurveDeleted(slot);
        }
        for (const std::unique_ptr<CGraphProps>& added : m_curvePage->GetAddedCurves()) {
            const int slot = AddGraph(added->GetColor(), added->GetTitle(), TRUE, TRUE, FALSE);
            // AddGraph returns -1 when the slots are full; GetGraph then yields null and the curve
            // is left out.
            if (CGraphProps* curve = m_data.GetGraph(slot)) {
                curve->SetDataItemID(added->GetDataItemID());
                curve->SetTag(added->GetTag());
            }
        }
        m_frame->GetContainer()->UpdateRulerTitles();
        m_frame->update();
    }
    m_axisPage.reset();
    m_curvePage.reset();
}
