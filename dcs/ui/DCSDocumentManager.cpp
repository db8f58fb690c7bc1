/*
 * Keeps the module's DCS pages in a map from page key to document and makes, reads, stores, shows
 * and closes them. Loading collects new pages in CDCSPendingPages and merges them into the map
 * after the whole part was read, so a failed read leaves the map as it was. Documents are made
 * without a frame, so code that walks the pages must expect a null frame or console. Switching
 * pages sets the active numbers in CHaldrinState first and then calls ShowPage.
 */
#include "dcs/ui/DCSDocumentManager.h"

#include "dcs/BaseComponentWithAlarm.h"
#include "dcs/DCSPageKey.h"
#include "dcs/HaldrinState.h"
#include "dcs/UINameManager.h"
#include "dcs/ui/SimuDCSBoxBar.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "dcs/ui/SimuDCSLinkView.h"
#include "dcs/ui/ViewSwitchConsole.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"
#include "platform/diagramkit/FOPMDIChildWnd.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ShowCommands.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <cstdint>
#include <utility>

IMPLEMENT_DYNAMIC(CDCSDocumentManager, CObject)

namespace {

const char* const kToolBoxTitle = "功能组件";
constexpr UINT kToolBoxId = 1212;

// The workbench registers the DCS page template 7th.
constexpr int kDCSPageTemplatePosition = 6;
constexpr std::int32_t kPagesVersion = 0;
// The key and the smallest page record (an empty kit model).
constexpr std::uint64_t kMinStoredPageSize = 8;

CMultiDocTemplate* PageTemplate()
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetDocTemplate(kDCSPageTemplatePosition) : nullptr;
}

// Null for a null document or one without a view; unlike GetOrBuildFrame it is used here to look
// without building.
CFrameWnd* FrameOf(const CSimuDCSDoc* document)
{
    const CView* view = document ? document->GetFirstView() : nullptr;
    return view ? view->GetParentFrame() : nullptr;
}

[[noreturn]] void ThrowDamaged(const char* what)
{
    throw CArchiveException(CArchiveException::genericException, what);
}

} // namespace

// Pages made while a part is read; closed again unless the whole part was
// read.
class CDCSPendingPages {
public:
    explicit CDCSPendingPages(CDCSDocumentManager& manager) : m_manager(manager) {}
    // Runs during unwinding when a read throws and closes the pages made so far. After Commit the
    // map is empty and nothing is closed.
    ~CDCSPendingPages()
    {
        for (const auto& [key, document] : m_pages)
            m_manager.ClosePageDocument(document);
    }
    // A copy would close the same documents a second time.
    CDCSPendingPages(const CDCSPendingPages&) = delete;
    CDCSPendingPages& operator=(const CDCSPendingPages&) = delete;

    void Read(CArchive& ar, int key)
    {
        // Checked against this read and the manager's map before a page is made. It also matters
        // for the merge: std::map::merge leaves an entry with a repeated key behind, and that page
        // would then be in no map.
        if (!IsDCSPageKey(key) || m_pages.count(key) != 0 || m_manager.FindPage(key) != nullptr)
            ThrowDamaged("DCS page key outside 0..59 or repeated");
        CSimuDCSDoc* document = m_manager.CreatePageDocument(key);
        if (document == nullptr)
            ThrowDamaged("DCS page could not be made");
        // Entered before its content is read, so the destructor also closes a page whose Serialize
        // throws.
        m_pages.emplace(key, document);
        document->Serialize(ar);
    }
    std::map<int, CSimuDCSDoc*> Commit() { return std::exchange(m_pages, {}); }

private:
    CDCSDocumentManager& m_manager;
    std::map<int, CSimuDCSDoc*> m_pages;
};

CDCSDocumentManager::CDCSDocumentManager(CHaldrin* module) : m_pModule(module) {}

CDCSDocumentManager::~CDCSDocumentManager()
{
    // The map is emptied first, so a ForgetDocument call during closing finds nothing to erase and
    // cannot upset the loop.
    const std::map<int, CSimuDCSDoc*> pages = std::exchange(m_mapPages, {});
    for (const auto& [key, document] : pages)
        ClosePageDocument(document);
    // The frame holding the tool box lets go of it before m_toolBox deletes it, which happens
    // after this body.
    if (CFOPMDIChildWnd* holder = CFOPMDIChildWnd::HolderOf(m_toolBox.get()))
        holder->ReleaseToolBox(m_toolBox.get());
}

