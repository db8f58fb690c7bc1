#pragma once

// The view of a trend window: one graph window filling it, whose curves
// record data items of the trend module's data center. Every tick it adds
// one point per curve at the tick count; once the time window's right edge
// is reached the window moves one second per tick.

#include "platform/ui/View.h"
#include "trend/ui/GraphHost.h"

class CArchive;
class CGraphWnd;
class CStrovik;

class CLurvaneView : public CView, public CGraphHost {
    DECLARE_DYNCREATE(CLurvaneView)

public:
    CLurvaneView();
    // Leaves its module.
    ~CLurvaneView() override;

    CGraphWnd* GetGraph() const { return m_graph; }
    CStrovik* GetOwner() const { return m_owner; }
    void SetTrendViewOnwer(CStrovik* owner) { m_owner = owner; }

    // One sample per curve at the data center's tick count.
    void UpdateAllGraphs();
    // The curves emptied, the time window back to [0, width].
    bool OnResetSysTime();
    // Both windows back to [0, width]; the points stay.
    void ResetAxisWindow();
    void ClearGraphData();

    // The graph record.
    void Serialize(CArchive& ar) override;

    // A landscape A4 sheet with margins of 10 mm.
    QPageLayout GetPrintPageLayout() const override;
    // The plot and its rulers over the sheet inside its margins.
    void OnPrint(QPainter& painter, const CPrintInfo& info) override;

    bool PickDataItem(DWORD& id, CString& caption) override;
    CString GetDataItemCaption(DWORD id) override;
    void OnGraphChangedByUser() override;

    // Room for the rulers, a plot and a row of the legend.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CGraphWnd* m_graph;
    CStrovik* m_owner = nullptr;
};
