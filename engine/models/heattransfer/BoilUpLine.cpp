/*
 * Hands a reboiler's vapour to its outgoing line, with the mass flow derived from the moles the
 * line actually carries.
 */
#include "engine/models/heattransfer/BoilUpLine.h"

#include "engine/core/SimuStreamLine.h"
#include "engine/thermo/MixtureProperties.h"

void WriteBoilUpToLine(CSimuStreamLine& line, double moleFlow, double temperature, double pressure,
                       MaterialSet* vapour)
{
    const double carried = line.CarryDrivenMoleFlow(moleFlow);
    // Dividing by 1000 turns grams into kilograms: 10 mol/s at 18 g/mol give 0.18 kg/s.
    line.SetMassFlow(vapour ? GetMaterialSetMolecularWeight(vapour) * carried / 1000.0 : 0.0);
    line.SetTemperature(temperature);
    line.SetPressure(pressure);
    line.SetPhaseState(MATERIAL_PHASE_GAS);
    if (vapour)
        line.SetMaterialSet(vapour);
    line.SetResultToChildObjects();
}
