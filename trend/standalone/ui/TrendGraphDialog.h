#pragma once

// The part the stand-alone library's two "趋势画面" dialogs share: a modal
// dialog holding one graph window of the stand-alone kind (5000 points a
// curve, tool states kept current while the dialog runs), which fills the
// client area whenever the dialog is resized, and the making of a curve for
// a trend.

#include "platform/ui/Dialog.h"
#include "trend/ui/GraphHost.h"

class CGraphWnd;
class CTrend;
class QRect;

class CTrendGraphDialog : public CDialog, public CGraphHost {
public:
    explicit CTrendGraphDialog(QWidget* parent = nullptr);

    // IDOK or IDCANCEL once closed.
    int DoModal();

    CGraphWnd* GetGraph() const { return m_graph; }
    // The graph at that place in the dialog (a trend block's rectangle):
    // the dialog opens large enough to hold it whole, within the screen,
    // and where the screen has no room for it the graph fills the dialog.
    void PlaceGraph(const QRect& place);
    // A curve for the trend in the trend's slot, with its axis settings and
    // all its points, oldest first (in arrival order).
    void AddTrendCurve(const CTrend& trend);

    // The curve page: trends take the titles and colours given to their
    // curves, and go with their deleted curves. No data items are picked.
    bool PickDataItem(DWORD& id, CString& caption) override;
    CString GetDataItemCaption(DWORD id) override;
    void OnGraphChangedByUser() override {}
    void OnCurveEdited(int slot, const CString& title, COLORREF colour) override;

protected:
    // The trend of the slot, or null.
    virtual CTrend* TrendInSlot(int slot) const = 0;
    void resizeEvent(QResizeEvent* event) override;

private:
    CGraphWnd* m_graph;
};
