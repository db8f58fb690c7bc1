/*
 * Mixes component properties in two layers: functions on a composition weight each component by
 * its fraction, and the functions on a phase list weight each phase's result by the phase's
 * fraction. Density does not follow that pattern, since it is the mass over a volume whose rule
 * depends on which phases are present. Fractions are used as given and not normalized here. A null
 * composition contributes 0, but a phase list must not be null.
 */
#include "engine/thermo/MixtureProperties.h"

#include <vector>


namespace {

// Sum over the entries of x times the component's property.
template <typename Property>
double SumWeighted(const MaterialSet* set, Property property)
{
    // The sum is not divided by the total of the fractions. Weights 0.5 and 0.5 on properties 18
    // and 32 give 25, whereas amounts 1 and 1 would give 50. A null or empty set gives 0.
    double sum = 0.0;
    if (set != nullptr) {
        for (const auto& [material, fraction] : *set) {
            sum += fraction * property(material);
        }
    }
    return sum;
}

double PhaseEnthalpy(const MaterialSet* set, double t, int phase)
{
    return SumWeighted(set, [t, phase](CSimuMaterial* m) { return m->GetEnthalpy(t, kStandardPressure, phase); });
}

} // namespace

double GetMaterialSetMolecularWeight(const MaterialSet* set)
{
    return SumWeighted(set, [](CSimuMaterial* m) { return m->GetMolecularWeight(); });
}

double GetMixPMaterialSetMolecularWeight(const MixPMaterialSet* list)
{
    double sum = 0.0;
    for (const PhaseMaterialSet& entry : *list) {
        sum += entry.fraction * GetMaterialSetMolecularWeight(entry.composition);
    }
    return sum;
}

double GetMaterialSetDensity(const MaterialSet* set, MaterialPhaseState phase, double t, double p)
{
    if (set == nullptr) {
        return 0.0;
    }
    // Volumes are added, not densities: mass shares of 0.5 kg at 1000 and 0.5 kg at 500 kg/m3 take
    // 0.0005 + 0.001 m3, which gives about 667 and not 750.
    double mass = 0.0;
    double volume = 0.0;
    for (const auto& [material, fraction] : *set) {
        const double massShare = material->GetMolecularWeight() * fraction / 1000.0;
        // An entry without mass is passed over before its density is asked for, so a density of 0
        // cannot turn the volume into 0 / 0.
        if (massShare == 0.0) {
            continue;
        }
        mass += massShare;
        // A component of density 0 makes the volume infinite and the density 0.
        volume += massShare / material->GetDensity(t, p, phase);
    }
    return volume == 0.0 ? 0.0 : mass / volume;
}

namespace {

// A phase entry that counts in a mixed density: its mass (kg per mole of
// mixture) and its own density.
struct CountedPhase {
    MaterialPhaseState phase;
    double fraction;
    double mass;
    double density;
};

// Phases without a positive density, such as those with a null or empty composition, are dropped,
// so the result can be shorter than the list. The molecular weight is divided by 1000 to get kg
// from g.
std::vector<CountedPhase> CountPhases(const MixPMaterialSet& list, double t, double p)
{
    std::vector<CountedPhase> counted;
    for (const PhaseMaterialSet& entry : list) {
        const auto phase = static_cast<MaterialPhaseState>(entry.phase);
        const double density = GetMaterialSetDensity(entry.composition, phase, t, p);
        if (density > 0.0) {
            const double mass = entry.fraction * GetMaterialSetMolecularWeight(entry.composition) / 1000.0;
            counted.push_back({phase, entry.fraction, mass, density});
        }
    }
    return counted;
}

// Two phases: with liquid and gas, mode 1 takes the liquid volume alone;
// gas with solid takes the gas volume, liquid with solid the liquid volume.
double TwoPhaseVolume(const std::vector<CountedPhase>& counted, int mode)
{
    // Indexed by the phase number 0 to 2, hence the IsSinglePhase test before each access.
    double volumes[3] = {0.0, 0.0, 0.0};
    bool present[3] = {false, false, false};
    double total = 0.0;
    for (const CountedPhase& c : counted) {
        total += c.mass / c.density;
        if (IsSinglePhase(c.phase)) {
            volumes[c.phase] += c.mass / c.density;
            present[c.phase] = true;
        }
    }
    // The list had two entries, but one may have been dropped while counting; the volume of what
    // remains is then used whole.
    if (counted.size() != 2) {
        return total;
    }
    const bool liquid = present[MATERIAL_PHASE_LIQUID];
    const bool gas = present[MATERIAL_PHASE_GAS];
    const bool solid = present[MATERIAL_PHASE_SOLID];
    // The caller's mass still includes both phases. With 0.018 kg of liquid at 1000 and 0.002 kg
    // of gas at 1 kg/m3, mode 1 gives 0.020 / 0.000018, about 1111, and any other mode 0.020 /
    // 0.002018, about 9.9.
    if (liquid && gas) {
        return mode == 1 ? volumes[MATERIAL_PHASE_LIQUID] : total;
    }
    // The solid's volume is left out here and in the liquid case below, yet its mass still counts,
    // so suspended solid raises the density.
    if (gas && solid) {
        return volumes[MATERIAL_PHASE_GAS];
    }
    if (liquid && solid) {
        return volumes[MATERIAL_PHASE_LIQUID];
    }
    return total;
}

// Three phases: the gas takes its ideal-gas volume (none at P = 0).
double ThreePhaseVolume(const std::vector<CountedPhase>& counted, double t, double p)
{
    double volume = 0.0;
    for (const CountedPhase& c : counted) {
        if (c.phase != MATERIAL_PHASE_GAS) {
            volume += c.mass / c.density;
        } else if (p != 0.0) {
            // n R T / P with the phase fraction as moles per mole of mixture and T in kelvin. A
            // fraction of 0.5 at 25 degrees and 101325 Pa takes about 0.0122 m3. The gas's own
            // density only decided whether the phase was counted.
            volume += c.fraction * 8.314 * (t + 273.15) / p;
        }
    }
    return volume;
}

} // namespace