CSimuDCSBoxBar* CDCSDocumentManager::GetToolBox()
{
    // Made at the first request and kept hidden; later calls return the same one.
    if (!m_toolBox) {
        m_toolBox = std::make_unique<CSimuDCSBoxBar>();
        m_toolBox->Create(nullptr, kToolBoxTitle, kToolBoxId, true);
        m_toolBox->hide();
    }
    return m_toolBox.get();
}

// Writes version, page count and then key and document per page, in ascending key order. Load
// reads the same sequence, so both must change together.
void CDCSDocumentManager::Store(CArchive& ar)
{
    ar << kPagesVersion << static_cast<std::int32_t>(m_mapPages.size());
    for (const auto& [key, document] : m_mapPages) {
        ar << std::int32_t{key};
        document->Serialize(ar);
    }
}

void CDCSDocumentManager::Load(CArchive& ar)
{
    std::int32_t version = 0;
    std::int32_t count = 0;
    ar >> version >> count;
    if (count > kDCSPageCount)
        ThrowDamaged("more DCS pages than 60");
    // A negative count is taken as no pages: the check gets 0 and the loop does not run.
    ar.CheckCount(std::max(count, 0), kMinStoredPageSize);
    CDCSPendingPages pending(*this);
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t key = 0;
        ar >> key;
        pending.Read(ar, key);
    }
    m_mapPages.merge(pending.Commit());
}

// The old form has neither count nor keys: the pages of the first section follow one another, and
// their position is their key.
void CDCSDocumentManager::LoadOldPages(CArchive& ar)
{
    CDCSPendingPages pending(*this);
    for (int key = 0; key < kDCSPagesPerSection; ++key)
        pending.Read(ar, key);
    m_mapPages.merge(pending.Commit());
}

CSimuDCSDoc* CDCSDocumentManager::FindPage(int key) const
{
    const auto found = m_mapPages.find(key);
    return found == m_mapPages.end() ? nullptr : found->second;
}

// The map is sorted, so the first match is the lowest key. A negative section index matches any
// section, and -1 means that no page was found.
int CDCSDocumentManager::FindFirstKey(int sectionIndex) const
{
    for (const auto& [key, document] : m_mapPages) {
        if (sectionIndex < 0 || DCSSectionIndexOf(key) == sectionIndex)
            return key;
    }
    return -1;
}

bool CDCSDocumentManager::HasPagesInSection(int sectionNumber) const
{
    // The argument counts from 1 and the section index from 0: section number 1 is index 0.
    return std::any_of(m_mapPages.begin(), m_mapPages.end(),
                       [sectionNumber](const auto& entry) { return DCSSectionIndexOf(entry.first) + 1 == sectionNumber; });
}

std::vector<int> CDCSDocumentManager::GetKeys() const
{
    std::vector<int> keys;
    for (const auto& [key, document] : m_mapPages)
        keys.push_back(key);
    return keys;
}

// Returns false and changes nothing when the key is taken or no document can be made. The new page
// is not shown.
bool CDCSDocumentManager::AddPage(int key)
{
    if (m_mapPages.count(key) != 0)
        return false;
    CSimuDCSDoc* document = CreatePageDocument(key);
    if (document == nullptr)
        return false;
    m_mapPages.emplace(key, document);
    return true;
}

bool CDCSDocumentManager::DeletePage(int key)
{
    const auto found = m_mapPages.find(key);
    if (found == m_mapPages.end())
        return false;
    CSimuDCSDoc* document = found->second;
    // Taken out of the map before closing, so no lookup made during closing can still find the
    // page.
    m_mapPages.erase(found);
    ClosePageDocument(document);
    return true;
}

// Returns null without an application, without the template, or when the template makes another
// kind of document. The caller must enter the page in a map, as this method does not.
CSimuDCSDoc* CDCSDocumentManager::CreatePageDocument(int key)
{
    CMultiDocTemplate* pages = PageTemplate();
    if (pages == nullptr)
        return nullptr;
    // Made without a frame: ShowPage builds a page's frame when it first
    // shows it.
    auto* document = dynamic_cast<CSimuDCSDoc*>(pages->OpenDocumentWithoutFrame());
    if (document == nullptr)
        return nullptr;
    document->SetPageKey(key);
    document->SetHaldrin(m_pModule);
    document->SetTitle(PageTitle(key));
    return document;
}

bool CDCSDocumentManager::ClosePageDocument(CSimuDCSDoc* document)
{
    if (document == nullptr || document->GetDocTemplate() == nullptr)
        return false;
    document->OnCloseDocument();
    return true;
}

// Compares addresses without looking into the document, so it also works while the document is
// being destroyed. It closes nothing.
void CDCSDocumentManager::ForgetDocument(const CSimuDCSDoc* document)
{
    std::erase_if(m_mapPages, [document](const auto& entry) { return entry.second == document; });
}

