#include "scoring/ui/DraskelView.h"

#include "scoring/ui/DraskelDoc.h"
#include "scoring/ui/OperationStepShapes.h"


IMPLEMENT_DYNCREATE(CDraskelView, CFODrawView)

CDraskelView::CDraskelView()
{
    MapCommand(kPageSetupCommand, [this] { OnPageSetup(); });
}

void CDraskelView::OnInitialUpdate()
{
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
    const CPoint logical = FODPtoLP(point);
    CFODrawShape* shape = model->HitTest(logical);
    if (!shape)
        return;
    shape->OnLButtonDblClk(flags, logical);
    OnUpdateIndicators();
}

void CDraskelView::OnUpdateIndicators()
{
    CFODataModel* model = GetCurrentModel();
    if (!model)
        return;
    CFODrawShapeSet steps;
    for (CFODrawShape* shape : model->GetFormObjects()) {
        if (dynamic_cast<COperationStepShape*>(shape))
            steps.push_back(shape);
    }
    UpdateShapes(steps, CPoint(0, 0));
}
