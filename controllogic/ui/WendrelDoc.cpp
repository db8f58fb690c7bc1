/*
 * Connects a diagram's model with a solver and an owning module, two pointers that may be null and
 * are tested before use. Changes reach both through the model's change handler or, after a
 * settings dialog, through OnBlockEdited. Run start and pause switch the model's design mode, and
 * a start also returns the solver's verdict on its order.
 */
#include "controllogic/ui/WendrelDoc.h"

#include "controllogic/BaseWendrel.h"
#include "controllogic/ui/Corvane.h"
#include "controllogic/ui/ExtDataModel.h"
#include "platform/afx/Archive.h"
#include "platform/diagramkit/FODrawView.h"
#include "platform/diagramkit/FOLiveShape.h"

#include <vector>

IMPLEMENT_DYNCREATE(CWendrelDoc, CFODoc)

void SetWendrelPageLook(CFODataModel& model)
{
    model.ShowGrid(FALSE);
    model.ShowMargin(FALSE);
    model.SetPageBkColor(RGB(255, 255, 255));
}

CWendrelDoc::CWendrelDoc()
{
    auto model = std::make_unique<corvane::CExtDataModel>();
    // The handler reads both pointers when it is called, so an engine or owner set later is
    // reached too. It captures this, so the destructor has to clear it.
    model->SetChangeHandler([this] {
        if (m_pEngine != nullptr) m_pEngine->OnDiagramChanged();
        if (m_pOwner != nullptr) m_pOwner->ShowControllersOnDCS();
    });
    SetModel(std::move(model));
}

CWendrelDoc::~CWendrelDoc()
{
    if (m_pOwner != nullptr) m_pOwner->RemoveDocument(this);
    if (m_pEngine != nullptr) m_pEngine->OnDiagramChanged();
    // The model and its blocks go with the document.
    GetExtDataModel()->SetChangeHandler(nullptr);
}

corvane::CExtDataModel* CWendrelDoc::GetExtDataModel() const { return static_cast<corvane::CExtDataModel*>(GetModel()); }

void CWendrelDoc::SetDesignMode(bool design)
{
    CFODataModel* model = GetModel();
    // Sets the mode only when it differs, so a repeated start or pause does not touch the model.
    if ((model->IsDesignMode() != FALSE) != design) model->SetDesignMode(design ? TRUE : FALSE);
}

bool CWendrelDoc::OnRunStart()
{
    SetDesignMode(false);
    if (m_pEngine == nullptr) return true;
    // Has to come before EnsureCalcOrder, so that an edited diagram is ordered afresh.
    if (IsModified()) m_pEngine->SetDirty();
    return m_pEngine->EnsureCalcOrder();
}

bool CWendrelDoc::OnRunPause()
{
    SetDesignMode(true);
    return true;
}

void CWendrelDoc::OnProjectOpened()
{
    OnRunPause();
    // Cleared last, so a mark left by the mode switch does not survive.
    SetModifiedFlag(false);
}

void CWendrelDoc::OnBlockEdited()
{
    if (m_pEngine != nullptr) m_pEngine->SetDirty();
    if (m_pOwner != nullptr) m_pOwner->ShowControllersOnDCS();
}

void CWendrelDoc::CollectWendrelGraph(CWendrelGraph& graph) const { GetExtDataModel()->CollectWendrelGraph(graph); }

void CWendrelDoc::UpdateIndicators()
{
    // The shapes take their step even when there is no view to repaint.
    const std::vector<LiveShapeChange> changes = StepLiveShapes(GetModel()->GetLiveShapes());
    if (auto* view = dynamic_cast<CFODrawView*>(GetFirstView())) view->RepaintChangedShapes(changes);
}

void CWendrelDoc::Serialize(CArchive& ar)
{
    CFODoc::Serialize(ar);
    if (!ar.IsStoring()) SetWendrelPageLook(*GetModel());
}
