#pragma once

// The dialogs model objects open: the data item selection dialog and the
// device browser behind the engine's pick operations, the property editor
// behind the objects' DoConfigure, the instrument dialogs, and the device
// settings dialog, the reactors' reaction dialog and the Henry set dialog
// behind the devices' DoParameterConfigure. The engine configuration
// dialogs install an implementation; while none is installed nothing is
// picked and nothing is edited.

#include "engine/core/ConnPointPositionSet.h"
#include "engine/core/DeviceSettings.h"
#include "engine/thermo/CoefficientRecords.h"
#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"

#include <memory>
#include <optional>
#include <vector>

class CBaseSimuObject;
class CSimuConnDevice;
class CSimuIndicator;
class CSimuMixPhaseMaterialHolder;
class CSimuReaction;

enum class DataItemPickMode : int {
    AnyItem = 0,          // any data item
    InstrumentSource = 1, // the source of an instrument
};

// What the device browser answers on OK.
struct SimuTagChoice {
    // -1 for a top-level object, else the ID of the object the choice belongs to.
    LONG parentId = -1;
    // The object ID (top level) or the position among the parent's children;
    // -1 when nothing was chosen.
    LONG chosen = -1;
};

class CSimuEngineDialogs {
public:
    virtual ~CSimuEngineDialogs() = default;

    // The chosen property ID, or nothing when the dialog was cancelled or
    // closed without a choice. compositionOnly is honoured for instrument
    // sources only.
    virtual std::optional<DWORD> SelectDataItem(DataItemPickMode mode, bool compositionOnly,
                                                std::vector<CBaseSimuObject*> objects) = 0;
    // Nothing when the browser was cancelled.
    virtual std::optional<SimuTagChoice> BrowseTag(std::vector<CBaseSimuObject*> objects) = 0;
    // The modal property editor of one object, with its contents when it has
    // any.
    virtual void EditProperties(CBaseSimuObject& object, CSimuMixPhaseMaterialHolder* contents) = 0;
    // The modal instrument configuration dialog (target, tag, unit, range,
    // fault type; material and phase for a composition instrument).
    virtual void ConfigureIndicator(CSimuIndicator& indicator) = 0;
    // The device settings dialog "综合设置" with the pages the settings
    // raise, each editing its data in a copy. On OK (or a cancel after 应用
    // stored: what was applied) the settings take the data of their raised
    // pages (nothing else: a device reads back only what it gave) and the
    // old-coefficient maps are filled; true. On Cancel with nothing applied
    // nothing changes; false. Position names that break the
    // settings' role rule are never taken: the page refuses them, and a
    // dialog that hands them back changes nothing (false).
    bool EditDeviceSettings(CSimuConnDevice& device, CSimuDeviceSettings& settings);
    // Its connection-point page alone: the device's point labels, each
    // chosen among the names. The edited labels on OK, nothing when
    // cancelled.
    std::optional<ConnPointPositionSet> EditConnPointLabels(CSimuConnDevice& device, const ConnPointPositionSet& labels,
                                                            const std::vector<CString>& names);
    // The reaction parameter dialog over a reactor's own reactions, in list
    // order. On OK the reactor's new list: for every row, in row order, a
    // copy of its reaction (one of the reactor's, or a built-in reaction the
    // user added) with the row's parameters; the reactions given and the
    // built-in ones are never changed. Nothing when cancelled (and while the
    // dialogs offer no such dialog).
    virtual std::optional<std::vector<std::unique_ptr<CSimuReaction>>> EditReactions(
        const std::vector<CSimuReaction*>& reactions);
    // "亨利系数设置" over a copy of a device's Henry set (solute -> solvent
    // -> coefficients). The edited set on OK; nothing when cancelled (and
    // while the dialogs offer no such dialog).
    virtual std::optional<SectionHenryMap> EditHenrySet(const SectionHenryMap& henry);

    // The installed dialogs, or null; the user interface installs them once.
    static void Install(CSimuEngineDialogs* dialogs);
    static CSimuEngineDialogs* Installed();

protected:
    // Shows the settings dialog over a copy of the settings: the copy as
    // its pages left it on OK, nothing on Cancel. A page the dialog does not
    // have shows no tab and leaves its data as given. The base shows nothing.
    virtual std::optional<CSimuDeviceSettings> ShowDeviceSettings(CSimuConnDevice& device,
                                                                  const CSimuDeviceSettings& settings);
};

// The installed dialogs' EditDeviceSettings; false while none is installed.
bool OpenDeviceSettings(CSimuConnDevice& device, CSimuDeviceSettings& settings);
// The installed dialogs' EditHenrySet; nothing while none is installed.
std::optional<SectionHenryMap> OpenHenrySet(const SectionHenryMap& henry);
