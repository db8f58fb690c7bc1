/*
 * Ties one process diagram to its data model, the project's modeler and the views. The constructor
 * installs the model and observes it, so a modified hint from the model comes back here and
 * refreshes the title. After a load, DoAfterLoadFile rebinds the shapes and takes a first live
 * step; later steps come through UpdateIndicators, which hands the changes to the first view. Tool
 * box calls go to the diagram frames.
 */
#include "workbench/diagram/PMDDoc.h"

#include "platform/afx/Archive.h"
#include "platform/ui/View.h"
#include "workbench/ProcessModeler.h"
#include "workbench/VelmoraProject.h"
#include "workbench/diagram/PMDDataModel.h"
#include "workbench/diagram/PMDFrame.h"
#include "workbench/diagram/PMDPageBox.h"
#include "workbench/diagram/PMDTickRefresh.h"
#include "workbench/diagram/PMDView.h"

#include <cstdint>
#include <vector>

IMPLEMENT_SERIAL(CPMDDoc, CFODoc, VERSIONABLE_SCHEMA | 0)

namespace {

void SetProcessDiagramLook(CFODataModel& model)
{
    model.ShowGrid(FALSE);
    model.SetSnapToGrid(FALSE);
    model.SetBorderShow(FALSE);
    model.SetPageBkColor(RGB(255, 255, 255));
    model.ShowMargin(FALSE);
}

} // namespace

CPMDDoc::CPMDDoc()
{
    // The model has to be installed first: the next line reaches it through GetModel().
    SetModel(std::make_unique<CPMDDataModel>());
    GetModel()->AddObserver(this);
}

CPMDDoc::~CPMDDoc()
{
    GetModel()->RemoveObserver(this);
    // The project or its modeler may be absent when the document dies, so both are tested.
    if (CVelmoraProject* project = GetCurrentProject(); project && project->GetModeler())
        project->GetModeler()->RemoveDocument(this);
}

CPMDDataModel* CPMDDoc::GetPMDDataModel() const
{
    return static_cast<CPMDDataModel*>(GetModel());
}

void CPMDDoc::Serialize(CArchive& ar)
{
    CFODoc::Serialize(ar);
    std::int32_t version = 0;
    if (ar.IsStoring()) {
        ar << version;
        return;
    }
    // The version is read to move past its four bytes; no branch depends on its value.
    ar >> version;
    SetProcessDiagramLook(*GetModel());
    GetModel()->SetDesignMode(TRUE);
}

bool CPMDDoc::SaveModified()
{
    return true;
}

void CPMDDoc::DoAfterLoadFile()
{
    // Shapes need their engine objects before the first step, since that step reads what they
    // show.
    GetPMDDataModel()->DoAfterLoadFile();
    UpdateIndicators();
}

void CPMDDoc::EnterDesignMode()
{
    if (!GetModel()->IsDesignMode())
        GetModel()->SetDesignMode(TRUE);
}

void CPMDDoc::LeaveDesignMode()
{
    if (GetModel()->IsDesignMode())
        GetModel()->SetDesignMode(FALSE);
}

void CPMDDoc::UpdateIndicators()
{
    // Stepping comes before the view test, so the shapes advance even when no diagram view is
    // there to repaint.
    const std::vector<LiveShapeChange> changes = StepLiveShapes(GetModel()->GetLiveShapes(), IsRefreshedEachTick);
    if (auto* view = dynamic_cast<CPMDView*>(GetFirstView()))
        view->RepaintChangedShapes(changes);
}

BOOL CPMDDoc::IsPageBoxVisible() const
{
    const CView* view = GetFirstView();
    const auto* frame = view ? dynamic_cast<const CPMDFrame*>(view->GetParentFrame()) : nullptr;
    return frame && !frame->GetPageBox()->isHidden() ? TRUE : FALSE;
}

void CPMDDoc::ShowPageBox()
{
    ShowPageBoxes(TRUE);
}

void CPMDDoc::HidePageBox()
{
    ShowPageBoxes(FALSE);
}

void CPMDDoc::ShowPageBoxes(BOOL show)
{
    for (CPMDFrame* frame : GetDiagramFrames())
        frame->ShowControlBar(frame->GetPageBox(), show, FALSE);
}

std::vector<CPMDFrame*> CPMDDoc::GetDiagramFrames() const
{
    std::vector<CPMDFrame*> frames;
    for (CFrameWnd* frame : GetFrames()) {
        if (auto* diagramFrame = dynamic_cast<CPMDFrame*>(frame))
            frames.push_back(diagramFrame);
    }
    return frames;
}

void CPMDDoc::OnModelChanged(int hint, CObject* /*object*/)
{
    if (hint == FO_HINT_MODIFIED)
        GetPMDDataModel()->ModifyFrameTitle(this);
}

void CPMDDoc::OnModelDestroyed(CFODataModel* /*model*/) {}
