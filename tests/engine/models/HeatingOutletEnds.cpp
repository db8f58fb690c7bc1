/*
 * Crosses the heating steams with the outlet ends to make the test parameters, names them for the
 * test output, and compares phase state, mole flow and enthalpy flow across the device behind an
 * outlet.
 */
#include "tests/engine/models/HeatingOutletEnds.h"

#include "engine/thermo/MixtureProperties.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>

namespace {

// Indexed by the value of HeatingOutletEnd, so the order must match the enum's: Tee is 2 and reads
// the third name.
const char* const kEndNames[] = {"Sink", "Exchanger", "Tee"};

double EnthalpyFlow(CSimuStream& stream)
{
    return GetMixPMaterialSetEnthalpy(stream.Temperature(), stream.GetPhaseList()) * stream.MoleFlow();
}

} // namespace

void PrintTo(const HeatingOutletCase& c, std::ostream* out)
{
    *out << c.steam.name << " into " << kEndNames[static_cast<int>(c.end)];
}

std::vector<HeatingOutletCase> HeatingOutletCases()
{
    std::vector<HeatingOutletCase> cases;
    for (const HeatingSteam& steam : kHeatingSteams)
        for (HeatingOutletEnd end : {HeatingOutletEnd::Sink, HeatingOutletEnd::Exchanger, HeatingOutletEnd::Tee})
            cases.push_back({steam, end});
    return cases;
}

std::string HeatingOutletName(const ::testing::TestParamInfo<HeatingOutletCase>& info)
{
    std::string name = std::string(info.param.steam.name) + kEndNames[static_cast<int>(info.param.end)];
    // GoogleTest takes only letters, digits and underscores in parameter names; the cast keeps a
    // negative char from being undefined for isalnum.
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
}

void ExpectOutletStatesWhatItCarries(CSimuStream& outlet, CSimuStream* passedOn)
{
    // One tick's fault tells it all.
    if (::testing::Test::HasFatalFailure())
        return;
    ASSERT_EQ(outlet.PhaseState(), GetMixPMaterialPhaseState(outlet.GetPhaseList()));
    if (!passedOn)
        return;
    ASSERT_EQ(passedOn->PhaseState(), GetMixPMaterialPhaseState(passedOn->GetPhaseList()));
    // The tolerance scales with the flow, so at zero flow both must be exactly equal.
    ASSERT_NEAR(passedOn->MoleFlow(), outlet.MoleFlow(), 1e-9 * outlet.MoleFlow());
    // Enthalpy flow can be negative, and a negative tolerance would fail even equal values, hence
    // fabs.
    ASSERT_NEAR(EnthalpyFlow(*passedOn), EnthalpyFlow(outlet), 1e-4 * std::fabs(EnthalpyFlow(outlet)));
}

CSimuConnPoint* ExchangerPoint(CSimuHeatExchanger& exchanger, const char* role)
{
    for (const auto& [point, name] : exchanger.Positions())
        if (name == role)
            return point;
    return nullptr;
}
