#include "trend/ui/PointViewBar.h"

#include "trend/ui/GraphWnd.h"
#include "trend/ui/ShowWnd.h"

CPointViewBar::CPointViewBar(QWidget* parent)
    : CDockingBar(QStringLiteral("Points"), parent), m_legend(new CShowWnd(this, CShowWnd::Style::kBar))
{
    setWidget(m_legend);
}

void CPointViewBar::OnGraphNotify(int code, LPARAM)
{
    // The legend shows the curves' colours, titles and whether they are
    // shown, never their points: a sample changes nothing in it.
    switch (code) {
    case GN_GRAPH_ADDED:
    case GN_GRAPH_REMOVED:
    case GN_AXIS_CHANGED:
    case GN_UPDATE:
        if (CGraphWnd* graph = GetGraphWnd())
            m_legend->SetCurveSlots(&graph->GetData().GetSlots());
        m_legend->update();
        break;
    default: break;
    }
}
