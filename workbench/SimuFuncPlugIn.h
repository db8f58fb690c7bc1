#pragma once

// The shape in which a function module joins a project as a plug-in: it is
// configured, initialised before a run, stepped on every tick, ended on
// stop and told when the project was saved.

#include "platform/afx/Object.h"

class CSimuFuncPlugIn : public CObject {
public:
    CSimuFuncPlugIn() = default;

    // Stores nothing of its own.
    void Serialize(CArchive& ar) override;

    virtual void DoConfig() {}
    virtual int DoInitialize() { return 1; }
    virtual void End() {}
    virtual void RunItOnce() {}
    virtual void OnSaved() {}
};
