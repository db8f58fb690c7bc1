/*
 * Builds and checks the small plants that the equipment tests share. Sources get their contents
 * from a list of entries, and valves and tees are added together with the pipes that join them.
 * The stepping helpers run the engine one tick at a time between an operating and an observing
 * callback, and check the plant's material account after each tick.
 */
#include "tests/engine/models/EquipmentTestSupport.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/PlantMaterialBalance.h"
#include "tests/support/PlantAccountText.h"

#include <gtest/gtest.h>

#include <cmath>

CSimuSource* EquipmentTest::AddSourceOf(double pressure, double temperature, const std::vector<SourceEntry>& entries)
{
    CSimuSource* source = AddSource(pressure, temperature);
    SetContents(*source, entries);
    return source;
}

void EquipmentTest::SetContents(CSimuMixPhaseMaterialHolder& holder, const std::vector<SourceEntry>& entries)
{
    holder.ClearMixPMaterialSet();
    // Indexed by the phase's enum value, so the three phases must have the values 0 to 2.
    double shares[3] = {0.0, 0.0, 0.0};
    // Entries add up, so a material may appear twice in a phase. Liquid water 0.8 with liquid
    // methanol 0.2 gives a liquid share of 1.0.
    for (const SourceEntry& entry : entries) {
        (*holder.GetPhaseComposition(entry.phase))[Material(entry.material)] += entry.fraction;
        shares[entry.phase] += entry.fraction;
    }
    for (MaterialPhaseState phase : {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS, MATERIAL_PHASE_SOLID})
        holder.SetPhaseFraction(phase, shares[phase]);
    // Must come last: until here a phase's composition holds the raw entries, which sum to its
    // share and not to 1.
    holder.NormalizeMixPMaterialSet();
}

void PrintTo(const HeatingSteam& steam, std::ostream* out)
{
    *out << steam.name;
}

void EquipmentTest::SetSteam(CSimuSource& source, const HeatingSteam& steam)
{
    source.SetTemperature(steam.temperature);
    // Wet steam splits the water by moles: a wetness of 0.1 gives 0.9 gas and 0.1 liquid. Dry
    // steam gets no liquid entry at all.
    if (steam.wetness > 0.0)
        SetContents(source, {{MATERIAL_PHASE_GAS, kWaterId, 1.0 - steam.wetness},
                             {MATERIAL_PHASE_LIQUID, kWaterId, steam.wetness}});
    else
        SetContents(source, {{MATERIAL_PHASE_GAS, kWaterId, 1.0}});
}

CSimuValve* EquipmentTest::ThroughValve(CSimuConnPoint* from, CSimuConnPoint* to, double opening)
{
    auto* valve = Add<CSimuValve>(SIMUOBJECT_VALVE);
    valve->SetOpening(opening);
    Pipe(from, In(valve));
    Pipe(Out(valve), to);
    return valve;
}

CSimuTriplet* EquipmentTest::AddTeeBefore(CSimuConnPoint* to, double otherOpening, double otherSinkPressure)
{
    auto* tee = Add<CSimuTriplet>(SIMUOBJECT_TRIPLET);
    Pipe(tee->GetConnPointByIndex(1), to);
    ThroughValve(tee->GetConnPointByIndex(2), In(AddSink(otherSinkPressure)), otherOpening);
    return tee;
}

MaterialSet EquipmentTest::MolesCarried(CSimuStream& stream, double flow)
{
    // A component present in several phases is summed over them. At 10 mol/s, a phase share of 0.8
    // and a fraction of 0.5 add 4 mol/s.
    MaterialSet moles;
    for (const PhaseMaterialSet& entry : *stream.GetPhaseList())
        for (const auto& [material, fraction] : *entry.composition)
            moles[material] += flow * entry.fraction * fraction;
    return moles;
}

void ExpectFiniteProperties(CBaseSimuObject& object)
{
    // A lambda cannot name itself, so it is passed to itself to walk down the child properties.
    const auto walk = [](const auto& self, CSimuProperty* property) -> void {
        EXPECT_TRUE(std::isfinite(property->GetData())) << property->GetCaption().GetString();
        for (CSimuProperty* child : property->GetChildPropertySet())
            self(self, child);
    };
    for (CSimuProperty* property : object.GetPropertySet())
        walk(walk, property);
}

void EquipmentTest::StepKeepingTheAccount(int ticks, const std::function<void(int tick)>& operate,
                                          const std::function<void()>& observe)
{
    CPlantMaterialBalance balance(Engine());
    // Opened before the first step, so that the account covers every tick.
    balance.Open();
    for (int tick = 0; tick < ticks; ++tick) {
        operate(tick);
        Step(1);
        balance.CountStep(1.0);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-6) << "tick " << tick << "\n" << DescribedAccounts(balance);
        observe();
        // An ASSERT that fails inside a callback only leaves that callback; this check ends the
        // run as well.
        if (HasFatalFailure())
            return;
    }
}

void EquipmentTest::StepThroughOpenings(CSimuValve& valve, std::initializer_list<double> openings, int ticksEach,
                                        const std::function<void(int tick)>& observe)
{
    const std::vector<double> schedule(openings);
    // Shared by both callbacks, because the observing one gets no tick of its own.
    int tick = 0;
    StepKeepingTheAccount(
        ticksEach * static_cast<int>(schedule.size()),
        [&](int each) {
            tick = each;
            // Integer division picks the opening: with 50 ticks each, ticks 0 to 49 use the first
            // and tick 120 the third.
            valve.SetOpening(schedule[tick / ticksEach]);
        },
        [&] { observe(tick); });
}
