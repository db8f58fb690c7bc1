#pragma once

// Plants for the equipment model tests: an engine with the built-in
// components in which a test makes models through the factory, feeds them
// from sources of any phases and compositions, joins their points through
// valves, and checks what they publish.

#include "engine/thermo/MaterialSet.h"
#include "tests/engine/flow/FlowElementTestSupport.h"

#include <functional>
#include <initializer_list>

class CSimuMixPhaseMaterialHolder;
class CSimuSource;
class CSimuValve;

// One entry of a source's contents: a component's mole fraction in a phase.
struct SourceEntry {
    MaterialPhaseState phase;
    UINT material;
    double fraction;
};

class EquipmentTest : public FlowElementTest {
protected:
    // A source at that pressure and temperature holding the entries; the
    // phase shares are the sums of their entries' fractions.
    CSimuSource* AddSourceOf(double pressure, double temperature, std::initializer_list<SourceEntry> entries);
    // The holder's contents become the entries (phase shares as above).
    void SetContents(CSimuMixPhaseMaterialHolder& holder, std::initializer_list<SourceEntry> entries);
    // from -> pipe -> valve at that opening (%) -> pipe -> to.
    CSimuValve* ThroughValve(CSimuConnPoint* from, CSimuConnPoint* to, double opening);
    // The moles per component of that flow (mol/s) of the stream's
    // contents.
    static MaterialSet MolesCarried(CSimuStream& stream, double flow);
    // Steps that many ticks, operate(tick) before each and observe() after
    // each, and asserts at every tick that the plant's material account
    // closes: every component within 1e-6 of its amount.
    void StepKeepingTheAccount(int ticks, const std::function<void(int tick)>& operate,
                               const std::function<void()>& observe);
};

// Every property of the object and its parts holds a finite number.
void ExpectFiniteProperties(CBaseSimuObject& object);
