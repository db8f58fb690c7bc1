/*
 * Wraps one graph window in a modal dialog and turns trends into curves. Derived dialogs supply
 * the trend of a slot, through which edited titles and colours are written back. A place given by
 * PlaceGraph lasts until the shown dialog is resized.
 */
#include "trend/standalone/ui/TrendGraphDialog.h"

#include "platform/afx/PromptService.h"
#include "trend/standalone/Trend.h"
#include "trend/ui/GraphWnd.h"

#include <QRect>
#include <QResizeEvent>
#include <QScreen>

namespace {
constexpr int kGraphControlId = 11000;
constexpr QSize kInitialSize(640, 420);
} // namespace

CTrendGraphDialog::CTrendGraphDialog(QWidget* parent)
    : CDialog(parent),
      m_graph(new CGraphWnd(this, GraphOptions{CTrend::kPointLimit, true, true}))
{
    setWindowTitle(QString::fromUtf8("趋势画面"));
    m_graph->setProperty("controlId", kGraphControlId);
    m_graph->SetHost(this);
    resize(kInitialSize);
    m_graph->setGeometry(rect());
}

void CTrendGraphDialog::PlaceGraph(const QRect& place)
{
    // QRect's right() is left plus width minus 1, so the 1 is added back: left 10 and width 100
    // need 110 pixels.
    QSize wanted(place.right() + 1, place.bottom() + 1);
    if (const QScreen* shown = screen())
        wanted = wanted.boundedTo(shown->availableGeometry().size());
    resize(wanted.expandedTo(kInitialSize));
    m_graph->setGeometry(rect().contains(place) ? place : rect());
}

int CTrendGraphDialog::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CTrendGraphDialog::AddTrendCurve(const CTrend& trend)
{
    // The time axis is passed before the value axis; both have the same type, so swapping them
    // would still compile.
    const int slot = m_graph->AddGraph(trend.GetIndex(), trend.GetTrendColor(), trend.GetTitle(),
                                       *trend.GetAxisProps(CTrend::kTimeAxis), *trend.GetAxisProps(CTrend::kValueAxis),
                                       TRUE, FALSE, FALSE);
    if (slot < 0)
        return;
    for (const GraphPoint& point : trend.GetPoints())
        m_graph->AddPoint(slot, point.x, point.y, TRUE, -1);
}

bool CTrendGraphDialog::PickDataItem(DWORD&, CString&)
{
    return false;
}

CString CTrendGraphDialog::GetDataItemCaption(DWORD)
{
    return CString();
}

void CTrendGraphDialog::OnCurveEdited(int slot, const CString& title, COLORREF colour)
{
    if (CTrend* trend = TrendInSlot(slot))
        trend->SetTrendProps(title, colour);
}

void CTrendGraphDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The first resize event, sent when the dialog is shown, has no valid old size; skipping it
    // keeps the place set by PlaceGraph.
    if (event->oldSize().isValid())
        m_graph->setGeometry(rect());
}
