#pragma once

// CPMDDoc: the process-model diagram document. It owns one CPMDDataModel.
// The project's modeler writes and reads it in the project file, switches
// its design mode and asks it every tick to refresh the indicator shapes.
// Closing it never asks to save: the project file keeps it.

#include "platform/diagramkit/FODoc.h"

#include <vector>

class CPMDDataModel;
class CPMDFrame;

class CPMDDoc : public CFODoc, public CFOModelObserver {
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

    // Every bound shape takes its engine object again; then the live shapes
    // take their first step.
    virtual void DoAfterLoadFile();
    void EnterDesignMode();
    void LeaveDesignMode();
    // The live shapes (instruments, text indicators, switch lamps) take a
    // step, reading what they show whether a view shows them or not; the
    // view repaints, each in its box, those whose drawing changed.
    void UpdateIndicators();

    // The tool box of the first view's frame; FALSE without one.
    BOOL IsPageBoxVisible() const;
    // The tool box of every view's frame.
    void ShowPageBox();
    void HidePageBox();

    // A change of the model's modified state shows in the title.
    void OnModelChanged(int hint, CObject* object) override;
    void OnModelDestroyed(CFODataModel* model) override;

private:
    // The diagram frames of the views, in view order.
    std::vector<CPMDFrame*> GetDiagramFrames() const;
    void ShowPageBoxes(BOOL show);
};
