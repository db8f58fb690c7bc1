/*
 * Manages the control-logic diagrams: it creates and stores their documents, owns the solver that
 * calculates them and answers which blocks use a DCS tag. OnCreate builds the solver with this
 * object as its graph source, and RunItOnce then drives it. The graph comes from the first
 * document alone, while saving, loading and indicator updates go through all of them. Tag queries
 * collect a fresh graph on each call, so they follow the diagram as it stands.
 */
#include "controllogic/ui/Corvane.h"

#include "controllogic/BaseWendrel.h"
#include "controllogic/SLCtrlFaceplate.h"
#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/SLPlugOutPortToDCSModule.h"
#include "controllogic/WendrelDataCenter.h"
#include "controllogic/ui/CtrlFacerOpener.h"
#include "controllogic/ui/WendrelDoc.h"
#include "controllogic/ui/WendrelTemplates.h"
#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/PIDModuleParameters.h"
#include "platform/afx/Archive.h"
#include "platform/afx/PromptService.h"
#include "platform/diagramkit/FODrawView.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ShowCommands.h"
#include "platform/ui/WinApp.h"

#include <algorithm>

IMPLEMENT_SERIAL(CCorvane, CObject, 0)

namespace {

const char* const kDiagramTitle = "控制器组态";

// True when one of the controllers carries the tag (letter case aside).
bool AnyControls(const std::vector<CSLPIDCtrlModule*>& controllers, const CString& tag)
{
    return std::any_of(controllers.begin(), controllers.end(),
                       [&tag](const CSLPIDCtrlModule* controller) { return controller->GetTag().CompareNoCase(tag) == 0; });
}

CFrameWnd* FrameOf(const CWendrelDoc* document)
{
    const CView* view = document ? document->GetFirstView() : nullptr;
    return view ? view->GetParentFrame() : nullptr;
}

} // namespace

CCorvane::CCorvane() = default;

// The documents are not deleted here, only detached, since the solver and owner they point to end
// with this object. The tag-user registration is cleared only if it is still this object's, so
// that another one installed later stays in place.
CCorvane::~CCorvane()
{
    if (CControllerTagUsers::Installed() == this)
        CControllerTagUsers::Install(nullptr);
    for (CWendrelDoc* document : m_documents) {
        document->SetWendrelEngine(nullptr);
        document->SetOwnerModule(nullptr);
    }
}

void CCorvane::SetHoldane(CProcessHoldane* holdane) { SetWendrelHoldane(holdane); }

CProcessHoldane* CCorvane::GetHoldane() { return GetWendrelHoldane(); }

double CCorvane::GetCalulateStepH() { return kWendrelStepH; }

// Documents added before this call receive the solver here; CreateWendrelDaigram gives it to those
// it creates afterwards.
int CCorvane::OnCreate()
{
    SetSLFaceplateOpener(&OpenCtrlFacer);
    CControllerTagUsers::Install(this);
    m_solver = std::make_unique<CBaseWendrel>(this);
    for (CWendrelDoc* document : m_documents) document->SetWendrelEngine(m_solver.get());
    return 1;
}

// Returns 1 on every path, so the result does not tell whether a diagram was created; GetActiveDoc
// returns null while there is none.
int CCorvane::CreateWendrelDaigram()
{
    CWinApp* app = AfxGetApp();
    CMultiDocTemplate* diagrams = app ? app->GetDocTemplate(kWendrelTemplatePosition) : nullptr;
    if (diagrams == nullptr) return 1;
    // A null path asks the template for a new, empty document instead of one read from disk.
    auto* document = dynamic_cast<CWendrelDoc*>(diagrams->OpenDocumentFile(nullptr, true));
    if (document == nullptr) {
        AfxMessageBox("未能创建空文档。", MB_OK);
        return 1;
    }
    document->SetTitle(kDiagramTitle);
    AddDocument(document);
    document->SetWendrelEngine(m_solver.get());
    return 1;
}

// Sets the owner but not the solver, which the caller hands over separately.
void CCorvane::AddDocument(CWendrelDoc* document)
{
    m_documents.push_back(document);
    document->SetOwnerModule(this);
}

void CCorvane::RemoveDocument(CWendrelDoc* document) { std::erase(m_documents, document); }

// The first document added, whichever window has the focus.
CWendrelDoc* CCorvane::GetActiveDoc() const { return m_documents.empty() ? nullptr : m_documents.front(); }

// No document count or name is written, so loading needs the same number of documents, in the same
// order, as when the project was stored. After its data is read, each document is told that the
// project is open.
void CCorvane::Serialize(CArchive& ar)
{
    for (CWendrelDoc* document : m_documents) {
        document->Serialize(ar);
        if (!ar.IsStoring()) document->OnProjectOpened();
    }
}

void CCorvane::OnSaved()
{
    for (CWendrelDoc* document : m_documents) document->SetModifiedFlag(false);
}

