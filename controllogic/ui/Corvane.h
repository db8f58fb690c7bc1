#pragma once

// CCorvane: the control-logic module through which the workbench drives
// the block diagrams. It keeps the project's block-diagram documents (one
// per project, made through the host's 3rd document template; the template
// owns them) and the one solver, hands the project's data center to the
// blocks, runs a solver step per tick and writes and reads the diagrams in
// the project file: each document's part in list order, with no count and
// no version of its own. Blocks keep their state through run start and
// stop and through the project's cold reset.

#include "controllogic/WendrelGraph.h"
#include "dcs/ControllerTagUsers.h"
#include "platform/afx/Object.h"

#include <memory>
#include <vector>

class CBaseWendrel;
class CProcessHoldane;
class CSLPIDCtrlModule;
class CWendrelDoc;

class CCorvane : public CObject, public CWendrelGraphSource, public CControllerTagUsers {
    DECLARE_SERIAL(CCorvane)

public:
    CCorvane();
    // The documents forget the module and its solver, the DCS the blocks.
    ~CCorvane() override;
    CCorvane(const CCorvane&) = delete;
    CCorvane& operator=(const CCorvane&) = delete;

    // Each document's part in list order; loading fills the documents that
    // exist, then they return to design mode, not modified.
    void Serialize(CArchive& ar) override;
    // Every document not modified.
    void OnSaved();
    // One solver step, then every indicator (the faceplates).
    void RunItOnce();
    // Every document's blocks and links take a step; each view repaints
    // those whose drawing changed (last in the workbench's tick).
    void UpdateIndicators();
    // The first document's run start; 1 even when the order could not be
    // built.
    int DoInitialize();
    // Shows and activates the first document's frame.
    void DoConfig();
    // The first document's run stop (design mode again).
    void End();
    // Every controller's DCS record shows its block and the measured value
    // as they stand, for the time before the next step (a project opened,
    // the cold reset, a block or tag changed), a record no controller
    // names shows the unbound state, and an output to the DCS whose tag
    // names no faceplate shows its output invalid.
    void ShowControllersOnDCS() override;
    // The first document's PID controllers and outputs to the DCS that name
    // the tag, as "“控制器组态”中位号为LIC201的PID控制器".
    std::vector<CString> BlocksNamingTag(const CString& tag) override;
    bool IsTagControlled(const CString& tag) override;

    // The data center of every block; not owned.
    static void SetHoldane(CProcessHoldane* holdane);
    static CProcessHoldane* GetHoldane();
    // The block diagram's step h in seconds.
    static double GetCalulateStepH();

    // Makes the solver; controllers open their faceplates through the
    // host's 8th template from now on, and the DCS learns of the blocks
    // that name its faceplates' tags. 1.
    int OnCreate();
    // Opens a new document titled "控制器组态" from the host's 3rd template
    // and gives it the solver; nothing without that template; a document
    // the template cannot make is reported. 1.
    int CreateWendrelDaigram();
    void AddDocument(CWendrelDoc* document);
    void RemoveDocument(CWendrelDoc* document);
    // The first document, or null.
    CWendrelDoc* GetActiveDoc() const;
    const std::vector<CWendrelDoc*>& GetDocuments() const { return m_documents; }
    int GetModified() const;
    // Shows (and activates) or hides the first document's frame.
    void ShowWindow(int show);
    int IsWindowVisible();
    // The page set-up of the first document's first view.
    void DoPageConfig();

    CBaseWendrel* GetSolver() const { return m_solver.get(); }
    // The first document's blocks and links.
    void CollectWendrelGraph(CWendrelGraph& graph) override;

private:
    // The first document's PID controller blocks.
    std::vector<CSLPIDCtrlModule*> Controllers();

    std::vector<CWendrelDoc*> m_documents;
    std::unique_ptr<CBaseWendrel> m_solver;
};
