/*
 * Compares a stream before and after a device's step and later repeats the same phase changes on
 * whatever the first stream then holds. The constructor reads both streams once, so it has to run
 * after the step and before either changes; it keeps for each component a table of the phases it
 * moved between. HandOn reads the inlet afresh and writes the outlet through that table, or copies
 * the contents where the step changed nothing. Both streams are held by reference and must outlive
 * the object.
 */
#include "engine/core/PassedContents.h"

#include "engine/core/SimuStream.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"

#include <algorithm>

namespace {

// PhaseShares indexes by the phase's own value and HandOn turns the index back into a phase here,
// so each entry must stand at the position of its value.
constexpr MaterialPhaseState kPassedPhases[] = {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS, MATERIAL_PHASE_SOLID};

// Each component's share of the whole in each phase, by material ID (by
// address, the sums over it would round differently from run to run).
std::map<CSimuMaterial*, std::array<double, 3>, CMaterialSortFunctor> PhaseShares(const MixPMaterialSet& phases)
{
    std::map<CSimuMaterial*, std::array<double, 3>, CMaterialSortFunctor> shares;
    for (const PhaseMaterialSet& phase : phases) {
        if (!phase.composition || phase.phase < 0 || phase.phase >= 3)
            continue;
        for (const auto& [material, fraction] : *phase.composition)
            shares[material][static_cast<std::size_t>(phase.phase)] += phase.fraction * fraction;
    }
    return shares;
}

// Exact and in list order, with no tolerance; a phase without a composition on either side counts
// as different.
bool SameContents(const MixPMaterialSet& a, const MixPMaterialSet& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const PhaseMaterialSet& x, const PhaseMaterialSet& y) {
        return x.phase == y.phase && x.fraction == y.fraction && x.composition && y.composition &&
               *x.composition == *y.composition;
    });
}

} // namespace

CPassedContents::CPassedContents(CSimuStream& inlet, CSimuStream& outlet) : m_inlet(inlet), m_outlet(outlet)
{
    if (SameContents(*inlet.GetPhaseList(), *outlet.GetPhaseList()))
        return;
    m_unchanged = false;
    const auto in = PhaseShares(*inlet.GetPhaseList());
    const auto out = PhaseShares(*outlet.GetPhaseList());
    for (const auto& [material, came] : in) {
        const auto found = out.find(material);
        const std::array<double, kPhases> left = found == out.end() ? std::array<double, kPhases>{} : found->second;
        // What each phase lost goes to the phases that gained, as they
        // gained.
        std::array<double, kPhases> gained{};
        double gains = 0.0;
        for (std::size_t p = 0; p < kPhases; ++p) {
            gained[p] = std::max(0.0, left[p] - came[p]);
            gains += gained[p];
        }
        PhaseMoves& moves = m_moves[material];
        for (std::size_t q = 0; q < kPhases; ++q) {
            if (!(came[q] > 0.0)) {
                // Should it reach the device so later, it stays so.
                moves[q][q] = 1.0;
                continue;
            }
            const double kept = std::min(came[q], left[q]);
            moves[q][q] = kept / came[q];
            // What left the phase is split by the gains: with gas 0.4 and liquid 0.1 coming in,
            // gas 0.3 and liquid 0.2 leaving, the gas row becomes 0.75 gas and 0.25 liquid.
            // Without the test on gains, a component that only shrank would divide by zero.
            if (gains > 0.0)
                for (std::size_t p = 0; p < kPhases; ++p)
                    moves[q][p] += (came[q] - kept) / came[q] * gained[p] / gains;
        }
    }
}

void CPassedContents::HandOn() const
{
    if (m_unchanged) {
        m_outlet.SetPhaseState(m_inlet.PhaseState());
        m_outlet.SetMixPhaseMaterialSet(*m_inlet.GetPhaseList());
        return;
    }
    CSimuMixPhaseMaterialHolder made;
    double phases[kPhases] = {0.0, 0.0, 0.0};
    for (const auto& [material, came] : PhaseShares(*m_inlet.GetPhaseList())) {
        const auto moved = m_moves.find(material);
        for (std::size_t q = 0; q < kPhases; ++q) {
            if (!(came[q] > 0.0))
                continue;
            for (std::size_t p = 0; p < kPhases; ++p) {
                // A component the step did not see passes as it came.
                const double share = moved == m_moves.end() ? (p == q ? 1.0 : 0.0) : moved->second[q][p];
                if (!(share > 0.0))
                    continue;
                (*made.GetPhaseComposition(kPassedPhases[p]))[material] += came[q] * share;
                phases[p] += came[q] * share;
            }
        }
    }
    // Dividing by what was actually handed on keeps the phase fractions summing to one even where
    // a row of moves sums to less.
    const double whole = phases[0] + phases[1] + phases[2];
    for (std::size_t p = 0; p < kPhases; ++p)
        if (phases[p] > 0.0) {
            NormalizeMaterialFractions(made.GetPhaseComposition(kPassedPhases[p]));
            made.SetPhaseFraction(kPassedPhases[p], phases[p] / whole);
        }
    m_outlet.SetMixPhaseMaterialSet(*made.GetPhaseList());
}
