/*
 * Passes edit requests from model objects to the one installed dialogs object, which is held but
 * not owned here. Device settings follow a fixed path: ShowDeviceSettings returns an edited copy,
 * EditDeviceSettings checks it, and only then is it merged into the caller's settings. Editing
 * point labels reuses that path with a single page raised. The base implementations return
 * nothing, which callers cannot tell from a cancelled dialog.
 */
#include "engine/core/SimuEngineDialogs.h"

#include "engine/thermo/SimuReaction.h"

#include <utility>

namespace {

CSimuEngineDialogs* g_dialogs = nullptr;

} // namespace

void CSimuEngineDialogs::Install(CSimuEngineDialogs* dialogs)
{
    g_dialogs = dialogs;
}

CSimuEngineDialogs* CSimuEngineDialogs::Installed()
{
    return g_dialogs;
}

bool CSimuEngineDialogs::EditDeviceSettings(CSimuConnDevice& device, CSimuDeviceSettings& settings)
{
    const std::optional<CSimuDeviceSettings> edited = ShowDeviceSettings(device, settings);
    if (!edited)
        return false;
    // The rule comes from the caller's settings, not from the edited copy, so a dialog cannot
    // change what it is checked against. A non-empty refusal text rejects the whole edit, and
    // testing it before the merge leaves the settings untouched.
    if (settings.m_bConnPointPosition && !settings.connPointRoles.Refusal(edited->connPointPositions).IsEmpty())
        return false;
    settings.TakeEditedPages(*edited);
    return true;
}

std::optional<ConnPointPositionSet> CSimuEngineDialogs::EditConnPointLabels(CSimuConnDevice& device,
                                                                            const ConnPointPositionSet& labels,
                                                                            const std::vector<CString>& names)
{
    CSimuDeviceSettings settings;
    settings.m_bConnPointPosition = true;
    settings.connPointPositions = labels;
    settings.connPointPositionNames = names;
    if (!EditDeviceSettings(device, settings))
        return std::nullopt;
    // The explicit move is needed because a member of a local object is not moved implicitly on
    // return.
    return std::move(settings.connPointPositions);
}

std::optional<CSimuDeviceSettings> CSimuEngineDialogs::ShowDeviceSettings(CSimuConnDevice&,
                                                                          const CSimuDeviceSettings&)
{
    return std::nullopt;
}

std::optional<std::vector<std::unique_ptr<CSimuReaction>>> CSimuEngineDialogs::EditReactions(
    const std::vector<CSimuReaction*>&)
{
    return std::nullopt;
}

std::optional<SectionHenryMap> CSimuEngineDialogs::EditHenrySet(const SectionHenryMap&)
{
    return std::nullopt;
}

bool OpenDeviceSettings(CSimuConnDevice& device, CSimuDeviceSettings& settings)
{
    CSimuEngineDialogs* dialogs = CSimuEngineDialogs::Installed();
    return dialogs && dialogs->EditDeviceSettings(device, settings);
}

std::optional<SectionHenryMap> OpenHenrySet(const SectionHenryMap& henry)
{
    CSimuEngineDialogs* dialogs = CSimuEngineDialogs::Installed();
    return dialogs ? dialogs->EditHenrySet(henry) : std::nullopt;
}
