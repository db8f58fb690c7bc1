#pragma once

// The PLC link's windows as the workbench offers them: the configuration
// dialog opens modally over the parent, the monitor stands on its own. The
// workbench installs one for the program's lifetime
// (CEthernetDialogs::Install).

#include "plclink/EthernetDialogs.h"

class QWidget;

class CEthernetDialogService : public CEthernetDialogs {
public:
    explicit CEthernetDialogService(QWidget* parent) : m_parent(parent) {}

    std::optional<CPlcLinkConfig> EditConfiguration(const CPlcLinkConfig& config,
                                                    const CPlcLinkSettings& settings) override;
    std::unique_ptr<CPlcMonitorWindow> CreateMonitor(CEthernetCommAgent& agent) override;

private:
    QWidget* m_parent;
};
