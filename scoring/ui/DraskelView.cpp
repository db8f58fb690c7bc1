#include "scoring/ui/DraskelView.h"

#include "scoring/ui/DraskelDoc.h"
#include "scoring/ui/OperationStepShapes.h"
#include "scoring/ui/RuleDiagramTypes.h"

#include <algorithm>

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
    m_copySet.clear();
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

void CDraskelView::OnFOPEditCopy()
{
    CFODrawView::OnFOPEditCopy();
    GetCopyingShapes(m_copySet);
}

void CDraskelView::OnFOPEditPaste()
{
    if (m_copySet.empty())
        return;
    // Another diagram's copy (or one of a different size) stays where it is.
    const std::vector<UINT> types = GetClipboardTypes();
    const auto ruleShapes = std::count_if(types.begin(), types.end(), [](UINT type) {
        return IsRuleDiagramNodeType(type) || type == kOperationLinkType;
    });
    if (static_cast<std::size_t>(ruleShapes) != m_copySet.size())
        return;
    CFODrawView::OnFOPEditPaste();
}

void CDraskelView::OnModelChanged(int hint, CObject* object)
{
    CFODrawView::OnModelChanged(hint, object);
    if (hint != FO_HINT_CONTENTS)
        return;
    CFODataModel* model = GetCurrentModel();
    std::erase_if(m_copySet, [model](CFODrawShape* shape) {
        return !model || (model->IndexOf(shape) < 0 && !model->IsDetached(shape));
    });
}

void CDraskelView::OnModelDestroyed(CFODataModel* model)
{
    if (model == GetCurrentModel())
        m_copySet.clear();
    CFODrawView::OnModelDestroyed(model);
}
