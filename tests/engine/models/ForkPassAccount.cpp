/*
 * Adds up what a fork's streams carry in and out and fails the test where the sides differ. Each
 * expectation takes a fresh account from the streams as they stand, so it must be called after the
 * tick it judges and before the next. Failures do not stop the test, so one call can report
 * several components, then enthalpy and mass.
 */
#include "tests/engine/models/ForkPassAccount.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/thermo/MoleTally.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

ForkPassAccount PassedThrough(CSimuConnDevice& fork)
{
    ForkPassAccount account;
    for (CSimuConnPoint* point : fork.GetConnPointList()) {
        CSimuStream* stream = point->GetLinkStream();
        if (stream == nullptr || stream->MoleFlow() == 0.0)
            continue;
        const bool in = point->GetStreamDirection() == 1;
        TallyMoles(in ? account.in : account.out, *stream->GetPhaseList(), stream->MoleFlow());
        (in ? account.enthalpyIn : account.enthalpyOut) += stream->MoleFlow() * stream->Enthalpy();
        (in ? account.massIn : account.massOut) += stream->MassFlow();
    }
    return account;
}

void ExpectForkPassesOnEveryComponent(CSimuConnDevice& fork, int tick)
{
    const ForkPassAccount account = PassedThrough(fork);
    // The largest flow of either side scales the tolerance of every component: at 50 mol/s each
    // may differ by 5e-8, a trace too.
    double largest = 0.0;
    for (const MaterialSet* side : {&account.in, &account.out})
        for (const auto& [material, moles] : *side)
            largest = std::max(largest, std::fabs(moles));
    MaterialSet every = account.in;
    // Adding zero enters a material found only on the way out and leaves the others unchanged. It
    // is then compared with 0 taken in, so a component the fork made up fails.
    for (const auto& [material, moles] : account.out)
        every[material] += 0.0;
    for (const auto& [material, moles] : every) {
        const double out = account.out.count(material) ? account.out.at(material) : 0.0;
        EXPECT_NEAR(out, moles, 1e-9 * largest)
            << material->GetCaption().GetString() << " (mol/s) through " << fork.GetCaption().GetString()
            << " at tick " << tick;
    }
}

void ExpectForkPassesOnWhatItTakesIn(CSimuConnDevice& fork, int tick)
{
    ExpectForkPassesOnEveryComponent(fork, tick);
    const ForkPassAccount account = PassedThrough(fork);
    // Enthalpy flows can be negative, so the tolerance is taken from magnitudes: -5e6 W allows 5
    // W.
    EXPECT_NEAR(account.enthalpyOut, account.enthalpyIn,
                1e-6 * std::max(std::fabs(account.enthalpyIn), std::fabs(account.enthalpyOut)))
        << "enthalpy (W) through " << fork.GetCaption().GetString() << " at tick " << tick;
    EXPECT_NEAR(account.massOut, account.massIn, 1e-9 * std::max(account.massIn, account.massOut))
        << "mass (kg/s) through " << fork.GetCaption().GetString() << " at tick " << tick;
}
