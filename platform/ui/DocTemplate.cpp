/*
 * Builds documents with their frames and views from run-time classes and owns the documents in its
 * list. Opening creates the document, lists it, builds the frame, then loads or initializes the
 * contents, and only at the end gives the views their first update. An open that fails once the
 * document is listed ends in its OnCloseDocument, which comes back through RemoveDocument to take
 * it off the list and destroy it. The document pointers handed out are therefore good only until
 * the document closes.
 */
#include "platform/ui/DocTemplate.h"

#include "platform/ui/CreateContext.h"
#include "platform/ui/CreateFromClass.h"
#include "platform/ui/Document.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

#include <algorithm>
#include <string_view>

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CCmdTarget)

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, const CRuntimeClass* documentClass,
                                     const CRuntimeClass* frameClass, const CRuntimeClass* viewClass,
                                     const CString& docString)
    : m_resourceId(resourceId), m_documentClass(documentClass), m_frameClass(frameClass), m_viewClass(viewClass)
{
    std::string_view rest = docString.str();
    // An empty field between two line feeds keeps its position, so later indexes stay right; a
    // line feed at the very end adds no field.
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        m_docStrings.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
}

CMultiDocTemplate::~CMultiDocTemplate() = default;

bool CMultiDocTemplate::CanCreateDocuments() const
{
    return m_documentClass && m_frameClass && m_viewClass;
}

bool CMultiDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    const auto position = static_cast<std::size_t>(index);
    text = position < m_docStrings.size() ? m_docStrings[position] : CString();
    return !text.IsEmpty();
}

CDocument* CMultiDocTemplate::CreateNewDocument()
{
    auto* document = CreateFromClass<CDocument>(m_documentClass);
    if (!document)
        return nullptr;
    return AddDocument(std::unique_ptr<CDocument>(document));
}

CMDIChildWnd* CMultiDocTemplate::CreateNewFrame(CDocument* document)
{
    auto* frame = CreateFromClass<CMDIChildWnd>(m_frameClass);
    if (!frame)
        return nullptr;
    CCreateContext context{m_viewClass, document, this};
    CMDIFrameWnd* mainFrame = AfxGetApp() ? AfxGetApp()->GetMainWnd() : nullptr;
    if (!frame->LoadFrame(&context, mainFrame)) {
        frame->DestroyWindow();
        return nullptr;
    }
    return frame;
}

void CMultiDocTemplate::InitialUpdateFrame(CMDIChildWnd* frame, CDocument* document, bool makeVisible)
{
    // Walks a copy, so a view added or removed by OnInitialUpdate does not upset the loop.
    for (CView* view : std::vector<CView*>(frame->GetViews()))
        view->OnInitialUpdate();
    if (document)
        frame->OnUpdateFrameTitle();
    if (makeVisible)
        frame->ActivateFrame();
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* document)
{
    CString name;
    // The number rises with each use and is not given back when the document then fails to open,
    // so a number may be skipped.
    if (GetDocString(name, docName))
        name.AppendFormat("%u", ++m_untitledCount);
    else
        name = "无标题";
    document->SetTitle(name);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* path, bool makeVisible)
{
    CDocument* document = CreateNewDocument();
    if (!document)
        return nullptr;
    CMDIChildWnd* frame = CreateNewFrame(document);
    if (!frame) {
        // Destroys the document, so it must not be touched afterwards.
        document->OnCloseDocument();
        return nullptr;
    }
    if (!path || !*path) {
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) {
            document->OnCloseDocument();
            return nullptr;
        }
    } else {
        // The frame and views already exist while the file loads; they get OnInitialUpdate only
        // once it succeeded.
        if (!document->OnOpenDocument(path)) {
            document->OnCloseDocument();
            return nullptr;
        }
        // Set only once the file has loaded; it also makes the file name the title.
        document->SetPathName(path);
    }
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

CDocument* CMultiDocTemplate::OpenDocumentWithoutFrame()
{
    CDocument* document = CreateNewDocument();
    if (!document)
        return nullptr;
    SetDefaultTitle(document);
    if (!document->OnNewDocument()) {
        document->OnCloseDocument();
        return nullptr;
    }
    return document;
}

CMDIChildWnd* CMultiDocTemplate::CreateHiddenFrame(CDocument* document)
{
    CMDIChildWnd* frame = CreateNewFrame(document);
    if (frame)
        InitialUpdateFrame(frame, document, false);
    return frame;
}

CDocument* CMultiDocTemplate::AddDocument(std::unique_ptr<CDocument> document)
{
    // OnCloseDocument finds its way back to this list by this pointer.
    document->m_pDocTemplate = this;
    m_documents.push_back(std::move(document));
    return m_documents.back().get();
}

std::unique_ptr<CDocument> CMultiDocTemplate::RemoveDocument(CDocument* document)
{
    const auto found = std::find_if(m_documents.begin(), m_documents.end(),
                                    [document](const auto& held) { return held.get() == document; });
    if (found == m_documents.end())
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the document the caller is to
    // receive.
    std::unique_ptr<CDocument> removed = std::move(*found);
    m_documents.erase(found);
    removed->m_pDocTemplate = nullptr;
    return removed;
}

std::vector<CDocument*> CMultiDocTemplate::GetDocuments() const
{
    std::vector<CDocument*> documents;
    for (const auto& document : m_documents)
        documents.push_back(document.get());
    return documents;
}

void CMultiDocTemplate::CloseAllDocuments(bool)
{
    // Each close erases from m_documents, so the loop runs over the separate list GetDocuments
    // returns.
    for (CDocument* document : GetDocuments())
        document->OnCloseDocument();
}

bool CMultiDocTemplate::SaveAllModified()
{
    for (CDocument* document : GetDocuments()) {
        // Stops at the first 取消 or failed save; documents saved before it stay saved.
        if (!document->SaveModified())
            return false;
    }
    return true;
}
