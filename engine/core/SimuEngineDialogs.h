#pragma once

// The dialogs model objects open: the data item selection dialog and the
// device browser behind the engine's pick operations, and the property
// editor behind the objects' DoConfigure. The engine configuration dialogs
// install an implementation; while none is installed nothing is picked and
// nothing is edited.

#include "engine/core/ConnPointPositionSet.h"
#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"

#include <optional>
#include <vector>

class CBaseSimuObject;
class CSimuConnDevice;
class CSimuIndicator;
class CSimuMixPhaseMaterialHolder;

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
    // The connection-point page of the equipment settings dialog: the
    // device's point labels, each chosen among the names. The edited labels
    // on OK, nothing when cancelled (and while the dialogs offer no such
    // page).
    virtual std::optional<ConnPointPositionSet> EditConnPointLabels(CSimuConnDevice& device,
                                                                    const ConnPointPositionSet& labels,
                                                                    const std::vector<CString>& names);

    // The installed dialogs, or null; the user interface installs them once.
    static void Install(CSimuEngineDialogs* dialogs);
    static CSimuEngineDialogs* Installed();
};
