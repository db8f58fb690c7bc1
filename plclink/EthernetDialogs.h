#pragma once

// The windows of the PLC link, which the user interface installs: the modal
// configuration dialog and the modeless monitor. Without them the link's
// configuration and monitoring commands do nothing.

#include "plclink/PlcLinkConfig.h"
#include "plclink/PlcLinkSettings.h"

#include <memory>
#include <optional>

class CEthernetCommAgent;

// A monitor window of one agent; the agent owns it.
class CPlcMonitorWindow {
public:
    virtual ~CPlcMonitorWindow() = default;
    virtual void Show() = 0;
};

class CEthernetDialogs {
public:
    virtual ~CEthernetDialogs() = default;

    // The configuration dialog on a copy; the edited copy on OK, nothing on
    // Cancel. The settings serve its connect test.
    virtual std::optional<CPlcLinkConfig> EditConfiguration(const CPlcLinkConfig& config,
                                                            const CPlcLinkSettings& settings) = 0;
    // A monitor of the agent, not shown yet.
    virtual std::unique_ptr<CPlcMonitorWindow> CreateMonitor(CEthernetCommAgent& agent) = 0;

    // The installed windows, or null; the user interface installs them once.
    static void Install(CEthernetDialogs* dialogs);
    static CEthernetDialogs* Installed();
};
