/*
 * Connects the link's dialog interface to the Qt windows: an accepted configuration is returned as
 * a copy, made before the local dialog is destroyed, and a cancelled one as an empty optional.
 */
#include "plclink/ui/EthernetDialogService.h"

#include "plclink/ui/IECommConfigDlg.h"
#include "plclink/ui/IECommMonitorDlg.h"

std::optional<CPlcLinkConfig> CEthernetDialogService::EditConfiguration(const CPlcLinkConfig& config,
                                                                        const CPlcLinkSettings& settings)
{
    CIECommConfigDlg dialog(config, settings, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetConfig();
}

std::unique_ptr<CPlcMonitorWindow> CEthernetDialogService::CreateMonitor(CEthernetCommAgent& agent)
{
    return std::make_unique<CIECommMonitorDlg>(agent);
}
