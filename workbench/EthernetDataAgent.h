#pragma once

// The project's PLC link: owns the link module (CEthernetManager) and hands
// it the project's data center. The link's messages go to the main frame's
// status bar; its TCP port and the tick's wait come from the environment
// (CPlcLinkSettings::FromEnvironment).

#include "platform/afx/Object.h"

#include <memory>

class CEthernetManager;
class CProcessHoldane;

class CEthernetDataAgent : public CObject {
    DECLARE_SERIAL(CEthernetDataAgent)

public:
    CEthernetDataAgent();
    ~CEthernetDataAgent() override;

    // Also the link module's data center.
    void SetHoldane(CProcessHoldane* dataCenter);
    CProcessHoldane* GetHoldane() const { return m_pHoldane; }
    CEthernetManager* GetManager() const { return m_pManager.get(); }

    // Connects at the start of a run; always 1.
    int DoInitialize();
    // True when the configuration dialog's OK changed the link.
    bool DoConfiguration();
    void DoMonitoring();
    void Start();
    void End();
    // One exchange, once a data center is set.
    void RunItOnce();
    void Serialize(CArchive& ar) override;

private:
    CProcessHoldane* m_pHoldane = nullptr;
    std::unique_ptr<CEthernetManager> m_pManager;
};
