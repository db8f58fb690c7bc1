/*
 * Ties the canvas to its document's model and hands double-clicks to the shape that was hit, then
 * refreshes the step shapes.
 */
#include "scoring/ui/DraskelView.h"

#include "scoring/ui/DraskelDoc.h"


IMPLEMENT_DYNCREATE(CDraskelView, CFODrawView)

CDraskelView::CDraskelView()
{
    MapCommand(kPageSetupCommand, [this] { OnPageSetup(); });
}

void CDraskelView::OnInitialUpdate()
{
    // The model is set before the base class runs its initial update, so that update already finds
    // it.
    if (auto* document = dynamic_cast<CDraskelDoc*>(GetDocument()))
        SetCurrentModel(document->GetModel());
    CFODrawView::OnInitialUpdate();
}

void CDraskelView::DoChangeModel(CFODataModel* model)
{
    if (model)
        SetRuleDiagramPageLook(*model);
}

void CDraskelView::OnLButtonDblClk(UINT flags, const CPoint& point)
{
    CFODataModel* model = GetCurrentModel();
    if (!model)
        return;
    // Shapes are hit-tested in logical coordinates, while the mouse point comes in device ones.
    const CPoint logical = FODPtoLP(point);
    CFODrawShape* shape = model->HitTest(logical);
    if (!shape)
        return;
    shape->OnLButtonDblClk(flags, logical);
    OnUpdateIndicators();
}

void CDraskelView::OnUpdateIndicators()
{
    if (CFODataModel* model = GetCurrentModel())
        RepaintChangedShapes(StepLiveShapes(model->GetLiveShapes()));
}
