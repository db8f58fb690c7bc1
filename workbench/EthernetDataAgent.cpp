/*
 * Wraps an Ethernet manager as a project module: it owns the manager, forwards the host's calls to
 * it and brings its status messages to the main frame.
 */
#include "workbench/EthernetDataAgent.h"

#include "platform/ui/WinApp.h"
#include "plclink/EthernetCommAgent.h"
#include "plclink/EthernetManager.h"
#include "workbench/MainFrame.h"

IMPLEMENT_SERIAL(CEthernetDataAgent, CObject, 0)

CEthernetDataAgent::CEthernetDataAgent() : m_pManager(std::make_unique<CEthernetManager>())
{
    CEthernetCommAgent& agent = *m_pManager->GetAgent();
    agent.SetLinkSettings(CPlcLinkSettings::FromEnvironment());
    agent.SetStatusListener([](const CString& message) {
        // The main window is looked up for every message, so the listener keeps no pointer to it;
        // without a main frame the message is dropped.
        CWinApp* app = AfxGetApp();
        if (auto* frame = app ? dynamic_cast<CMainFrame*>(app->GetMainWnd()) : nullptr)
            frame->SetPlcStatus(message);
    });
}

CEthernetDataAgent::~CEthernetDataAgent()
{
    // The manager goes first, while the static data center is still set. That pointer is then
    // cleared only if it is still this agent's, so one set later by another agent survives.
    m_pManager.reset();
    if (m_pHoldane && CEthernetManager::GetHoldane() == m_pHoldane)
        CEthernetManager::SetHoldane(nullptr);
}

void CEthernetDataAgent::SetHoldane(CProcessHoldane* dataCenter)
{
    m_pHoldane = dataCenter;
    CEthernetManager::SetHoldane(dataCenter);
}

int CEthernetDataAgent::DoInitialize()
{
    m_pManager->DoInitialize();
    return 1;
}

bool CEthernetDataAgent::DoConfiguration()
{
    return m_pManager->DoConfiguration();
}

void CEthernetDataAgent::DoMonitoring()
{
    m_pManager->DoMonitoring();
}

void CEthernetDataAgent::Start()
{
    m_pManager->Start();
}

void CEthernetDataAgent::End()
{
    m_pManager->End();
}

void CEthernetDataAgent::RunItOnce()
{
    if (m_pHoldane)
        m_pManager->RunItOnce();
}

void CEthernetDataAgent::Serialize(CArchive& ar)
{
    m_pManager->Serialize(ar);
}
