/*
 * Puts a tower's computed outflow on a stream line and passes it to the line's streams. Each
 * function first offers the moles to the line, then sets mass flow, temperature and, when
 * something is sent, phase and composition. Handing the result to the child objects comes last, so
 * that they receive the finished state.
 */
#include "engine/models/columns/DrivenLine.h"

#include "engine/core/SimuStreamLine.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"

namespace {


} // namespace

void DriveLine(CSimuStreamLine& line, double temperature, const MaterialSet& liquid, double liquidMoles,
               const MaterialSet& gas, double gasMoles)
{
    const double moles = liquidMoles + gasMoles;
    MaterialSet liquidCopy = liquid;
    MaterialSet gasCopy = gas;
    MixPMaterialSet contents;
    // A phase is listed only when it has moles, so the division by the total never happens when
    // both amounts are 0.
    if (liquidMoles > 0.0)
        contents.push_back({MATERIAL_PHASE_LIQUID, &liquidCopy, liquidMoles / moles});
    if (gasMoles > 0.0 && !gas.empty())
        contents.push_back({MATERIAL_PHASE_GAS, &gasCopy, gasMoles / moles});
    // The division by 1000 turns grams into kilograms: 100 moles at 18 g/mol give 1.8.
    const double mass =
        (GetMaterialSetMolecularWeight(&liquid) * liquidMoles + GetMaterialSetMolecularWeight(&gas) * gasMoles) / 1000.0;
    line.SetMassFlow(line.CarryDrivenMoleFlow(moles) > 0.0 ? mass : 0.0);
    line.SetTemperature(temperature);
    line.SetPhaseState(MATERIAL_PHASE_LIQUID_GAS);
    line.CopyMixPMaterialSet(&contents);
    line.SetResultToChildObjects();
}

void DriveGasLine(CSimuStreamLine& line, double temperature, const MaterialSet& gas, double moles)
{
    const double carried = line.CarryDrivenMoleFlow(moles);
    // The mass follows the flow the line reports as carried, so it falls to 0 along with it.
    line.SetMassFlow(GetMaterialSetMolecularWeight(&gas) * carried / 1000.0);
    line.SetTemperature(temperature);
    line.SetPhaseState(MATERIAL_PHASE_GAS);
    line.SetPhaseMaterialSet(&gas, 1.0, MATERIAL_PHASE_GAS);
    line.SetResultToChildObjects();
}

void DriveLineEmpty(CSimuStreamLine& line, double temperature)
{
    // Phase state and composition are not touched here and stay as last set.
    line.CarryDrivenMoleFlow(0.0);
    line.SetMassFlow(0.0);
    line.SetTemperature(temperature);
    line.SetResultToChildObjects();
}
