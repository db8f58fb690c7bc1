#include "engine/core/SimuEngineDialogs.h"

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

std::optional<ConnPointPositionSet> CSimuEngineDialogs::EditConnPointLabels(CSimuConnDevice&,
                                                                            const ConnPointPositionSet&,
                                                                            const std::vector<CString>&)
{
    return std::nullopt;
}
