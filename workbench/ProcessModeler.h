#pragma once

// CProcessModeler: the project's process-diagram module. It holds the
// project's diagram document (one per project, made through the process
// diagram template), writes and reads it in the project file, switches its
// design mode (on while the simulation is stopped, off while it runs and
// after loading) and has it refresh its indicator shapes after every tick.
// The documents belong to their template; a document that closes leaves
// the list.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/Object.h"

#include <vector>

class CPMDDataModel;
class CPMDDoc;
class CProcessHoldane;

class CProcessModeler : public CObject {
    DECLARE_SERIAL(CProcessModeler)

public:
    CProcessModeler();
    ~CProcessModeler() override;

    void SetHoldane(CProcessHoldane* holdane) { m_pHoldane = holdane; }
    CProcessHoldane* GetHoldane() const { return m_pHoldane; }

    // Opens a new document of the process-diagram template titled
    // "仿真建模", in design mode, and keeps it; nothing without the
    // template; a failure is reported. Returns 1.
    int CreateModelDocument();
    // The first document, or null.
    CPMDDoc* GetActiveDoc() const;
    const std::vector<CPMDDoc*>& GetDocuments() const { return m_documents; }
    // The first document's data model, or null.
    CPMDDataModel* GetPMDDataModel() const;
    void RemoveDocument(CPMDDoc* document);

    // Every document in list order, each its own part; no count. Loading
    // leaves design mode afterwards.
    void Serialize(CArchive& ar) override;
    // Every document's modified flag cleared.
    void OnSaved();
    // Whether a diagram changed since the project was saved.
    bool IsModified() const;
    // Every document's shapes take their engine objects again.
    void DoAfterLoadFile();
    // Run start: design mode off. Returns 1.
    int DoInitialize();
    void EnterDesignMode();
    // Every document refreshes its indicator shapes.
    void RunItOnce();
    void UpdateIndicators();
    // Shows the first document's frame (maximised and active unless hidden).
    void ShowModelView(int showCommand);
    void DoConfig();

    // The engine-object IDs of every bound shape of the first diagram.
    std::vector<DWORD> GetSimuObjectIDs() const;

    int GetDesignFlag() const { return m_nDesign; }
    void SetDesignFlag(int design) { m_nDesign = design; }

private:
    void LeaveDesignMode();

    CProcessHoldane* m_pHoldane = nullptr;
    int m_nDesign = 0;
    std::vector<CPMDDoc*> m_documents;
};
