/*
 * Connects the kit's drawing view to the process diagram: it hands the document's model to the
 * kit, sets the page's look and adds engine work to mouse events. The document and model are
 * reached by dynamic_cast, so a step is skipped when either is of another type.
 */
#include "workbench/diagram/PMDView.h"

#include "workbench/VelmoraProject.h"
#include "workbench/diagram/PMDDataModel.h"
#include "workbench/diagram/PMDDoc.h"

IMPLEMENT_DYNCREATE(CPMDView, CFODrawView)

namespace {

// Every paste lies this far right of and below the shapes copied.
constexpr int kPasteOffset = 5;

} // namespace

CPMDView::CPMDView()
{
    // Each tick repaints the instruments whose reading changed, many small
    // boxes.
    PaintBoxByBox();
}

CPMDView::~CPMDView() = default;

CPMDDataModel* CPMDView::GetPMDDataModel() const { return dynamic_cast<CPMDDataModel*>(GetCurrentModel()); }

void CPMDView::OnInitialUpdate()
{
    // Set before the base call, so that the kit's initialisation already finds the model.
    if (auto* document = dynamic_cast<CPMDDoc*>(GetDocument())) SetCurrentModel(document->GetPMDDataModel());
    CFODrawView::OnInitialUpdate();
}

void CPMDView::DoChangeModel(CFODataModel* model)
{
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
    // Hit test and shape both take logical coordinates, not the mouse's device ones.
    const CPoint logical = FODPtoLP(point);
    CFODrawShape* shape = model->HitTest(logical);
    if (shape == nullptr) return;
    shape->OnLButtonDblClk(flags, logical);
    if (auto* document = dynamic_cast<CPMDDoc*>(GetDocument()))
        document->UpdateIndicators();
}

void CPMDView::OnLButtonUp(UINT flags, const CPoint& point)
{
    // Runs before the kit handles the release, so it does not see what that handling changes.
    if (CVelmoraProject* project = GetCurrentProject()) project->DoModelVerify();
    CFODrawView::OnLButtonUp(flags, point);
}

CSize CPMDView::GetPasteOffset(int /*paste*/) const { return CSize(kPasteOffset, kPasteOffset); }