double GetMixPMaterialSetDensity(const MixPMaterialSet* list, int mode, double t, double p)
{
    // A single phase is answered directly, so neither its fraction nor the mode plays a part.
    if (list->size() == 1) {
        const PhaseMaterialSet& entry = list->front();
        return GetMaterialSetDensity(entry.composition, static_cast<MaterialPhaseState>(entry.phase), t, p);
    }
    if (list->size() != 2 && list->size() != 3) {
        return 0.0;
    }
    const std::vector<CountedPhase> counted = CountPhases(*list, t, p);
    double mass = 0.0;
    for (const CountedPhase& c : counted) {
        mass += c.mass;
    }
    // The rule is chosen by the length of the list, not by the number of counted phases: three
    // entries of which one was dropped still use the ideal-gas volume.
    const double volume = list->size() == 2 ? TwoPhaseVolume(counted, mode) : ThreePhaseVolume(counted, t, p);
    return volume > 0.0 ? mass / volume : 0.0;
}

double GetMaterialSetCp(const MaterialSet* set, MaterialPhaseState phase, double t)
{
    return SumWeighted(set, [t, phase](CSimuMaterial* m) { return m->GetCp(t, phase); });
}

double CalMixCp(MaterialSet set, MaterialPhaseState phase, double t)
{
    return GetMaterialSetCp(&set, phase, t);
}

double GetMixPMaterialSetCp(double t, const MixPMaterialSet* list)
{
    double sum = 0.0;
    for (const PhaseMaterialSet& entry : *list) {
        // The phase number goes to the components unchecked, whereas the enthalpy sum gives 0 for
        // an entry in a mixed state.
        sum += entry.fraction * GetMaterialSetCp(entry.composition, static_cast<MaterialPhaseState>(entry.phase), t);
    }
    return sum;
}

double GetMaterialSetEquilP(const MaterialSet* set, double t)
{
    return SumWeighted(set, [t](CSimuMaterial* m) { return m->GetActivity(t) * m->GetEquilP(t); });
}

double GetMaterialSetLiquidEnthalpy(const MaterialSet* set, double t)
{
    return PhaseEnthalpy(set, t, MATERIAL_PHASE_LIQUID);
}

double GetMaterialSetGasEnthalpy(const MaterialSet* set, double t)
{
    return PhaseEnthalpy(set, t, MATERIAL_PHASE_GAS);
}

double GetMaterialSetSolidEnthalpy(const MaterialSet* set, double t)
{
    return PhaseEnthalpy(set, t, MATERIAL_PHASE_SOLID);
}

double GetPhaseEnthalpy(double t, MaterialPhaseState phase, const MaterialSet* set)
{
    // Without this test a mixed state would be passed on to the components as if it were a phase
    // of its own.
    return IsSinglePhase(phase) ? PhaseEnthalpy(set, t, phase) : 0.0;
}

double GetMixPMaterialSetEnthalpy(double t, const MixPMaterialSet* list)
{
    double sum = 0.0;
    for (const PhaseMaterialSet& entry : *list) {
        sum += entry.fraction * GetPhaseEnthalpy(t, static_cast<MaterialPhaseState>(entry.phase), entry.composition);
    }
    return sum;
}

CString GetPhaseName(MaterialPhaseState phase)
{
    switch (phase) {
    case MATERIAL_PHASE_LIQUID:
        return "液相";
    case MATERIAL_PHASE_GAS:
        return "气相";
    case MATERIAL_PHASE_SOLID:
        return "固相";
    default:
        return CString();
    }
}
