#pragma once

// Plants for the equipment model tests: an engine with the built-in
// components in which a test makes models through the factory, feeds them
// from sources of any phases and compositions, joins their points through
// valves, and checks what they publish.

#include "engine/thermo/MaterialSet.h"
#include "tests/engine/flow/FlowElementTestSupport.h"

#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <vector>

class CSimuMixPhaseMaterialHolder;
class CSimuSource;
class CSimuTriplet;
class CSimuValve;

// One entry of a source's contents: a component's mole fraction in a phase.
struct SourceEntry {
    MaterialPhaseState phase;
    UINT material;
    double fraction;
};

// Water steam as a heating medium: its temperature (degrees C) and the share
// of its moles that comes as liquid (0 for dry steam).
struct HeatingSteam {
    const char* name;
    double temperature;
    double wetness;
};
// Dry and wet saturated steam at 4.8 bar, and steam superheated 50 K there.
inline constexpr HeatingSteam kHeatingSteams[] = {
    {"dry", 150.0, 0.0}, {"wet 10 %", 150.0, 0.1}, {"wet 30 %", 150.0, 0.3}, {"superheated", 200.0, 0.0}};
// Its name, for the tests that take it as their parameter.
void PrintTo(const HeatingSteam& steam, std::ostream* out);

class EquipmentTest : public FlowElementTest {
protected:
    // A source at that pressure and temperature holding the entries; the
    // phase shares are the sums of their entries' fractions.
    CSimuSource* AddSourceOf(double pressure, double temperature, const std::vector<SourceEntry>& entries);
    // The holder's contents become the entries (phase shares as above).
    void SetContents(CSimuMixPhaseMaterialHolder& holder, const std::vector<SourceEntry>& entries);
    // The source supplies that steam.
    void SetSteam(CSimuSource& source, const HeatingSteam& steam);
    // from -> pipe -> valve at that opening (%) -> pipe -> to.
    CSimuValve* ThroughValve(CSimuConnPoint* from, CSimuConnPoint* to, double opening);
    // A tee whose first outlet is piped to `to` and whose second leads
    // through a valve at that opening (%) to a sink at that pressure; its
    // inlet is its point 0.
    CSimuTriplet* AddTeeBefore(CSimuConnPoint* to, double otherOpening, double otherSinkPressure);
    // The moles per component of that flow (mol/s) of the stream's
    // contents.
    static MaterialSet MolesCarried(CSimuStream& stream, double flow);
    // Steps that many ticks, operate(tick) before each and observe() after
    // each, and asserts at every tick that the plant's material account
    // closes: every component within 1e-6 of its amount.
    void StepKeepingTheAccount(int ticks, const std::function<void(int tick)>& operate,
                               const std::function<void()>& observe);
    // The same with the valve held at each opening (%) in turn for
    // ticksEach ticks; observe(tick) after each.
    void StepThroughOpenings(CSimuValve& valve, std::initializer_list<double> openings, int ticksEach,
                             const std::function<void(int tick)>& observe);
};

// Every property of the object and its parts holds a finite number.
void ExpectFiniteProperties(CBaseSimuObject& object);
