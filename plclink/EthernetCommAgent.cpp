/*
 * Drives the PLC link from the user-interface thread. A tick gathers item values, encodes them,
 * hands the bytes to the exchange link and, when a read comes back, decodes it and stores it in
 * the items. DoInitialize has to open the link before ticks exchange anything; End then either
 * closes it or leaves it under a watch timer. The agent polls the link's status, and a changed
 * serial sends the message to the listener.
 */
#include "plclink/EthernetCommAgent.h"

#include "processdata/ProcessDataItem.h"
#include "processdata/ProcessHoldane.h"
#include "plclink/EthernetDialogs.h"
#include "plclink/EthernetManager.h"
#include "platform/afx/TimerService.h"

#include <algorithm>

namespace {

// How often a stopped run looks at its link's connection, in milliseconds.
constexpr UINT kConnectionWatchPeriod = 250;

} // namespace

IMPLEMENT_SERIAL(CEthernetCommAgent, CObject, 0)

CEthernetCommAgent::CEthernetCommAgent() : m_link(std::make_unique<CPlcExchangeLink>(m_settings)) {}

CEthernetCommAgent::~CEthernetCommAgent()
{
    // The monitor was created with a reference to this agent, so it goes first. CloseLink may
    // still call the listener, so whatever the listener uses must outlive the agent.
    DestroyMonitor();
    CloseLink();
}

void CEthernetCommAgent::SetLinkSettings(const CPlcLinkSettings& settings)
{
    CloseLink();
    m_settings = settings;
    // The link holds its own const copy of the settings, so new ones need a new link. Its serial
    // starts at 0 again; without the reset below, a message whose serial equals the old link's
    // last one would be taken as already published.
    m_link = std::make_unique<CPlcExchangeLink>(m_settings);
    m_publishedSerial = 0;
}

PlcLinkTarget CEthernetCommAgent::LinkTarget() const
{
    PlcLinkTarget target;
    target.address = m_config.m_strIP;
    target.rack = m_config.m_nRack;
    target.slot = m_config.m_nSlot;
    target.connectionType = m_config.m_nConnectionType;
    target.dbToPlc = m_config.m_nDBToPlc;
    target.startToPlc = m_config.m_nStartOffsetToPlc;
    target.dbFromPlc = m_config.m_nDBFromPlc;
    target.startFromPlc = m_config.m_nStartOffsetFromPlc;
    target.description = DescribePlcTarget(m_config);
    return target;
}

void CEthernetCommAgent::DoInitialize()
{
    if (m_link->IsOpen())
        return;
    if (const CString reason = m_config.CheckForLink(); !reason.IsEmpty()) {
        ReportIdle(reason);
        return;
    }
    // GetStatusText prefers the idle reason, so a stale one would hide the link's messages.
    m_idleReason.Empty();
    m_link->Open(LinkTarget());
}

bool CEthernetCommAgent::DoConfiguration()
{
    CEthernetDialogs* dialogs = CEthernetDialogs::Installed();
    if (!dialogs)
        return false;
    std::optional<CPlcLinkConfig> edited = dialogs->EditConfiguration(m_config, m_settings);
    if (!edited)
        return false;
    // Reached only after OK, so Cancel leaves the monitor and the link alone. The link copied its
    // target when it opened and would go on with the old address and areas if it stayed open.
    DestroyMonitor();
    CloseLink();
    m_config = std::move(*edited);
    return true;
}

void CEthernetCommAgent::DoMonitoring()
{
    if (!m_pMonitorDlg) {
        CEthernetDialogs* dialogs = CEthernetDialogs::Installed();
        if (!dialogs)
            return;
        m_pMonitorDlg = dialogs->CreateMonitor(*this);
    }
    m_pMonitorDlg->Show();
}

void CEthernetCommAgent::DestroyMonitor()
{
    m_pMonitorDlg.reset();
}

void CEthernetCommAgent::Start()
{
    m_bRunning = true;
    // During a run the link reconnects by itself after a failure; a watch left active would close
    // it instead.
    StopWatchingConnection();
}

void CEthernetCommAgent::End()
{
    m_bRunning = false;
    // The status holds just the latest message, so one still unpublished goes out before CloseLink
    // can replace it.
    PublishLinkStatus();
    if (m_link->IsConnected())
        WatchConnection();
    else
        CloseLink();
}

void CEthernetCommAgent::CloseLink()
{
    StopWatchingConnection();
    m_link->Close();
    PublishLinkStatus();
}

