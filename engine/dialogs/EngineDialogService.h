#pragma once

// The engine's dialogs as the workbench offers them: the pick dialogs behind
// the engine's selection operations, the property editor behind the model
// objects' DoConfigure, the instrument configuration dialogs, the device
// settings dialog, the reactors' reaction dialog and the Henry set dialog.
// The workbench installs one for the program's lifetime
// (CSimuEngineDialogs::Install); every dialog opens modally over the parent.

#include "engine/core/SimuEngineDialogs.h"

class QWidget;

class CEngineDialogService : public CSimuEngineDialogs {
public:
    explicit CEngineDialogService(QWidget* parent) : m_parent(parent) {}

    std::optional<DWORD> SelectDataItem(DataItemPickMode mode, bool compositionOnly,
                                        std::vector<CBaseSimuObject*> objects) override;
    std::optional<SimuTagChoice> BrowseTag(std::vector<CBaseSimuObject*> objects) override;
    void EditProperties(CBaseSimuObject& object, CSimuMixPhaseMaterialHolder* contents) override;
    void ConfigureIndicator(CSimuIndicator& indicator) override;
    std::optional<std::vector<std::unique_ptr<CSimuReaction>>> EditReactions(
        const std::vector<CSimuReaction*>& reactions) override;
    std::optional<SectionHenryMap> EditHenrySet(const SectionHenryMap& henry) override;

protected:
    std::optional<CSimuDeviceSettings> ShowDeviceSettings(CSimuConnDevice& device,
                                                          const CSimuDeviceSettings& settings) override;

private:
    QWidget* m_parent;
};
