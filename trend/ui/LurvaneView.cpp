/*
 * Connects a graph window to the trend module's data center. UpdateAllGraphs reads the current
 * tick and item values from the holdane and feeds them to the graph. As the graph's host, the view
 * also answers its requests for data items and passes user changes on to the document and the
 * module. The holdane is fetched anew at each use and may be null.
 */
#include "trend/ui/LurvaneView.h"

#include "platform/ui/PrintInfo.h"
#include "processdata/ProcessDataItem.h"
#include "processdata/ProcessHoldane.h"
#include "trend/ui/GraphContainer.h"
#include "trend/ui/GraphFrame.h"
#include "trend/ui/GraphWnd.h"
#include "trend/ui/Strovik.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>

IMPLEMENT_DYNCREATE(CLurvaneView, CView)

namespace {

constexpr int kGraphControlId = 11000;
// The sheet's margins, in millimetres (the print dialog's page properties
// may change them for one print).
constexpr double kPrintMargin = 10.0;
// The smallest graph that still shows its parts, in pixels at 96 dpi.
constexpr int kMinimumWidth = 240;
constexpr int kMinimumHeight = 180;

} // namespace

CLurvaneView::CLurvaneView() : m_graph(new CGraphWnd(this))
{
    m_graph->setObjectName(QStringLiteral("Graph Window %1").arg(kGraphControlId));
    m_graph->SetHost(this);
    MapPrintCommands();
}

CLurvaneView::~CLurvaneView()
{
    // The owner is set after construction, so a view that never got one has nothing to leave.
    if (m_owner)
        m_owner->UnRegisterTrendView(this);
}

void CLurvaneView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    m_graph->setGeometry(rect());
}

QSize CLurvaneView::minimumSizeHint() const
{
    // At 144 dpi the scale is 1.5, which gives 360 by 270 pixels.
    const double scale = logicalDpiY() / 96.0;
    return QSize(static_cast<int>(kMinimumWidth * scale), static_cast<int>(kMinimumHeight * scale));
}

void CLurvaneView::UpdateAllGraphs()
{
    CProcessHoldane* holdane = CStrovik::GetHoldane();
    if (!holdane || m_graph->GetGraphCount() == 0)
        return;
    const double t = holdane->GetNowTicks();
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    m_graph->GetWorldCoords(x1, x2, y1, y2);
    // The window keeps its width and ends at the new tick: [0, 600] at tick 601 becomes [1, 601].
    // Until the tick passes the right edge it stays put.
    if (t > x2)
        m_graph->SetWorldCoords(t - (x2 - x1), t, y1, y2, TRUE);
    int slot = -1;
    for (CGraphProps* curve = m_graph->GetFirstGraph(&slot); curve; curve = m_graph->GetNextGraph(&slot)) {
        // A curve whose data item is not found gets no point at this tick; the others go on.
        if (CProcessDataItem* item = holdane->GetProcessDataItemByID(curve->GetDataItemID()))
            m_graph->AddPoint(slot, t, item->GetData(), TRUE, -1);
    }
}

bool CLurvaneView::OnResetSysTime()
{
    m_graph->ClearGraph(-1, TRUE);
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    m_graph->GetWorldCoords(x1, x2, y1, y2);
    // Only the time axis returns to zero: [300, 900] becomes [0, 600], while the value range
    // stays.
    m_graph->SetWorldCoords(0.0, x2 - x1, y1, y2, TRUE);
    return true;
}

void CLurvaneView::ResetAxisWindow()
{
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    m_graph->GetWorldCoords(x1, x2, y1, y2);
    // The value axis is shifted too, its span kept: [20, 120] becomes [0, 100].
    m_graph->SetWorldCoords(0.0, x2 - x1, 0.0, y2 - y1, TRUE);
}

void CLurvaneView::ClearGraphData()
{
    m_graph->ClearGraph(-1, TRUE);
}

void CLurvaneView::Serialize(CArchive& ar)
{
    m_graph->Serialize(ar);
}

QPageLayout CLurvaneView::GetPrintPageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(kPrintMargin, kPrintMargin, kPrintMargin, kPrintMargin), QPageLayout::Millimeter);
}

void CLurvaneView::OnPrint(QPainter& painter, const CPrintInfo& info)
{
    m_graph->GetFrame()->GetContainer()->Print(painter, info.m_rectDraw);
}

bool CLurvaneView::PickDataItem(DWORD& id, CString& caption)
{
    CProcessHoldane* holdane = CStrovik::GetHoldane();
    CProcessDataItem* item = holdane ? holdane->DoSelectDataSourceItem() : nullptr;
    // Without a chosen item, id and caption stay untouched, and the false result tells the caller
    // to add nothing.
    if (!item)
        return false;
    id = item->GetID();
    caption = item->GetCaption();
    return true;
}

CString CLurvaneView::GetDataItemCaption(DWORD id)
{
    CProcessHoldane* holdane = CStrovik::GetHoldane();
    CProcessDataItem* item = holdane ? holdane->GetProcessDataItemByID(id) : nullptr;
    return item ? item->GetCaption() : CString();
}

void CLurvaneView::OnGraphChangedByUser()
{
    // The module's flag below is set even when the view has no document.
    if (CDocument* document = GetDocument())
        document->SetModifiedFlag(true);
    CStrovik::SetModifyFlag(1);
}
