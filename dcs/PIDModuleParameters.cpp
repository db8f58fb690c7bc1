/*
 * Resets a record's live values from a default-constructed one, so the struct's initialisers
 * define them.
 */
#include "dcs/PIDModuleParameters.h"

void ShowUnbound(PIDModuleParameters& record)
{
    const PIDModuleParameters unbound;
    record.SP = unbound.SP;
    record.PV = unbound.PV;
    record.OP = unbound.OP;
    record.Mode = unbound.Mode;
    record.SettingsChanged = unbound.SettingsChanged;
}