// Hides the step guides of all pages, activates the wanted page and then hides the other frames. A
// key without a page still hides every page that has a frame.
void CDCSDocumentManager::ShowPage(int key)
{
    for (const auto& [pageKey, document] : m_mapPages) {
        if (CViewSwitchConsole* console = document->GetConsole())
            console->HideStepGuide();
    }
    CSimuDCSDoc* shown = FindPage(key);
    // Shown before the others are hidden, so a page stays visible during the switch.
    if (CFrameWnd* frame = shown ? shown->GetOrBuildFrame() : nullptr)
        frame->ActivateFrame(SW_SHOWMAXIMIZED);
    for (const auto& [pageKey, document] : m_mapPages) {
        CFrameWnd* frame = FrameOf(document);
        if (pageKey != key && frame != nullptr)
            frame->ShowWindow(SW_HIDE);
    }
}

// Sets the active page number but leaves the active section number alone. A section without pages
// changes nothing.
void CDCSDocumentManager::ShowFirstPageOfSection(int sectionIndex)
{
    const int key = FindFirstKey(sectionIndex);
    if (!IsDCSPageKey(key))
        return;
    CHaldrinState::SetActiveDocNumber(DCSPageIndexOf(key));
    ShowPage(key);
}

// Prefers the given section and otherwise falls back to the lowest key of all. If section index 2
// has no page and the lowest key lies in section 0, the active section becomes 0 as well. Returns
// false when there are no pages.
bool CDCSDocumentManager::ActivateFirstPage(int sectionIndex)
{
    int key = FindFirstKey(sectionIndex);
    if (IsDCSPageKey(key)) {
        CHaldrinState::SetActiveDocNumber(DCSPageIndexOf(key));
    } else {
        key = FindFirstKey(-1);
        if (key < 0)
            return false;
        CHaldrinState::SetActiveDocNumber(DCSPageIndexOf(key));
        CHaldrinState::SetActiveSectionNumber(DCSSectionIndexOf(key));
    }
    ShowPage(key);
    return true;
}

void CDCSDocumentManager::UpdateConsoles()
{
    for (const auto& [key, document] : m_mapPages) {
        if (CViewSwitchConsole* console = document->GetConsole())
            console->UpdatePageButtons(key);
    }
}

void CDCSDocumentManager::UpdateTitles()
{
    for (const auto& [key, document] : m_mapPages)
        document->SetTitle(PageTitle(key));
}

void CDCSDocumentManager::UpdateUINames()
{
    UpdateConsoles();
    UpdateTitles();
    // The instruments' alarm records name their page as it is called now,
    // from the rename on, whether or not the page has been drawn since.
    const CUINameManager* names = CHaldrinState::GetUINameManager();
    // Without a name manager the instruments keep the page names they have; consoles and titles
    // are already updated.
    if (names == nullptr)
        return;
    for (const auto& [key, document] : m_mapPages) {
        // Shapes that are not alarm components fail the cast and are skipped. The name is looked
        // up by the instrument's own page key.
        for (CFODrawShape* shape : document->GetModel()->GetFormObjects())
            if (auto* instrument = dynamic_cast<CBaseComponentWithAlarm*>(shape))
                instrument->m_strPageName = names->GetUIName(instrument->m_nPageKey);
    }
}

int CDCSDocumentManager::IsAnyPageModified() const
{
    return std::any_of(m_mapPages.begin(), m_mapPages.end(),
                       [](const auto& entry) { return entry.second->IsModified(); })
               ? 1
               : 0;
}

void CDCSDocumentManager::OnSaved()
{
    // A page being designed stays in design mode.
    for (const auto& [key, document] : m_mapPages)
        document->SetModifiedFlag(false);
}

void CDCSDocumentManager::OnRunStart()
{
    for (const auto& [key, document] : m_mapPages)
        document->OnRunStart();
}

// Reaches pages that were never shown too, since their documents exist without a frame.
void CDCSDocumentManager::UpdateIndicatorsAndAlarmStatus()
{
    for (const auto& [key, document] : m_mapPages)
        document->UpdateIndicatorsAndAlarmStatus();
}

CString CDCSDocumentManager::PageTitle(int key)
{
    const CUINameManager* names = CHaldrinState::GetUINameManager();
    CString title;
    // Without a name manager both names are empty and the title ends in two hyphens. Temporary
    // strings behind the GetString pointers live until the Format call ends.
    title.Format("仿DCS组态-%s-%s", names ? names->GetSectionName(DCSSectionIndexOf(key)).GetString() : "",
                 names ? names->GetUIName(key).GetString() : "");
    return title;
}
