#pragma once

// CWendrelDoc: the control-logic diagram document (the host's 3rd
// template). It owns the diagram's model (corvane::CExtDataModel) and knows
// the module's solver, which it tells of every change of blocks or links so
// that no calculation order outlives them, and its module, which then shows
// the controllers on the DCS as they stand. A run start switches its views
// to run mode and makes sure the order is current; a run stop switches
// them back. Closing never asks to save: the project file keeps it.

#include "platform/diagramkit/FODoc.h"

class CBaseWendrel;
class CCorvane;
class CWendrelGraph;

namespace corvane {
class CExtDataModel;
}

class CWendrelDoc : public CFODoc {
    DECLARE_DYNCREATE(CWendrelDoc)

public:
    CWendrelDoc();
    // The module forgets the document and the solver its blocks.
    ~CWendrelDoc() override;

    corvane::CExtDataModel* GetExtDataModel() const;

    // The module's solver; not owned.
    void SetWendrelEngine(CBaseWendrel* engine) { m_pEngine = engine; }
    CBaseWendrel* GetWendrelEngine() const { return m_pEngine; }
    // The module whose document list holds this document; not owned.
    void SetOwnerModule(CCorvane* module) { m_pOwner = module; }

    // Views leave design mode; a changed diagram makes the solver rebuild;
    // the solver's order is made current. The solver's result (true
    // without a solver).
    bool OnRunStart();
    // Views return to design mode; true.
    bool OnRunPause();
    // After a project was opened: design mode, not modified.
    void OnProjectOpened();
    // A block's settings were taken in its dialog: the solver orders the
    // diagram again at the next run start and the controllers show on the
    // DCS as they stand (a change marks the diagram as every dialog's does).
    void OnBlockEdited();

    // The blocks and links for the solver.
    void CollectWendrelGraph(CWendrelGraph& graph) const;
    // Every block and link takes a step (its state, a link's value); the
    // view repaints, each in its box, those whose drawing changed.
    void UpdateIndicators();

    bool SaveModified() override { return true; }
    // The model's record; loading shows the page white without grid or
    // margins.
    void Serialize(CArchive& ar) override;

private:
    void SetDesignMode(bool design);

    CBaseWendrel* m_pEngine = nullptr;
    CCorvane* m_pOwner = nullptr;
};

// The page of a control-logic diagram: white, no grid, no margins.
void SetWendrelPageLook(CFODataModel& model);
