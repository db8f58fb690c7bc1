#pragma once

// The PLC link's working part: the configuration and tag lists, the two
// exchange buffers the monitor shows, the exchange link with its I/O thread,
// and the monitor window. Every operation runs on the user-interface
// thread; only the link's own thread talks to the PLC.
//
// A run connects (DoInitialize) and each tick exchanges once: the to-PLC
// items' values go into the write buffer and to the link, and the newest
// completed read comes back into the from-PLC items (writer code 8). A
// failed read stores nothing. Loading a project and closing the
// configuration dialog connect to nothing. Closing the link, the agent's end
// included, tells the listener.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/Object.h"
#include "plclink/DataAreaCodec.h"
#include "plclink/PlcExchangeLink.h"
#include "plclink/PlcLinkConfig.h"
#include "plclink/PlcLinkSettings.h"

#include <array>
#include <functional>
#include <memory>

class CPlcMonitorWindow;

class CEthernetCommAgent : public CObject {
    DECLARE_SERIAL(CEthernetCommAgent)

public:
    // The writer code of the PLC link.
    static constexpr int kWriterCode = 8;

    using AreaBuffer = std::array<BYTE, kDataAreaSize>;
    using StatusListener = std::function<void(const CString& message)>;

    CEthernetCommAgent();
    ~CEthernetCommAgent() override;

    // Opens the link when it is not open and the configuration is fit for
    // it; otherwise says why the link stays idle. An open link stays as it
    // is.
    virtual void DoInitialize();
    // The configuration dialog on a copy; true when OK took it (the monitor
    // closes and an open link drops its connection).
    virtual bool DoConfiguration();
    // Makes the monitor window once and shows it.
    virtual void DoMonitoring();
    // One exchange while the link is open.
    virtual void RunItOnce();
    virtual void Start();
    // Ends the run; a link that is not connected stops retrying and reports
    // itself disconnected. A connected link stays open, and once its
    // connection ends (the PLC went away) it closes and says so.
    virtual void End();

    // The project file's part of the link (see CPlcLinkConfig).
    void Serialize(CArchive& ar) override;

    const CPlcLinkConfig& GetConfig() const { return m_config; }
    void SetConfig(const CPlcLinkConfig& config) { m_config = config; }
    const CPlcLinkSettings& GetLinkSettings() const { return m_settings; }
    // Takes effect when the link opens next.
    void SetLinkSettings(const CPlcLinkSettings& settings);

    bool IsRunning() const { return m_bRunning; }
    bool IsConnected() const { return m_link->IsConnected(); }
    const AreaBuffer& GetWriteBuffer() const { return m_WriteBuffer; }
    const AreaBuffer& GetReadBuffer() const { return m_ReadBuffer; }

    // The link's latest message (empty before the first).
    CString GetStatusText() const;
    // Called with every new message, on the user-interface thread.
    void SetStatusListener(StatusListener listener) { m_statusListener = std::move(listener); }

    CPlcMonitorWindow* GetMonitor() const { return m_pMonitorDlg.get(); }
    void DestroyMonitor();

private:
    void UpdateInputData();
    void UpdateOutputData();
    PlcLinkTarget LinkTarget() const;
    void ReportIdle(const CString& reason);
    // Stops the link and says so.
    void CloseLink();
    // While stopped: closes the link once its connection has ended.
    void WatchConnection();
    void StopWatchingConnection();
    // Hands the link's new message, if any, to the listener.
    void PublishLinkStatus();

    CPlcLinkConfig m_config;
    CPlcLinkSettings m_settings;
    std::unique_ptr<CPlcExchangeLink> m_link;
    bool m_bRunning = false;
    std::unique_ptr<CPlcMonitorWindow> m_pMonitorDlg;
    AreaBuffer m_WriteBuffer{};
    AreaBuffer m_ReadBuffer{};

    StatusListener m_statusListener;
    CString m_idleReason;
    unsigned m_publishedSerial = 0;
    UINT m_watchTimer = 0;
};
