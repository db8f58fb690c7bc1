#pragma once

// CPMDDoc: the process-model diagram document. It owns one CPMDDataModel.
// The project's modeler writes and reads it in the project file, switches
// its design mode and asks it every tick to refresh the indicator shapes.
// Closing it never asks to save: the project file keeps it.

#include "platform/diagramkit/FODoc.h"

class CPMDDataModel;

class CPMDDoc : public CFODoc {
    DECLARE_SERIAL(CPMDDoc)

public:
    CPMDDoc();
    // Leaves the modeler of the current project.
    ~CPMDDoc() override;

    CPMDDataModel* GetPMDDataModel() const;

    // The kit document's data, then int32 0. Loading gives the model the
    // page look of a process diagram and turns design mode on.
    void Serialize(CArchive& ar) override;
    bool SaveModified() override;

    // Every bound shape takes its engine object again.
    virtual void DoAfterLoadFile();
    void EnterDesignMode();
    void LeaveDesignMode();
    // The indicator shapes read their values again.
    void UpdateIndicators();
};
