/*
 * Ties one page's model, key and two views together. The constructor installs the styled model,
 * SetPageKey keeps the key here and hands it on to the model, and the views are found by their
 * place in the view list. GetOrBuildFrame makes the frame on first use, so the refresh path tests
 * for each view and passes over a page that has none yet.
 */
#include "dcs/ui/SimuDCSDoc.h"

#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/SimuDCSDataModel.h"
#include "dcs/ui/SimuDCSLinkView.h"
#include "dcs/ui/ViewSwitchConsole.h"
#include "platform/afx/Archive.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/FrameWnd.h"

IMPLEMENT_DYNCREATE(CSimuDCSDoc, CFODoc)

namespace {

constexpr COLORREF kPageColour = 0xDADADA;

} // namespace

CSimuDCSDoc::CSimuDCSDoc()
{
    auto model = std::make_unique<CSimuDCSDataModel>();
    model->SetAllowHoleLink(FALSE);
    model->ShowGrid(FALSE);
    model->SetBorderShow(FALSE);
    model->SetPageBkColor(kPageColour);
    model->SetBkColor(kPageColour);
    model->ShowMargin(FALSE);
    SetModel(std::move(model));
}

CSimuDCSDoc::~CSimuDCSDoc()
{
    if (CDCSDocumentManager* manager = CHaldrin::GetDCSDocumentManager())
        manager->ForgetDocument(this);
}

// The unchecked cast relies on the model being the one the constructor installed.
CSimuDCSDataModel* CSimuDCSDoc::GetDataModel() const { return static_cast<CSimuDCSDataModel*>(GetModel()); }

void CSimuDCSDoc::SetPageKey(int key)
{
    m_nPageKey = key;
    GetDataModel()->SetPageKey(key);
}

CViewSwitchConsole* CSimuDCSDoc::GetConsole() const
{
    // Views are known by position: the console must be the first to join the document, or this
    // returns null.
    return GetViews().empty() ? nullptr : dynamic_cast<CViewSwitchConsole*>(GetViews()[0]);
}

CSimuDCSLinkView* CSimuDCSDoc::GetPageView() const
{
    return GetViews().size() < 2 ? nullptr : dynamic_cast<CSimuDCSLinkView*>(GetViews()[1]);
}

CFrameWnd* CSimuDCSDoc::GetOrBuildFrame()
{
    if (const CView* view = GetFirstView())
        return view->GetParentFrame();
    CMultiDocTemplate* pages = GetDocTemplate();
    if (pages == nullptr || pages->CreateHiddenFrame(this) == nullptr)
        return nullptr;
    // A new console does not know which pages exist, so its buttons are set before the frame is
    // handed out.
    if (CViewSwitchConsole* console = GetConsole())
        console->UpdatePageButtons(m_nPageKey);
    const CView* view = GetFirstView();
    return view ? view->GetParentFrame() : nullptr;
}

void CSimuDCSDoc::LeaveDesignMode() { GetDataModel()->SetDesignMode(FALSE); }

bool CSimuDCSDoc::OnRunStart()
{
    LeaveDesignMode();
    return true;
}

void CSimuDCSDoc::OnProjectOpened()
{
    LeaveDesignMode();
    // Comes last, so that a mark left by reading the record or by the switch does not survive.
    SetModifiedFlag(false);
}

void CSimuDCSDoc::UpdateIndicatorsAndAlarmStatus()
{
    if (CViewSwitchConsole* console = GetConsole())
        console->RefreshPageLamps();
    if (CSimuDCSLinkView* view = GetPageView())
        view->OnUpdateIndicators();
}

void CSimuDCSDoc::Serialize(CArchive& ar)
{
    CFODoc::Serialize(ar);
    if (ar.IsLoading()) {
        GetDataModel()->SetPageKey(m_nPageKey);
        OnProjectOpened();
    }
}