void CEthernetCommAgent::WatchConnection()
{
    // The callback captures this, so the timer must not outlive the agent; the destructor kills it
    // through CloseLink. A failing link counts as not connected, so a stopped run closes it rather
    // than letting it retry.
    m_watchTimer = AfxSetTimer(m_watchTimer, kConnectionWatchPeriod, [this] {
        if (!m_link->IsConnected())
            CloseLink();
    });
}

void CEthernetCommAgent::StopWatchingConnection()
{
    if (m_watchTimer != 0)
        AfxKillTimer(m_watchTimer);
    m_watchTimer = 0;
}

void CEthernetCommAgent::RunItOnce()
{
    const int format = m_config.m_nDataFormat;
    if (!m_link->IsOpen() || (format != kFormatWord && format != kFormatReal)) {
        PublishLinkStatus();
        return;
    }
    UpdateInputData();
    const int writeSize = m_config.WriteAreaSize();
    if (format == kFormatWord)
        AssembleDatatoPlc_WORD(m_config.m_DigitalToPlc, m_config.m_AnalogToPlc, m_WriteBuffer);
    else
        AssembleDatatoPlc_IEEE754(m_config.m_DigitalToPlc, m_config.m_AnalogToPlc, m_WriteBuffer);
    const int readSize = m_config.ReadAreaSize();
    const std::optional<std::vector<BYTE>> read =
        m_link->Exchange(std::span<const BYTE>(m_WriteBuffer.data(), static_cast<std::size_t>(writeSize)), readSize);
    // The read may belong to an earlier tick's cycle, so its size is compared with what the
    // present lists need before it is decoded. Without a matching read, the buffer, points and
    // items keep their last values.
    if (read && static_cast<int>(read->size()) == readSize) {
        std::copy(read->begin(), read->end(), m_ReadBuffer.begin());
        if (format == kFormatWord)
            HandleDatafromPlc_WORD(m_ReadBuffer, m_config.m_DigitalFromPlc, m_config.m_AnalogFromPlc);
        else
            HandleDatafromPlc_IEEE754(m_ReadBuffer, m_config.m_DigitalFromPlc, m_config.m_AnalogFromPlc);
        UpdateOutputData();
    }
    PublishLinkStatus();
}

void CEthernetCommAgent::UpdateInputData()
{
    // Fetched anew on each tick. Without a data center the points keep their last values, and
    // those are still sent.
    CProcessHoldane* center = CEthernetManager::GetHoldane();
    if (!center)
        return;
    for (CDataSourceList* list : {&m_config.m_DigitalToPlc, &m_config.m_AnalogToPlc}) {
        for (CDataSource& point : *list) {
            // A point whose item is gone (its device deleted) sends no value
            // of it.
            CProcessDataItem* item = center->GetProcessDataItemByID(point.m_nDataID);
            point.m_dValue = item ? item->GetData() : 0.0;
        }
    }
}

void CEthernetCommAgent::UpdateOutputData()
{
    CProcessHoldane* center = CEthernetManager::GetHoldane();
    if (!center)
        return;
    for (const CDataSourceList* list : {&m_config.m_DigitalFromPlc, &m_config.m_AnalogFromPlc}) {
        for (const CDataSource& point : *list) {
            if (CProcessDataItem* item = center->GetProcessDataItemByID(point.m_nDataID))
                item->SetDataByType(point.m_dValue, kWriterCode);
        }
    }
}

CString CEthernetCommAgent::GetStatusText() const
{
    return m_idleReason.IsEmpty() ? m_link->GetStatus().message : m_idleReason;
}

void CEthernetCommAgent::ReportIdle(const CString& reason)
{
    // No link status changes here, so the listener is called directly instead of through
    // PublishLinkStatus.
    m_idleReason = "PLC 链路空闲：" + reason;
    if (m_statusListener)
        m_statusListener(m_idleReason);
}

void CEthernetCommAgent::PublishLinkStatus()
{
    const PlcLinkStatus status = m_link->GetStatus();
    if (status.serial == m_publishedSerial)
        return;
    // Stored before the call, so a listener that leads back here does not get the same message
    // twice. If serials 6 and 7 both arise after 5 was published, only the message of 7 is
    // delivered.
    m_publishedSerial = status.serial;
    if (m_statusListener)
        m_statusListener(status.message);
}

void CEthernetCommAgent::Serialize(CArchive& ar)
{
    m_config.Serialize(ar);
}
