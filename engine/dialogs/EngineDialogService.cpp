/*
 * Opens each dialog as a local object over the stored parent and turns its outcome into a return
 * value. Where a result is expected, an empty optional means the user did not confirm, so callers
 * can keep what they have. EditProperties and ConfigureIndicator return nothing: their dialogs are
 * handed the object itself.
 */
#include "engine/dialogs/EngineDialogService.h"

#include "engine/core/BaseSimuObject.h"
#include "engine/core/SimuIndicatorOfMaterial.h"
#include "engine/dialogs/InstrumentIndicatorConfgDlg.h"
#include "engine/dialogs/InstrumentMaterialIndicatorConfgDlg.h"
#include "engine/dialogs/SimuDataItemSelectDlg.h"
#include "engine/dialogs/SimuDeviceSettingDlg.h"
#include "engine/dialogs/SimuHenryRegressionConfgDlg.h"
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"
#include "engine/dialogs/SimuReactorParaConfigDlg.h"
#include "engine/dialogs/SimuTagBrowseDlg.h"
#include "engine/thermo/SimuReaction.h"
#include "platform/afx/PromptService.h"

#include <algorithm>
#include <utility>

std::optional<DWORD> CEngineDialogService::SelectDataItem(DataItemPickMode mode, bool compositionOnly,
                                                          std::vector<CBaseSimuObject*> objects)
{
    CSimuDataItemSelectDlg dialog(static_cast<int>(mode), m_parent);
    dialog.SetObjects(std::move(objects));
    dialog.SetCompositionOnly(compositionOnly);
    // OK without a choice counts as a cancel, so kNoChoice is not passed on as if it were an ID.
    if (dialog.DoModal() != IDOK || dialog.GetChosenPropertyID() == CSimuDataItemSelectDlg::kNoChoice)
        return std::nullopt;
    return dialog.GetChosenPropertyID();
}

std::optional<SimuTagChoice> CEngineDialogService::BrowseTag(std::vector<CBaseSimuObject*> objects)
{
    CSimuTagBrowseDlg dialog(m_parent);
    dialog.SetObjects(std::move(objects));
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    SimuTagChoice choice;
    CBaseSimuObject* parent = dialog.GetChosenParent();
    // Without a parent the chosen object is named by its own ID, and parentId keeps its default.
    if (!parent) {
        choice.chosen = dialog.GetChosenID();
        return choice;
    }
    // A part of a composite device is named by its place among the parts.
    const std::vector<CBaseSimuObject*>& parts = parent->GetChildSimuObjectSet();
    const auto found = std::find(parts.begin(), parts.end(), dialog.GetChosenObject());
    choice.parentId = dialog.GetChosenParentID();
    // The place counts from zero, so the third part gives 2; -1 tells the caller that the object
    // is not among the parent's parts.
    choice.chosen = found == parts.end() ? -1 : static_cast<LONG>(found - parts.begin());
    return choice;
}

void CEngineDialogService::EditProperties(CBaseSimuObject& object, CSimuMixPhaseMaterialHolder* contents)
{
    CSimuObjectPropertyConfgDlg dialog(object, contents, nullptr, m_parent);
    dialog.DoModal();
}

void CEngineDialogService::ConfigureIndicator(CSimuIndicator& indicator)
{
    // The material kind has to be tested for first, since the general dialog below takes whatever
    // indicator is left.
    if (auto* composition = dynamic_cast<CSimuIndicatorOfMaterial*>(&indicator)) {
        CInstrumentMaterialIndicatorConfgDlg dialog(m_parent);
        dialog.SetIndicator(composition);
        dialog.DoModal();
        return;
    }
    CInstrumentIndicatorConfgDlg dialog(m_parent);
    dialog.SetIndicator(&indicator);
    dialog.DoModal();
}

std::optional<CSimuDeviceSettings> CEngineDialogService::ShowDeviceSettings(CSimuConnDevice&,
                                                                            const CSimuDeviceSettings& settings)
{
    CSimuDeviceSettingDlg dialog(settings, m_parent);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    // The caller's settings are const and stay as they were; the edited ones are moved out because
    // the dialog ends with this call.
    return std::move(dialog.Settings());
}

std::optional<std::vector<std::unique_ptr<CSimuReaction>>> CEngineDialogService::EditReactions(
    const std::vector<CSimuReaction*>& reactions)
{
    CSimuReactorParaConfigDlg dialog(reactions, m_parent);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    // The result owns its reactions through unique_ptr, unlike the bare pointers that came in.
    return dialog.TakeReactions();
}

std::optional<SectionHenryMap> CEngineDialogService::EditHenrySet(const SectionHenryMap& henry)
{
    CSimuHenryRegressionConfgDlg dialog(m_parent);
    // The set must be handed over before DoModal, so that the dialog opens on it.
    dialog.SetHenrySet(henry);
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.GetHenrySet();
}
