#pragma once

// The plants the engine soak runs, built on a published engine with the
// built-in components.

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuProperty.h"
#include "engine/flow/SimuPump.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/support/EnginePlantBuilder.h"

#include <cstddef>
#include <stdexcept>
#include <string>

class CMarvoltSimuEngine;
class CSoakControls;
struct SoakTrip;

// Every sink of the soak plants stands at atmospheric pressure (Pa).
inline constexpr double kSinkPressure = 101325.0;

// A valve's opening as a trainee can set it: a fraction 0..1 (0..100 % in
// its dialog). The soak's plants and operator set no other; one that does
// is a fault of the soak.
inline double TraineeOpening(double opening)
{
    if (!(opening >= 0.0 && opening <= 1.0))
        throw std::logic_error("a soak valve set to an opening of " + std::to_string(opening) +
                               ", outside 0..1 (0..100 %)");
    return opening;
}

// The Kv (m3/(h*bar)) a new valve has.
inline constexpr double kDefaultKv = 100.0;
// The Kv of the soak plants' hand valves: sized so that at the openings
// they are set to they pass the flows the plants were designed for.
inline constexpr double kHandValveKv = 100.0 * kDefaultKv;

// Builds a soak plant: its valves are set up at openings a trainee can set.
class CSoakPlantBuilder : public CEnginePlantBuilder {
public:
    using CEnginePlantBuilder::CEnginePlantBuilder;

    // from -> pipe -> valve of that Kv at that opening (0..1) -> pipe -> to.
    CSimuValve* ThroughValve(CSimuConnPoint* from, CSimuConnPoint* to, double opening, double kv = kDefaultKv)
    {
        CSimuValve* valve = CEnginePlantBuilder::ThroughValve(from, to, TraineeOpening(opening));
        valve->SetKv(kv);
        return valve;
    }
};

// The device's nth point.
inline CSimuConnPoint* Port(CSimuConnDevice* device, std::size_t n)
{
    return device->GetConnPointByIndex(n);
}

// The object's property of that name; a plant built with a name it lacks
// is a fault of the plant.
inline CSimuProperty* PropertyCalled(CBaseSimuObject& object, const char* name)
{
    for (CSimuProperty* property : object.GetPropertySet())
        if (property->GetName() == name)
            return property;
    throw std::logic_error(std::string("a soak plant's ") + object.GetCaption().GetString() + " has no " + name);
}

// The point of a new sink at that pressure (Pa).
inline CSimuConnPoint* SinkPoint(CEnginePlantBuilder& plant, double pressure)
{
    return Port(plant.AddSink(pressure), 0);
}

// The point of a new source of heating steam at 4.8 bar and 150 degrees C.
inline CSimuConnPoint* SteamPoint(CEnginePlantBuilder& plant)
{
    return Port(plant.AddSource(4.8e5, 150.0, {{MATERIAL_PHASE_GAS, WATER, 1.0}}), 0);
}

// The point of a new source of wet heating steam at 4.8 bar and 150 degrees
// C: a fifth of its water condensed.
inline CSimuConnPoint* WetSteamPoint(CEnginePlantBuilder& plant)
{
    return Port(plant.AddSource(4.8e5, 150.0, {{MATERIAL_PHASE_GAS, WATER, 0.8}, {MATERIAL_PHASE_LIQUID, WATER, 0.2}}),
                0);
}

// A new pump running at 10 m of head.
inline CSimuPump* RunningPump(CEnginePlantBuilder& plant)
{
    auto* pump = static_cast<CSimuPump*>(plant.AddDevice(SIMUOBJECT_PUMP));
    pump->SetHead(10.0);
    pump->SetRunning(true);
    return pump;
}

// Water and methanol pumped into a feed tank, heated, cooled, flashed and
// reacted; synthesis gas to methanol; an absorption tower; a distillation
// column with its reboiler on wet steam and its condenser behind a tee: a
// plant of every model family of the reference exercise, with tees as
// mixer, splitter and chain and a multistage compressor; and recycle loops
// as a trainee pipes them (mixer tee, device, splitter tee, the way back
// through a hand valve): one pumped round each side of a shell-and-tube
// exchanger, the tube loop's way out pumped into a tank, so that whenever
// the pumps stop the tube loop is shut beside the open shell loop; and
// process gas driven by a circulator round an ammonia cooler's gas side,
// whose shell takes a feed of its own, its make-up two gases mixed in a tee
// (so what goes round changes as the operator works their valves) and its
// way out a small purge valve (so nearly all of it goes round again).
void BuildReferenceFamiliesPlant(CMarvoltSimuEngine& engine);

