/*
 * Opens a station list window, or brings forward those it already has, and stores two settings
 * with the project. m_views holds plain pointers to views it does not delete. A view therefore has
 * to call RemoveView before it is gone.
 */
#include "workbench/StudentStationManager.h"

#include "platform/afx/Archive.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"
#include "workbench/DocTemplateTable.h"
#include "workbench/StudentStationDoc.h"

#include <algorithm>
#include <cstdint>

IMPLEMENT_SERIAL(CStudentStationManager, CSimuFuncPlugIn, 1)

namespace {

const char* const kTitle = "学生站管理";

// The lowest number from 1 that no open station window bears.
UINT FreeTitleNumber(const CMultiDocTemplate& stations)
{
    // With numbers 1 and 3 taken the result is 2; numbers of closed windows are used again.
    for (UINT number = 1;; ++number) {
        CString title;
        title.Format("%s%u", kTitle, number);
        const std::vector<CDocument*> documents = stations.GetDocuments();
        if (std::none_of(documents.begin(), documents.end(),
                         [&title](const CDocument* document) { return document->GetTitle() == title; }))
            return number;
    }
}

} // namespace

CStudentStationManager::~CStudentStationManager()
{
    // Views can outlive the manager; without this their destructors would call RemoveView on a
    // destroyed object.
    for (CStudentStationView* view : m_views)
        view->SetManager(nullptr);
}

void CStudentStationManager::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Loading has to read these two 32-bit values in the same order.
        ar << std::int32_t{m_stationCapacity} << std::int32_t{m_changed};
        return;
    }
    std::int32_t capacity = 0;
    std::int32_t changed = 0;
    ar >> capacity >> changed;
    m_stationCapacity = capacity;
    m_changed = changed;
}

void CStudentStationManager::DoConfig()
{
    if (!m_views.empty()) {
        for (CStudentStationView* view : m_views) {
            if (CFrameWnd* frame = view->GetParentFrame())
                frame->ActivateFrame();
        }
        return;
    }
    CMultiDocTemplate* stations = AfxGetApp() ? AfxGetApp()->GetDocTemplate(kStudentStationTemplate) : nullptr;
    if (!stations)
        return;
    // Chosen before the new document joins the template's list, so its initial title cannot count
    // as taken.
    const UINT number = FreeTitleNumber(*stations);
    CDocument* document = stations->OpenDocumentFile(nullptr);
    auto* view = document ? dynamic_cast<CStudentStationView*>(document->GetFirstView()) : nullptr;
    if (!view)
        return;
    CString title;
    title.Format("%s%u", kTitle, number);
    document->SetTitle(title);
    // Both links are needed: the view's pointer lets it sign off, and the list entry makes the
    // next DoConfig activate this window.
    view->SetManager(this);
    m_views.push_back(view);
}

void CStudentStationManager::RemoveView(CStudentStationView* view)
{
    // A view that is not in the list changes nothing.
    std::erase(m_views, view);
}
