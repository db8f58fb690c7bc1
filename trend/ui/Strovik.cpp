/*
 * Keeps the list of trend views and passes the host's calls on to each of them: a sample per tick,
 * a reset, a save. A view enters the list through RegisterTrendView, which also makes this module
 * its owner, and leaves it through UnRegisterTrendView, which clears the owner again. The data
 * center, the modified mark and the visible flag are static, so all module objects share them.
 */
#include "trend/ui/Strovik.h"

#include "platform/afx/Archive.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ShowCommands.h"
#include "platform/ui/WinApp.h"
#include "trend/GraphRecord.h"
#include "trend/ui/GraphWnd.h"
#include "trend/ui/LurvaneView.h"

#include <algorithm>
#include <cstdint>

IMPLEMENT_SERIAL(CStrovik, CObject, VERSIONABLE_SCHEMA | 0)

CProcessHoldane* CStrovik::m_pHoldane = nullptr;
int CStrovik::m_isModified = 0;
int CStrovik::m_IsVisiable = 0;

// Making a module drops the shared data center, so SetHoldane has to be called after construction.
// The mark is cleared directly, without the title update that SetModifyFlag does, and m_IsVisiable
// keeps its value.
CStrovik::CStrovik()
{
    m_pHoldane = nullptr;
    m_isModified = 0;
}

void CStrovik::SetModifyFlag(int modified)
{
    m_isModified = modified;
    AfxUpdateModifiedMark();
}

CStrovik::~CStrovik()
{
    for (CLurvaneView* view : m_views)
        view->SetTrendViewOnwer(nullptr);
    m_pHoldane = nullptr;
}

CLurvaneView* CStrovik::CreateNewTrendView()
{
    CWinApp* app = AfxGetApp();
    // A missing application, template or document is passed on as null, so the single test below
    // covers all three.
    CMultiDocTemplate* trends = app ? app->GetDocTemplate(kTrendTemplatePosition) : nullptr;
    CDocument* document = trends ? trends->OpenDocumentFile(nullptr, true) : nullptr;
    if (!document)
        return nullptr;
    document->SetTitle(GetUniqueTitle());
    auto* view = dynamic_cast<CLurvaneView*>(document->GetFirstView());
    RegisterTrendView(view);
    return view;
}

void CStrovik::RegisterTrendView(CLurvaneView* view)
{
    // The list holds a view once only; a second entry would make RunItOnce sample its curves twice
    // per tick.
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    view->SetTrendViewOnwer(this);
}

void CStrovik::UnRegisterTrendView(CLurvaneView* view)
{
    const auto found = std::find(m_views.begin(), m_views.end(), view);
    if (!view || found == m_views.end())
        return;
    m_views.erase(found);
    view->SetTrendViewOnwer(nullptr);
}

void CStrovik::ShowView()
{
    for (CLurvaneView* view : m_views) {
        if (CFrameWnd* frame = view->GetParentFrame()) {
            frame->ShowWindow(SW_SHOW);
            frame->ActivateFrame(SW_SHOW);
        }
    }
    m_IsVisiable = 1;
}

bool CStrovik::OnResetSysTime()
{
    for (CLurvaneView* view : m_views)
        view->OnResetSysTime();
    return true;
}

bool CStrovik::Initialize()
{
    for (CLurvaneView* view : m_views) {
        view->ClearGraphData();
        view->ResetAxisWindow();
    }
    return true;
}

void CStrovik::OnSaved()
{
    for (CLurvaneView* view : m_views)
        if (CDocument* document = view->GetDocument())
            document->SetModifiedFlag(false);
    // Clears the mark shared by all trend windows and updates the title, after the documents have
    // lost their own flags.
    SetModifyFlag(0);
}

void CStrovik::DoConfig()
{
    if (m_views.empty())
        CreateNewTrendView();
    else
        ShowView();
}

void CStrovik::RunItOnce()
{
    for (CLurvaneView* view : m_views)
        view->UpdateAllGraphs();
}

void CStrovik::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::int32_t(m_views.size());
        // The window's name, never its mark.
        for (CLurvaneView* view : m_views) {
            const CDocument* document = view->GetDocument();
            ar << (document ? document->GetTitle() : GetUniqueTitle());
            view->Serialize(ar);
        }
        return;
    }
    // The records are read before any window is opened, so a read that throws leaves the view list
    // as it was.
    std::vector<TrendViewRecord> records = ReadTrendModuleRecord(ar);
    std::vector<CLurvaneView*> opened;
    for (TrendViewRecord& record : records) {
        CLurvaneView* view = CreateNewTrendView();
        if (!view) {
            // Takes back only the windows this load opened: if the third of four fails, the first
            // two go and views listed earlier stay. Each leaves the list before its document
            // closes, so m_views never points to a view that is being closed.
            for (CLurvaneView* made : opened) {
                UnRegisterTrendView(made);
                if (CDocument* document = made->GetDocument())
                    document->OnCloseDocument();
            }
            throw CArchiveException(CArchiveException::genericException, "a trend window could not be opened");
        }
        opened.push_back(view);
        view->GetGraph()->LoadRecord(std::move(record.graph));
        // Files of earlier builds stored the mark with the name.
        view->GetDocument()->SetTitle(UnmarkedTitle(record.title));
    }
}