// Every other model that holds material: extraction and general columns,
// shift converter, gasifier, gas-liquid and liquid-liquid separators,
// multi-purpose tank (as storage, evaporator and flash tank), tank with
// interface, steam drum, steam generator,
// reboiler with water, ammonia cooler and condenser without holdup; and
// the states the reference plant's column and condenser do not reach: a
// lean distillation column whose reboiler on hot steam often runs nearly
// dry, and a small condenser with level that high-pressure steam presses
// into while its cooling water is low; the flash tower and the desorption
// tower, their flash sections fed through a tee and an exchanger rich
// methanol carrying carbon dioxide and hydrogen (the flash tower's, at
// times, gas alone) and separating half the carbon dioxide, their flash
// gas or liquid through a tee; a second flash tower separating all the
// carbon dioxide of methanol joined by carbon dioxide gas the same way, so
// that less gas reaches its section, holding liquid, than the passes saw;
// and two flash tanks started cold and fed a
// liquid carrying a gas past its liquid edge (ammonia water at 60 C,
// methanol with 6 % carbon dioxide at 35 C).
void BuildHoldupModelsPlant(CMarvoltSimuEngine& engine);

// The devices chained and worked at their extremes: steam from a drum
// through tees to the condenser with level, the reboiler with water and the
// evaporator; condenser B through tees to the flash tank; a multistage
// compressor into the ammonia cooler; a distillation column with its
// reboiler. Its operator drains the drums, boils the pools dry, trickles
// the feeds and shuts the devices in.
void BuildDeviceExtremesPlant(CMarvoltSimuEngine& engine);

// The plants a trainee builds, each with its control loops (PID blocks in
// the control logic), every device at its default settings but what the
// plant needs to run: reactions, separation efficiencies, pump heads,
// compressor stages, an exchanger's rating and a valve's size.

// Synthesis gas carrying water vapour through a two-stage compressor, a
// hot-water preheater, the methanol reactor, condenser B and the separator,
// whose gas goes back to the compressor's second stage through a tee with
// the purge and whose crude methanol, carrying carbon dioxide dissolved, is
// let down into a flash tank; a spill-back round the compressor, joining
// the make-up in front of its first stage, through a phase-change
// exchanger on cooling water, which condenses the water vapour, so that the
// spill-back comes back carrying gas and liquid, its water in the phase the
// exchanger's step did not see it in whenever the spill-back opens. The
// loop is fed at two of its devices, the compressor drawn before the
// spill-back's mixer.
void BuildMethanolLoopPlant(CMarvoltSimuEngine& engine, CSoakControls& controls);
// Its compressor tripped to full recycle: the make-up and the recycle gas
// all but shut and the spill-back wide open by hand, so that next to
// nothing enters the spill-back while its gas goes round.
SoakTrip MethanolLoopFullRecycle();

// A distillation column on methanol water with its reboiler on steam, its
// feed preheated by its top vapour, which condenser B then condenses through
// a tee (a hand valve to the slop) into a reflux drum. The drum's liquid
// parts at a tee into a drain and, through the pump's suction valve, a tee
// where the pump's minimum flow joins it: the minimum flow goes back to the
// suction through tees alone, and its way out, through the discharge valve,
// sends the reflux onto the column and the distillate away. The loop is
// shut in whenever the pump stops or the operator shuts the discharge, and
// its feed is cut where it enters whenever the drum runs dry.
void BuildColumnRefluxPlant(CMarvoltSimuEngine& engine, CSoakControls& controls);

// The gasifier, its furnace cooled by the steam drum's water pumped round
// and back into the drum, which raises steam.
void BuildGasifierCoolantPlant(CMarvoltSimuEngine& engine, CSoakControls& controls);

// Synthesis gas and steam through a tee into the shift converter, the
// shifted gas cooled by boiling ammonia in the ammonia cooler behind a hand
// valve, which the operator may all but shut.
void BuildShiftConverterPlant(CMarvoltSimuEngine& engine, CSoakControls& controls);
