/*
 * Keeps one handler pointer for the whole program, null until one is set.
 */
#include "engine/thermo/ThermoDialogService.h"

namespace {
CThermoDialogHandler* g_handler = nullptr;
}

void SetThermoDialogHandler(CThermoDialogHandler* handler)
{
    g_handler = handler;
}

CThermoDialogHandler* GetThermoDialogHandler()
{
    return g_handler;
}
