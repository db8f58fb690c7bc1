/*
 * Checks, tick by tick, the heat each reboiler's steam gave against what its liquid could absorb.
 * The constructor records a first limit for each reboiler, and every check compares against the
 * larger of the stored and the fresh limit, then stores the fresh one. Skipping a tick or checking
 * twice in one therefore compares against the wrong starting holdup.
 */
#include "tests/engine/models/ReboilerHeatAccount.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/models/heattransfer/SimuReboiler.h"
#include "engine/thermo/MixtureProperties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <sstream>

CReboilerHeatAccount::CReboilerHeatAccount(CMarvoltSimuEngine& engine)
{
    for (CSimuConnDevice* device : engine.GetSimuDeviceList())
        if (auto* reboiler = dynamic_cast<CSimuReboiler*>(device))
            m_reboilers.push_back({reboiler, BoilAwayHeat(*reboiler)});
}

double CReboilerHeatAccount::BoilAwayHeat(CSimuReboiler& reboiler)
{
    const MaterialSet& liquid = reboiler.Liquid();
    const CSimuReboiler::State& state = reboiler.GetState();
    const CSimuReboiler::Design& design = reboiler.GetDesign();
    const double molecularWeight = liquid.empty() ? 0.0 : GetMaterialSetMolecularWeight(&liquid);
    // Written negated so that a NaN weight also ends here, as an empty holdup does, before the
    // division below.
    if (!(molecularWeight > 0.0))
        return 0.0;
    const double density = GetMaterialSetDensity(&liquid, MATERIAL_PHASE_LIQUID, state.temperature, state.pressure);
    const double height = state.level / 100.0 * design.height;
    // Kilograms times 1000 over g/mol: 80 kg of a 32 g/mol liquid is 2500 mol.
    const double moles = density * std::numbers::pi * design.radius * design.radius * height * 1000.0 / molecularWeight;
    double hottest = state.temperature;
    // Lines without flow are passed over, since their temperature heats nothing; reversed flow
    // still counts.
    for (CSimuConnPoint* point : reboiler.GetConnPointList())
        if (CSimuStream* stream = point->GetLinkStream(); stream && stream->MoleFlow() != 0.0)
            hottest = std::max(hottest, stream->Temperature());
    return std::max(0.0, moles * (GetMaterialSetGasEnthalpy(&liquid, hottest) -
                                  GetMaterialSetLiquidEnthalpy(&liquid, state.temperature)));
}

std::vector<std::string> CReboilerHeatAccount::Overheated(double dt)
{
    std::vector<std::string> overheated;
    for (Reboiler& reboiler : m_reboilers) {
        const double room = BoilAwayHeat(*reboiler.device);
        const double taken = reboiler.device->GetState().steamDuty * reboiler.device->Efficiency() / 100.0 * dt;
        // With 5 MJ before the tick, 3 MJ after it and a slack of 1.0, the limit is 10 MJ.
        const double most = (1.0 + kSlack) * std::max(room, reboiler.room);
        reboiler.room = room;
        // Negated so that a NaN on either side is reported too.
        if (!(taken <= most)) {
            std::ostringstream text;
            text << reboiler.device->GetCaption().GetString() << " (" << reboiler.device->GetID() << ") took " << taken
                 << " J from its steam; " << most << " J boils away the liquid it held";
            overheated.push_back(text.str());
        }
    }
    return overheated;
}

void ExpectEveryReboilerHeatHeld(CReboilerHeatAccount& account, double dt, int tick)
{
    const std::vector<std::string> overheated = account.Overheated(dt);
    ASSERT_TRUE(overheated.empty()) << overheated.front() << " at tick " << tick;
}
