#include "workbench/diagram/PMDView.h"

#include "platform/afx/PromptService.h"
#include "platform/diagramkit/FOCommandIds.h"
#include "workbench/VelmoraProject.h"
#include "workbench/diagram/PMDDataModel.h"
#include "workbench/diagram/PMDDoc.h"
#include "workbench/diagram/PMDPasteSettings.h"
#include "workbench/diagram/PMDTickRefresh.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CPMDView, CFODrawView)

namespace {

constexpr UINT kPipeType = 607;
constexpr int kPasteOffset = 5;
const char* const kPipePasteMessage = "管路通过连接点连接创建！";

} // namespace

CPMDView::CPMDView() { MapDiagramCommands(); }

CPMDView::~CPMDView() = default;

void CPMDView::MapDiagramCommands()
{
    MapUpdate(ID_EDIT_PASTE, [this](CCmdUI* ui) {
        ui->Enable(GetCurrentModel() != nullptr && GetCurrentModel()->IsDesignMode() && HasCopiedShapes());
    });
}

CPMDDataModel* CPMDView::GetPMDDataModel() const { return dynamic_cast<CPMDDataModel*>(GetCurrentModel()); }

void CPMDView::OnInitialUpdate()
{
    if (auto* document = dynamic_cast<CPMDDoc*>(GetDocument())) SetCurrentModel(document->GetPMDDataModel());
    CFODrawView::OnInitialUpdate();
}

void CPMDView::DoChangeModel(CFODataModel* model)
{
    m_copySet.clear();
    if (model == nullptr) return;
    model->ShowGrid(FALSE);
    model->SetSnapToGrid(FALSE);
    model->SetBorderShow(FALSE);
    model->SetPageBkColor(RGB(255, 255, 255));
    model->ShowMargin(FALSE);
}

void CPMDView::OnLButtonDblClk(UINT flags, const CPoint& point)
{
    CFODataModel* model = GetCurrentModel();
    if (model == nullptr) return;
    const CPoint logical = FODPtoLP(point);
    CFODrawShape* shape = model->HitTest(logical);
    if (shape == nullptr) return;
    shape->OnLButtonDblClk(flags, logical);
    UpdateIndicators();
}

void CPMDView::OnLButtonUp(UINT flags, const CPoint& point)
{
    if (CVelmoraProject* project = GetCurrentProject()) project->DoModelVerify();
    CFODrawView::OnLButtonUp(flags, point);
}

void CPMDView::OnEditCopy()
{
    CFOPCanvasCore::OnFOPEditCopy();
    // The kit copies the shapes without their links; a pipe in the
    // selection is remembered all the same, so that its paste can say why
    // it is not made.
    m_copySet = GetSelectShapes();
}

void CPMDView::OnEditPaste()
{
    CFODataModel* model = GetCurrentModel();
    if (model == nullptr) return;
    const CFODrawShapeSet copied = m_copySet;
    for (CFODrawShape* original : copied) {
        if (original->GetType() == kPipeType) {
            AfxMessageBox(kPipePasteMessage, MB_OK, kAppTitle);
            continue;
        }
        CRect rect = original->GetSnapRect();
        rect.OffsetRect(kPasteOffset, kPasteOffset);
        if (CFODrawShape* pasted = model->AddShapeByType(original->GetType(), rect, CString()))
            CopyPastedShapeSettings(*original, *pasted);
    }
}

void CPMDView::UpdateIndicators()
{
    CFODataModel* model = GetCurrentModel();
    if (model == nullptr) return;
    CFODrawShapeSet live;
    for (CFODrawShape* shape : model->GetFormObjects()) {
        if (IsRefreshedEachTick(*shape)) live.push_back(shape);
    }
    UpdateShapes(live, CPoint(0, 0));
}

void CPMDView::OnModelChanged(int hint, CObject* object)
{
    CFODrawView::OnModelChanged(hint, object);
    if (hint == FO_HINT_CONTENTS) ForgetRemovedCopies();
}

void CPMDView::OnModelDestroyed(CFODataModel* model)
{
    if (model == GetCurrentModel()) m_copySet.clear();
    CFODrawView::OnModelDestroyed(model);
}

void CPMDView::ForgetRemovedCopies()
{
    CFODataModel* model = GetCurrentModel();
    if (model == nullptr) {
        m_copySet.clear();
        return;
    }
    std::erase_if(m_copySet, [model](CFODrawShape* shape) {
        return model->IndexOf(shape) < 0 && !model->IsDetached(shape);
    });
}
