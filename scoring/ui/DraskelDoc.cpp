/*
 * Holds a rule diagram's model, stores and loads it, and switches it between design and run mode.
 * The constructor installs a CExtDataModel, on which GetExtDataModel's unchecked cast relies.
 * Frame and indicator calls go through the first view and do nothing without one.
 */
#include "scoring/ui/DraskelDoc.h"

#include "platform/afx/Archive.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ShowCommands.h"
#include "scoring/ui/DraskelView.h"
#include "scoring/ui/ExtDataModel.h"

#include <cstdint>

IMPLEMENT_DYNCREATE(CDraskelDoc, CFODoc)

void SetRuleDiagramPageLook(CFODataModel& model)
{
    model.ShowGrid(FALSE);
    model.SetSnapToGrid(FALSE);
    model.SetPageBkColor(RGB(255, 255, 255));
    model.ShowMargin(FALSE);
}

CDraskelDoc::CDraskelDoc()
{
    SetModel(std::make_unique<draskel::CExtDataModel>());
    SetRuleDiagramPageLook(*GetModel());
}

draskel::CExtDataModel* CDraskelDoc::GetExtDataModel() const
{
    return static_cast<draskel::CExtDataModel*>(GetModel());
}

void CDraskelDoc::Serialize(CArchive& ar)
{
    GetModel()->Serialize(ar);
    if (ar.IsStoring()) {
        // This number follows the model in the stream; loading must read it too, or whatever comes
        // next would start four bytes early.
        ar << std::int32_t{0};
        return;
    }
    std::int32_t unused = 0;
    ar >> unused;
    // Applied again after loading, so the page look and design mode do not depend on what the
    // model read.
    SetRuleDiagramPageLook(*GetModel());
    GetModel()->SetDesignMode(TRUE);
}

std::vector<OperationNetworkItem> CDraskelDoc::GetNetworkItems() const
{
    return GetExtDataModel()->GetNetworkItems();
}

void CDraskelDoc::OnStartRun()
{
    if (GetModel()->IsDesignMode())
        GetModel()->SetDesignMode(FALSE);
}

void CDraskelDoc::OnStopRun()
{
    if (!GetModel()->IsDesignMode())
        GetModel()->SetDesignMode(TRUE);
}

void CDraskelDoc::UpdateIndicators()
{
    if (auto* view = dynamic_cast<CDraskelView*>(GetFirstView()))
        view->OnUpdateIndicators();
}

void CDraskelDoc::ShowFrame(int cmdShow)
{
    CView* view = GetFirstView();
    CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
    if (!frame)
        return;
    frame->ShowWindow(cmdShow);
    // Activating also shows the frame, so it is skipped when hiding.
    if (cmdShow != SW_HIDE)
        frame->ActivateFrame(SW_SHOW);
}

bool CDraskelDoc::IsFrameVisible() const
{
    CView* view = GetFirstView();
    CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
    return frame && frame->IsWindowVisible();
}
