#pragma once

// The PLC link module as the workbench drives it: it owns the one
// communication agent and forwards the module operations to it. The
// project's data center, from which values go to the PLC and into which
// values read back are written, is shared by all agents.

#include "platform/afx/Object.h"

#include <memory>

class CEthernetCommAgent;
class CProcessHoldane;

class CEthernetManager : public CObject {
    DECLARE_SERIAL(CEthernetManager)

public:
    CEthernetManager();
    ~CEthernetManager() override;

    static void SetHoldane(CProcessHoldane* dataCenter);
    static CProcessHoldane* GetHoldane();

    void Serialize(CArchive& ar) override;

    virtual void DoInitialize();
    // True when the configuration dialog's OK changed the settings.
    virtual bool DoConfiguration();
    virtual void DoMonitoring();
    virtual void Start();
    virtual void End();
    virtual void RunItOnce();

    CEthernetCommAgent* GetAgent() const { return m_agent.get(); }

private:
    std::unique_ptr<CEthernetCommAgent> m_agent;
};
