/*
 * Forwards the module operations to the agent made in the constructor and keeps the data center as
 * a static pointer it does not own, which must stay valid while ticks use it.
 */
#include "plclink/EthernetManager.h"

#include "plclink/EthernetCommAgent.h"

IMPLEMENT_SERIAL(CEthernetManager, CObject, 0)

namespace {

CProcessHoldane* g_holdane = nullptr;

} // namespace

CEthernetManager::CEthernetManager() : m_agent(std::make_unique<CEthernetCommAgent>()) {}

// Defined here, where CEthernetCommAgent is a complete type, because unique_ptr needs that to
// delete it.
CEthernetManager::~CEthernetManager() = default;

void CEthernetManager::SetHoldane(CProcessHoldane* dataCenter)
{
    g_holdane = dataCenter;
}

CProcessHoldane* CEthernetManager::GetHoldane()
{
    return g_holdane;
}

void CEthernetManager::Serialize(CArchive& ar)
{
    m_agent->Serialize(ar);
}

void CEthernetManager::DoInitialize()
{
    m_agent->DoInitialize();
}

bool CEthernetManager::DoConfiguration()
{
    return m_agent->DoConfiguration();
}

void CEthernetManager::DoMonitoring()
{
    m_agent->DoMonitoring();
}

void CEthernetManager::Start()
{
    m_agent->Start();
}

void CEthernetManager::End()
{
    m_agent->End();
}

void CEthernetManager::RunItOnce()
{
    m_agent->RunItOnce();
}
