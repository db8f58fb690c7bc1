/*
 * Keeps one program-wide pointer to the dialogs, null until Install sets it; the last Install
 * wins.
 */
#include "engine/core/SimuSelectionDialogs.h"

namespace {

CSimuSelectionDialogs* g_dialogs = nullptr;

} // namespace

void CSimuSelectionDialogs::Install(CSimuSelectionDialogs* dialogs)
{
    g_dialogs = dialogs;
}

CSimuSelectionDialogs* CSimuSelectionDialogs::Installed()
{
    return g_dialogs;
}