int CCorvane::GetModified() const
{
    return std::any_of(m_documents.begin(), m_documents.end(), [](const CWendrelDoc* d) { return d->IsModified(); })
               ? 1
               : 0;
}

// Calculates first so that the indicators show this tick's values. Does nothing before OnCreate.
void CCorvane::RunItOnce()
{
    if (!m_solver) return;
    m_solver->CalculateAll();
    m_solver->UpdateIndicators();
}

void CCorvane::UpdateIndicators()
{
    for (CWendrelDoc* document : m_documents) document->UpdateIndicators();
}

int CCorvane::DoInitialize()
{
    if (CWendrelDoc* document = GetActiveDoc()) document->OnRunStart();
    return 1;
}

void CCorvane::End()
{
    if (CWendrelDoc* document = GetActiveDoc()) document->OnRunPause();
}

// Works in two passes: the controllers in the diagram show their state and are gathered, then each
// DCS record whose tag none of them carries is shown as unbound. Output blocks recheck their
// configuration on the way but do not count as controlling a tag. Does nothing without a parameter
// center.
void CCorvane::ShowControllersOnDCS()
{
    CControllerModuleParameterCenter* center = GetModuleParameterCenter();
    if (center == nullptr) return;
    CWendrelGraph graph;
    CollectWendrelGraph(graph);
    std::vector<CSLPIDCtrlModule*> controllers;
    for (const CWendrelGraph::Item& item : graph.GetItems()) {
        if (auto* controller = dynamic_cast<CSLPIDCtrlModule*>(item.module)) {
            controller->ShowStateOnDCS();
            controllers.push_back(controller);
        } else if (auto* output = dynamic_cast<CSLPlugOutPortToDCSModule*>(item.module)) {
            output->JudgeConfiguration();
        }
    }
    // The graph collected once for every record, not once for each.
    for (PIDModuleParameters* record : center->GetRecords())
        if (!AnyControls(controllers, record->Tag)) ShowUnbound(*record);
}

std::vector<CSLPIDCtrlModule*> CCorvane::Controllers()
{
    CWendrelGraph graph;
    CollectWendrelGraph(graph);
    std::vector<CSLPIDCtrlModule*> controllers;
    for (const CWendrelGraph::Item& item : graph.GetItems())
        if (auto* controller = dynamic_cast<CSLPIDCtrlModule*>(item.module)) controllers.push_back(controller);
    return controllers;
}

bool CCorvane::IsTagControlled(const CString& tag) { return AnyControls(Controllers(), tag); }

// Returns one readable description for each controller or DCS output block with this tag, letter
// case aside, in the diagram's shape order. Controllers are described by their tag and output
// blocks by their label. The list is empty when no block names the tag.
std::vector<CString> CCorvane::BlocksNamingTag(const CString& tag)
{
    CWendrelGraph graph;
    CollectWendrelGraph(graph);
    const CString diagram = CString("“") + kDiagramTitle + "”中";
    std::vector<CString> blocks;
    for (const CWendrelGraph::Item& item : graph.GetItems()) {
        if (const auto* controller = dynamic_cast<const CSLPIDCtrlModule*>(item.module);
            controller != nullptr && controller->GetTag().CompareNoCase(tag) == 0)
            blocks.push_back(diagram + "位号为" + controller->GetTag() + "的PID控制器");
        else if (const auto* output = dynamic_cast<const CSLPlugOutPortToDCSModule*>(item.module);
                 output != nullptr && output->GetTag().CompareNoCase(tag) == 0)
            blocks.push_back(diagram + "的PID控制输出点“" + output->GetLabel() + "”");
    }
    return blocks;
}

// Any nonzero value shows the frame at normal size and brings it to the front; zero hides it.
// Without a document, view or frame nothing happens.
void CCorvane::ShowWindow(int show)
{
    CFrameWnd* frame = FrameOf(GetActiveDoc());
    if (frame == nullptr) return;
    frame->ShowWindow(show != 0 ? SW_SHOWNORMAL : SW_HIDE);
    if (show != 0) frame->ActivateFrame(SW_SHOW);
}

int CCorvane::IsWindowVisible()
{
    CFrameWnd* frame = FrameOf(GetActiveDoc());
    return frame != nullptr && frame->IsWindowVisible() ? 1 : 0;
}

void CCorvane::DoConfig() { ShowWindow(1); }

void CCorvane::DoPageConfig()
{
    const CWendrelDoc* document = GetActiveDoc();
    // Page setup exists only on the drawing view, so a missing document or another kind of view is
    // passed over.
    if (auto* view = document ? dynamic_cast<CFODrawView*>(document->GetFirstView()) : nullptr) view->OnPageSetup();
}

// Without a document the graph is left as it came in, so the callers here pass a new, empty one.
void CCorvane::CollectWendrelGraph(CWendrelGraph& graph)
{
    if (const CWendrelDoc* document = GetActiveDoc()) document->CollectWendrelGraph(graph);
}
