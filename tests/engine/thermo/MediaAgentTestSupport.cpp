/*
 * Gives agents and streams known contents and turns what they hold or carry into moles per
 * material ID, so that a test can balance them. Fill brings one stream into an agent by a single
 * balance step. Held and Carried share one summing routine, so their results can be combined by
 * Accumulate and compared by ExpectSameMoles. The fixture owns the streams, and the raw pointers
 * handed out last as long as it does.
 */
#include "tests/engine/thermo/MediaAgentTestSupport.h"

#include "engine/thermo/MixtureProperties.h"

#include <algorithm>
#include <cmath>
#include <set>

CSimuStream* MediaAgentTest::Stream(double flow, double T, const std::vector<PhasePart>& parts)
{
    auto stream = std::make_unique<CSimuStream>(DWORD(100 + m_streams.size()));
    for (const PhasePart& part : parts)
        stream->SetPhaseMaterialSet(&part.composition, part.fraction, part.phase);
    stream->NormalizeMixPMaterialSet();
    stream->SetMoleFlow(flow);
    stream->SetTemperature(T);
    m_streams.push_back(std::move(stream));
    return m_streams.back().get();
}

void MediaAgentTest::Fill(CSimuMediaAgent& agent, const MaterialSet& liquid, double liquidMoles,
                          const MaterialSet& gas, double gasMoles, double T)
{
    std::vector<PhasePart> parts;
    // The stream flows at total mol/s for a step of 1 s, so it brings the moles asked for. With 3
    // liquid and 1 gas the phase fractions are 0.75 and 0.25; with both zero neither division
    // runs.
    const double total = liquidMoles + gasMoles;
    if (liquidMoles > 0)
        parts.push_back({MATERIAL_PHASE_LIQUID, liquidMoles / total, liquid});
    if (gasMoles > 0)
        parts.push_back({MATERIAL_PHASE_GAS, gasMoles / total, gas});
    agent.ClearIOStream();
    agent.AddInStream(Stream(total, T, parts));
    agent.SetDynamicCompensate_OnOff(false);
    // The qualified call runs the base class's step even when the agent is of a derived class.
    agent.CSimuMediaAgent::DoMassHeatTransferBalance(MATERIAL_PHASE_LIQUID_GAS_SOLID, 1.0);
    agent.ClearIOStream();
}

namespace {

void AddPhases(ComponentMoles& moles, const MixPMaterialSet& phases, double amount)
{
    for (const PhaseMaterialSet& entry : phases) {
        if (!entry.composition)
            continue;
        // Moles add up by ID, so a material present in two phases ends in one sum.
        for (const auto& [material, fraction] : *entry.composition)
            moles[material->GetID()] += entry.fraction * amount * fraction;
    }
}

} // namespace

ComponentMoles MediaAgentTest::Held(CSimuMediaAgent& agent)
{
    ComponentMoles moles;
    AddPhases(moles, *agent.GetPhaseList(), agent.GetTotalMole());
    return moles;
}

double MediaAgentTest::HeldHeat(CSimuMediaAgent& agent)
{
    return GetMixPMaterialSetEnthalpy(agent.Temperature(), agent.GetPhaseList()) * agent.GetTotalMole();
}

ComponentMoles MediaAgentTest::Carried(CSimuStream& stream, double dt)
{
    ComponentMoles moles;
    AddPhases(moles, *stream.GetPhaseList(), stream.MoleFlow() * dt);
    return moles;
}

void MediaAgentTest::Accumulate(ComponentMoles& a, const ComponentMoles& b, double sign)
{
    for (const auto& [id, moles] : b)
        a[id] += sign * moles;
}

void MediaAgentTest::ExpectSameMoles(const ComponentMoles& expected, const ComponentMoles& actual)
{
    // The union of both ID sets, so that a component found on one side only is compared with zero.
    std::set<UINT> ids;
    for (const auto& entry : expected)
        ids.insert(entry.first);
    for (const auto& entry : actual)
        ids.insert(entry.first);
    for (UINT id : ids) {
        const double e = expected.count(id) ? expected.at(id) : 0.0;
        const double a = actual.count(id) ? actual.at(id) : 0.0;
        // The tolerance is relative above 1 mol and absolute below it: an expected 500 mol may be
        // off by 5e-7.
        EXPECT_NEAR(a, e, 1e-9 * std::max(1.0, std::abs(e))) << "material " << id;
    }
}
