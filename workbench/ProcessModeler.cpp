/*
 * Manages the project's diagram documents through a list of plain pointers that it fills, walks
 * and empties but never deletes. Saving, refreshing and the change check go through the whole
 * list, while design mode, the data model and the shown window concern its first document. A
 * document must be in the list before a project is loaded, since loading fills existing documents
 * and creates none.
 */
#include "workbench/ProcessModeler.h"

#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ShowCommands.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "workbench/DocTemplateTable.h"
#include "workbench/diagram/PMDDataModel.h"
#include "workbench/diagram/PMDDoc.h"

#include <algorithm>

IMPLEMENT_SERIAL(CProcessModeler, CObject, 0)

CProcessModeler::CProcessModeler() = default;

CProcessModeler::~CProcessModeler() = default;

int CProcessModeler::CreateModelDocument()
{
    CWinApp* app = AfxGetApp();
    CMultiDocTemplate* diagrams = app ? app->GetDocTemplate(kProcessDiagramTemplate) : nullptr;
    // The result is 1 on this path too, so a caller cannot tell from it whether a document was
    // made; GetActiveDoc can.
    if (diagrams == nullptr)
        return 1;
    auto* document = dynamic_cast<CPMDDoc*>(diagrams->OpenDocumentFile(nullptr, true));
    if (document == nullptr) {
        AfxMessageBox("未能创建空文档。", MB_OK);
        return 1;
    }
    document->SetTitle("仿真建模");
    m_documents.push_back(document);
    // A new diagram is editable, and its flag says so.
    EnterDesignMode();
    return 1;
}

CPMDDoc* CProcessModeler::GetActiveDoc() const
{
    return m_documents.empty() ? nullptr : m_documents.front();
}

CPMDDataModel* CProcessModeler::GetPMDDataModel() const
{
    const CPMDDoc* document = GetActiveDoc();
    return document ? document->GetPMDDataModel() : nullptr;
}

// Takes the pointer out of the list and does not delete the document. An unknown pointer changes
// nothing.
void CProcessModeler::RemoveDocument(CPMDDoc* document)
{
    std::erase(m_documents, document);
}

void CProcessModeler::Serialize(CArchive& ar)
{
    // The file holds one diagram part and no count: without a document to
    // read it into, the rest of the file could not be read either.
    if (!ar.IsStoring() && m_documents.empty())
        throw CArchiveException(CArchiveException::genericException, "no process diagram to read into");
    // The same loop saves and loads, the archive's direction deciding which. Parts carry no marker
    // here, so loading relies on the list having the same length and order as when it was saved.
    for (CPMDDoc* document : m_documents)
        document->Serialize(ar);
    if (!ar.IsStoring())
        LeaveDesignMode();
}

void CProcessModeler::OnSaved()
{
    for (CPMDDoc* document : m_documents)
        document->SetModifiedFlag(false);
}

bool CProcessModeler::IsModified() const
{
    // An empty list counts as unmodified.
    return std::any_of(m_documents.begin(), m_documents.end(),
                       [](const CPMDDoc* document) { return document->IsModified(); });
}

void CProcessModeler::DoAfterLoadFile()
{
    for (CPMDDoc* document : m_documents)
        document->DoAfterLoadFile();
}

int CProcessModeler::DoInitialize()
{
    LeaveDesignMode();
    return 1;
}

// The document is switched first and the flag follows; with no document the flag is still set, so
// it is valid before a diagram exists.
void CProcessModeler::LeaveDesignMode()
{
    if (CPMDDoc* document = GetActiveDoc())
        document->LeaveDesignMode();
    m_nDesign = 0;
}

void CProcessModeler::EnterDesignMode()
{
    if (CPMDDoc* document = GetActiveDoc())
        document->EnterDesignMode();
    m_nDesign = 1;
}

void CProcessModeler::RunItOnce()
{
    UpdateIndicators();
}

void CProcessModeler::UpdateIndicators()
{
    for (CPMDDoc* document : m_documents)
        document->UpdateIndicators();
}

void CProcessModeler::ShowModelView(int showCommand)
{
    const CPMDDoc* document = GetActiveDoc();
    const CView* view = document ? document->GetFirstView() : nullptr;
    // Each step of the chain from document to view to frame may give null, and then nothing is
    // shown.
    CFrameWnd* frame = view ? view->GetParentFrame() : nullptr;
    if (frame == nullptr)
        return;
    frame->ShowWindow(showCommand);
    // Hiding skips the activation, which would otherwise ask for the frame to be shown maximised
    // straight after it was hidden.
    if (showCommand != SW_HIDE)
        frame->ActivateFrame(SW_SHOWMAXIMIZED);
}

void CProcessModeler::DoConfig()
{
    ShowModelView(SW_SHOWNORMAL);
}

std::vector<DWORD> CProcessModeler::GetSimuObjectIDs() const
{
    const CPMDDataModel* model = GetPMDDataModel();
    return model ? model->GetSimuObjectIDs() : std::vector<DWORD>{};
}
