/*
 * Creates and tears down the stores and the page manager of a DCS module, and passes run, save,
 * load and page commands on to the manager. OnCreate has to run first: Serialize throws without
 * both objects, while the page commands do nothing when the manager is missing. A section and a
 * page are combined into one key, by which the manager finds, adds, shows or deletes a page. The
 * modified state is split between m_bModified here and the marks of the pages.
 */
#include "dcs/ui/Haldrin.h"

#include "dcs/DCSPageKey.h"
#include "dcs/HaldrinStores.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/NewDCSViewConfgDlg.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "dcs/ui/SimuDCSLinkView.h"
#include "platform/afx/Archive.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_SERIAL(CHaldrin, CObject, 0 | VERSIONABLE_SCHEMA)

namespace {

const char* const kDeletePageQuestion = "确定要删除当前画面吗？画面上的组件将一并删除。";

} // namespace

CHaldrin::CHaldrin() = default;

CHaldrin::~CHaldrin()
{
    // The pages go first: their shapes may still reach the stores.
    m_documents.reset();
    // The static accessor would otherwise go on returning the destroyed manager.
    m_pDCSDocumentManager = nullptr;
    m_stores.reset();
}

int CHaldrin::OnCreate()
{
    m_stores = std::make_unique<CHaldrinStores>();
    m_documents = std::make_unique<CDCSDocumentManager>(this);
    m_pDCSDocumentManager = m_documents.get();
    return 1;
}

void CHaldrin::OnSaved()
{
    // GetModified combines this mark with those of the pages, so both have to be cleared.
    m_bModified = false;
    if (m_documents)
        m_documents->OnSaved();
}

void CHaldrin::RunItOnce()
{
    if (m_documents)
        m_documents->UpdateIndicatorsAndAlarmStatus();
}

int CHaldrin::DoInitialize()
{
    if (m_documents)
        m_documents->OnRunStart();
    m_RunStatus = 1;
    return 1;
}

void CHaldrin::DoConfig()
{
    // The active number counts from 1 here; outside 1 to kDCSPagesPerSection no page is shown.
    if (m_documents && m_ActiveDocNumber >= 1 && m_ActiveDocNumber <= kDCSPagesPerSection)
        m_documents->ShowPage(GetActiveFormViewId());
}

void CHaldrin::End()
{
    m_RunStatus = 0;
    // The pages' blinking lamps stand lit from now on.
    if (m_documents)
        m_documents->UpdateIndicatorsAndAlarmStatus();
}

void CHaldrin::Serialize(CArchive& ar)
{
    if (!m_stores || !m_documents)
        throw CArchiveException(CArchiveException::genericException, "DCS module not created");
    if (ar.IsStoring()) {
        m_stores->Store(ar);
        m_documents->Store(ar);
        m_documents->UpdateUINames();
        return;
    }
    // The state waits in a local while the pages load: if that throws, ApplyStoredState is not
    // reached. Its olderLayout flag also picks the reader for the pages, which follow the stores
    // in the archive.
    const HaldrinStoredState stored = m_stores->Load(ar);
    if (stored.olderLayout)
        m_documents->LoadOldPages(ar);
    else
        m_documents->Load(ar);
    CHaldrinStores::ApplyStoredState(stored);
    m_documents->UpdateUINames();
    m_documents->ActivateFirstPage(GetActiveSectionNumber());
}

void CHaldrin::DoAddNewDCSView()
{
    CNewDCSViewConfgDlg dialog;
    dialog.m_nSectionIndex = 0;
    dialog.m_nPageIndex = 0;
    if (dialog.DoModal() != IDOK || !m_documents)
        return;
    const int key = DCSPageKey(dialog.m_nSectionIndex, dialog.m_nPageIndex);
    // A false result has two meanings: if FindPage finds the key, the page was there already and
    // nothing is said; if not, creation failed and the user is told.
    if (m_documents->AddPage(key)) {
        SetModified();
        SetActiveSectionNumber(dialog.m_nSectionIndex);
        SetActiveDocNumber(dialog.m_nPageIndex);
        m_documents->ShowPage(key);
    } else if (m_documents->FindPage(key) == nullptr) {
        AfxMessageBox("未能创建空文档。", MB_OK | MB_ICONWARNING);
    }
    m_documents->UpdateConsoles();
}

void CHaldrin::DeleteCurrentView() { DeletePage(GetActiveFormViewId()); }

void CHaldrin::DeletePage(int key)
{
    // Checked before asking, so the question does not appear for a key without a page.
    if (!m_documents || m_documents->FindPage(key) == nullptr)
        return;
    if (AfxMessageBox(kDeletePageQuestion, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, kAppTitle) != IDYES)
        return;
    m_documents->DeletePage(key);
    SetModified();
    if (m_documents->GetPageCount() > 0) {
        m_documents->UpdateConsoles();
        m_documents->ActivateFirstPage(GetActiveSectionNumber());
    }
}

void CHaldrin::DoPageConfig()
{
    if (CSimuDCSDoc* document = GetActiveDoc()) {
        if (CSimuDCSLinkView* view = document->GetPageView())
            view->OnPageSetup();
    }
}

void CHaldrin::ShowView(int page, int section)
{
    if (!m_documents)
        return;
    // A valid section wins, and page is then ignored. Both arguments count from 1 while the
    // manager and the key count from 0: section 2 shows the first page of section index 1, and
    // with section 0, page 3 becomes page index 2. If neither is in range, nothing changes.
    if (section >= 1 && section <= kDCSSectionCount) {
        m_ActiveSectionNumber = section;
        m_documents->ShowFirstPageOfSection(section - 1);
    } else if (page >= 1 && page <= kDCSPagesPerSection) {
        m_ActiveDocNumber = page;
        m_documents->ShowPage(DCSPageKey(GetActiveSectionNumber(), page - 1));
    }
}

void CHaldrin::ShowWindow(BOOL show)
{
    if (show)
        DoConfig();
}

BOOL CHaldrin::IsWindowVisible() const
{
    const CSimuDCSDoc* document = GetActiveDoc();
    const CView* view = document ? document->GetFirstView() : nullptr;
    CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
    // A missing link, whether document, view or frame, counts as not visible.
    return frame && frame->IsWindowVisible() ? TRUE : FALSE;
}

CSimuDCSDoc* CHaldrin::GetActiveDoc() const
{
    return m_documents ? m_documents->FindPage(GetActiveFormViewId()) : nullptr;
}

void CHaldrin::SetModified()
{
    m_bModified = true;
    AfxUpdateModifiedMark();
}

BOOL CHaldrin::GetModified() const
{
    return m_bModified || (m_documents && m_documents->IsAnyPageModified()) ? TRUE : FALSE;
}

void CHaldrin::UpdateUIName()
{
    if (m_documents)
        m_documents->UpdateUINames();
}

void CHaldrin::UpdateViewSwitchConsole()
{
    if (m_documents)
        m_documents->UpdateConsoles();
}

bool CHaldrin::IsContainDCSDocument() const { return m_documents && m_documents->GetPageCount() > 0; }
