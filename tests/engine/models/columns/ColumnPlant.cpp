/*
 * Puts devices into the test's engine, pipes them together and steps the plant while its material
 * account is checked. The tally takes part as a device of its own: on each of its steps it adds up
 * what the watched streams carry at that moment. Devices are handed to the engine with
 * AddSimuDevice before they are piped or returned, and nothing here deletes them.
 */
#include "tests/engine/models/columns/ColumnPlant.h"

#include "engine/core/SimuProperty.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/PlantMaterialBalance.h"
#include "tests/support/PlantAccountText.h"

#include <gtest/gtest.h>

void CStreamTally::RegisterSelfToSimuEngine(CMarvoltSimuEngine* engine)
{
    engine->RegisterMainEquipment(this);
}

void CStreamTally::DoSimulationOnce(double dt)
{
    for (const auto& [stream, sign] : m_watched) {
        // A component's sum starts at 0 when first met. A flow of 2.0 watched with sign -1 adds
        // -1.0 over a dt of 0.5.
        for (const auto& [id, moles] : MolesOf(*stream))
            m_moles[id] += sign * moles * dt;
    }
}

CSimuAbsorptionTower* ColumnPlantTest::AddTower()
{
    auto* tower = static_cast<CSimuAbsorptionTower*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_ABSORPTION_TOWER));
    Engine().AddSimuDevice(tower);
    return tower;
}

CSimuSource* ColumnPlantTest::AddFeed(double pressure, double temperature, std::initializer_list<PhaseEntry> entries)
{
    CSimuSource* source = AddSource(pressure, temperature);
    FillContents(*source, entries);
    return source;
}

CStreamTally* ColumnPlantTest::AddTally()
{
    auto* tally = new CStreamTally(Engine().GenerateNewObjectID());
    Engine().AddSimuDevice(tally);
    return tally;
}

std::pair<CSimuStream*, CSimuStream*> ColumnPlantTest::ThroughValve(CSimuConnPoint* from, CSimuConnPoint* to,
                                                                    double opening)
{
    auto* valve = static_cast<CSimuValve*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_VALVE));
    Engine().AddSimuDevice(valve);
    valve->SetOpening(opening);
    CSimuStream* leaving = Pipe(from, In(valve));
    return {leaving, Pipe(Out(valve), to)};
}

CSimuProperty* ColumnPlantTest::PropertyNamed(CBaseSimuObject& object, const char* caption)
{
    // The caption must match exactly, and the first match wins.
    for (CSimuProperty* property : object.GetPropertySet()) {
        if (property->GetName() == caption)
            return property;
    }
    return nullptr;
}

void ColumnPlantTest::StepKeepingTheAccount(int ticks, const std::function<void(int tick)>& observe)
{
    CPlantMaterialBalance balance(Engine());
    balance.Open();
    for (int tick = 0; tick < ticks; ++tick) {
        Step(1);
        balance.CountStep(1.0);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-6) << "tick " << tick << "\n" << DescribedAccounts(balance);
        observe(tick);
        // A failed ASSERT inside observe returns from observe alone, so the loop has to look for
        // it to stop. Callers likewise go on after this method returns unless they check too.
        if (HasFatalFailure())
            return;
    }
}
