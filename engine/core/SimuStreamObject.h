#pragma once

// What a stream line passes through (pipes, valves, pumps, compressors,
// valve and pump groups). The line sums the objects' resistances, stops when
// one is blocked, and pushes its results into each object in line order.

#include "engine/thermo/MaterialSet.h"

class CSimuStreamLine;

// Which resistance factor an object gives: the one of the line's flow law, or
// the one of the line's last-stream resistance.
enum FLOWDIRECTION : int {
    FLOWDIRECTION_LINE = 0,
    FLOWDIRECTION_LAST_STREAM = 1,
};

class CSimuStreamObject {
public:
    virtual ~CSimuStreamObject() = default;

    // Flow resistance in bar per m³/h, summed over the line.
    virtual double Resistance() = 0;
    // True when nothing passes; one blocked object blocks the whole line.
    virtual bool IsBlocked() = 0;

    // The line's results, pushed after every mole-flow step.
    virtual void SetMoleFlow(double) {}
    virtual void SetMassFlow(double) {}
    virtual void SetTemperature(double) {}
    virtual void SetPhaseState(int) {}
    virtual void SetPressure(double) {}
    virtual void SetMixPhaseMaterialSet(MixPMaterialSet&) {}

    // An object that changes the state of what passes answers true; the line
    // then passes its phase, composition and temperature on downstream.
    virtual bool IsFromHeatExchangeEquipment() { return false; }
    virtual int PhaseState() { return 0; }
    virtual double Temperature() { return 20.0; }
    virtual MixPMaterialSet* MixPhaseMaterialSet() { return nullptr; }

    virtual void ResetSystemCoolCondition() {}
    // The line that carries the object, told once the lines are built.
    virtual void SetOwner(CSimuStreamLine*) {}
    // A divisor of the line's summed resistance; magnitudes under 1e-10 are
    // ignored.
    virtual double GetResistanceFactor(FLOWDIRECTION) { return 1.0; }
};
