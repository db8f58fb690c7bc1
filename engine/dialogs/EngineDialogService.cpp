#include "engine/dialogs/EngineDialogService.h"

std::optional<DWORD> CEngineDialogService::SelectDataItem(DataItemPickMode, bool, std::vector<CBaseSimuObject*>)
{
    return std::nullopt;
}

std::optional<SimuTagChoice> CEngineDialogService::BrowseTag(std::vector<CBaseSimuObject*>)
{
    return std::nullopt;
}

void CEngineDialogService::EditProperties(CBaseSimuObject&, CSimuMixPhaseMaterialHolder*) {}

void CEngineDialogService::ConfigureIndicator(CSimuIndicator&) {}
