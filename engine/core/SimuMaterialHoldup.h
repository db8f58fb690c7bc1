#pragma once

// A model that holds material. Before any device steps, the engine lets it
// scale down the lines leaving it, so that no line carries off more than it
// holds. For the plant's material account it tells the moles of each
// component it holds now and what it dropped on purpose since it was made
// (a full vessel's overflow, what a reset discards, what flowed in a step
// that only resets the model; negative where a reset brings initial
// contents). Models with a holdup derive from it beside their device base;
// devices that hold nothing (pipes, valves, pumps, tees, sources and sinks)
// do not.

#include "engine/thermo/MaterialSet.h"

#include <functional>

class CSimuConnDevice;

class CSimuMaterialHoldup {
public:
    virtual ~CSimuMaterialHoldup() = default;

    // Adds the moles of each component held now (every phase, gas spaces
    // and inner parts included) to the tally.
    virtual void AddHeldMoles(MaterialSet& tally) = 0;
    // Moles of each component dropped on purpose since the model was made.
    const MaterialSet& GetDroppedMoles() const { return m_droppedMoles; }
    // Scales down the lines leaving the model in this step (dt seconds),
    // after they computed their flows and the forks passed them on, and
    // before any device steps, so that they carry off no more than it holds
    // (a model whose gas space or brim its feeds could overfill in the step
    // scales those down too); no fork raises them again. Nothing by
    // default: for models that write their outlet lines themselves.
    virtual void LimitOutflows(double dt);

protected:
    // Moles of that composition (mole fractions) were dropped.
    void CountDropped(const MaterialSet& composition, double moles);
    // Moles of those mixed-phase contents were dropped.
    void CountDropped(const MixPMaterialSet& phases, double moles);
    // Runs the reset and counts what it dropped: what was held before it
    // less what is held after it.
    void CountedReset(const std::function<void()>& reset);
    // What the device's streams carried in during the step (dt seconds),
    // less what they carried out, is dropped: for a step that keeps
    // nothing of what passed.
    void CountCarriedDropped(CSimuConnDevice& device, double dt);
    // The same for a step that does nothing but reset the device: what its
    // streams carried is dropped as well.
    void CountedResetStep(CSimuConnDevice& device, double dt, const std::function<void()>& reset);

private:
    MaterialSet m_droppedMoles;
};
