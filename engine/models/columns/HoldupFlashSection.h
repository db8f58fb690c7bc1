#pragma once

// The flash section on top of a flash tower, which keeps what it does not
// separate. Each tick the gas of its feed splits by the separation
// efficiencies: the share that separates leaves at once through the top
// line, which the section drives itself before any device steps; the rest of the gas and the feed's
// liquid stay in the section, which its bottom outlet drains (never of more
// than it holds). The gas it keeps is dissolved in its liquid: without
// liquid held (nothing at its scale, CHolderScale) the gas it holds rises
// through the top line too, and so does the rest of the feed's gas when no
// liquid is fed either; its bottom outlet then draws nothing. Its
// temperature follows its enthalpy through a two-stage lag, its level its
// contents; its pressure is the one its tower sets.

#include "engine/core/HolderScale.h"
#include "engine/core/SimuStreamFork.h"
#include "engine/models/columns/FlashFeedSplit.h"
#include "engine/thermo/DynamicCompensation.h"
#include "engine/thermo/MaterialSet.h"

#include <array>

class CArchive;
class CSimuConnPoint;
class CSimuMixPhaseMaterialHolder;
class CSimuStream;

class CHoldupFlashSection {
public:
    static constexpr int kLagStages = 5;

    // Keeps its contents in that holder (its tower's own).
    explicit CHoldupFlashSection(CSimuMixPhaseMaterialHolder& contents);

    // The points of its feed, top outlet and bottom outlet, found anew at
    // every run start; any may be null.
    void Bind(CSimuConnPoint* feed, CSimuConnPoint* topOutlet, CSimuConnPoint* bottomOutlet);
    // Whether the top outlet has no linked stream.
    bool IsTopOutletUnlinked() const;
    // The top line carries the gas of the feed that separates by the
    // efficiencies (fractions, taken within [0, 1]; they gain an entry of 0
    // for every component fed that has none), the feed's mole flow taken as
    // the amount of the step, and the gas without liquid to dissolve it in,
    // in a section of that radius and height (m); once limited it is never
    // raised. True when its flow changed.
    bool DriveTopLine(ForkOutflow outflow, MaterialSet& efficiencies, double radius, double height) const;
    // The top line carries, at the flow it carries, the gas that rises as
    // above from the feed reaching the section now; with liquid held, as
    // TopDraw says, without, as RisingDraw says.
    void HandOnTopLine(MaterialSet& efficiencies, double radius, double height) const;
    // The top line, when there is one, switched off from the run's start,
    // so that the engine's flow pass never moves it.
    void TakeOverTopLine() const;
    // One step of a section of that radius and height (m), the efficiencies
    // as above; separated gas the top line does not carry off stays.
    void Step(double radius, double height, MaterialSet& efficiencies);
    void SetPressure(double pressure) { m_pressure = pressure; }
    // Empty at that temperature and pressure; the top line, when the
    // section drives one, carries nothing.
    void Reset(double temperature, double pressure);

    // The section's pressure plus the head of its contents at their level
    // in a section of that height (m) and of the elevation (m) the tower
    // stands at, both at the contents' density.
    double BottomOutletPressure(double height, double elevation) const;
    bool HoldsAnything() const { return m_gasMoles + m_liquidMoles > 0.0; }
    // Adds the moles of each component it holds to the tally.
    void AddHeldMoles(MaterialSet& tally) const;
    // Before the devices step (dt seconds), in a section of that radius and
    // height (m): the bottom outlet's line carries off no more than it
    // holds, and nothing while it holds no liquid. The top line it drives
    // itself.
    void LimitOutflows(double radius, double height, double dt) const;
    double GetTemperature() const { return m_temperature; }
    double GetPressure() const { return m_pressure; }
    double GetGasMoles() const { return m_gasMoles; }
    double GetLiquidMoles() const { return m_liquidMoles; }
    double GetLevel() const { return m_level; }
    double* TemperatureValue() { return &m_temperature; }
    double* PressureValue() { return &m_pressure; }
    double* LevelValue() { return &m_level; }

    // The record pieces: temperature, pressure, gas and liquid held, level
    // (float64 each); the temperature lag (5 stages).
    void SerializeState(CArchive& ar);
    void SerializeLag(CArchive& ar);

private:
    // Gas leaving through the top line in a step.
    struct RisingGas {
        MaterialSet composition;
        double moles = 0.0;
        double temperature = 0.0;
    };

    // What the feed brings in the step, split by the efficiencies; the
    // temperature becomes the feed's while it flows.
    FlashFeedSplit SplitFeed(MaterialSet& efficiencies, double& temperature) const;
    // What a top line carrying that many moles takes while liquid is held:
    // the separated gas first, then the feed's gas that would dissolve,
    // then the gas held that the bottom outlet's line does not draw, then
    // the feed's liquid (a line whose flow the
    // passes set before what reached the section changed may carry more
    // than separates: in the tick less gas comes, the line carries what gas
    // there is and, for the rest of its flow, the liquid up with it).
    struct TopDraw {
        double separated = 0.0;
        double passing = 0.0;
        double held = 0.0;
        double liquid = 0.0;
        // The gas's.
        MaterialSet composition;
    };
    TopDraw DrawnByTheTopLine(const FlashFeedSplit& fed, double carried) const;
    // The gas the bottom outlet's line draws in the step.
    double BottomGasDrawn() const;
    bool HoldsLiquid(const CHolderScale& scale) const { return scale.Holds(m_liquidMoles); }
    // Whether the gas the feed does not separate dissolves: in liquid held
    // or fed with it.
    bool DissolvesFedGas(const FlashFeedSplit& fed, const CHolderScale& scale) const
    {
        return scale.Holds(m_liquidMoles + fed.liquidMoles);
    }
    // The separated gas, at the feed's temperature; with the gas held while
    // no liquid is, and the gas the feed does not separate while it does not
    // dissolve, at the temperature of their joint enthalpy.
    RisingGas Rising(const FlashFeedSplit& fed, double feedTemperature, const CHolderScale& scale) const;
    // What a top line carrying that many moles takes while no liquid is
    // held: the gas rising first, then the feed's gas that fed liquid would
    // dissolve, then that liquid. A line whose flow the passes set before
    // what reached the section changed carries the feed's gas as rising
    // when the passes saw it come without liquid: in the tick liquid comes,
    // the line carries the gas and, for the rest of its flow, the liquid up
    // with it.
    struct RisingDraw {
        RisingGas rising;
        double fromRising = 0.0;
        double fromDissolving = 0.0;
        double fromLiquid = 0.0;
        // The gas the line carries, at the two's joint enthalpy.
        RisingGas gas;
    };
    RisingDraw DrawnWithoutLiquid(const FlashFeedSplit& fed, double feedTemperature, const CHolderScale& scale,
                                  double carried) const;
    // The contents after the step of a section without liquid held: its gas
    // rose with the feed's (the feed's gas that does not separate stays where
    // fed liquid dissolves it), less what the top line takes of them and of
    // the liquid fed.
    void StepWithoutLiquid(const FlashFeedSplit& fed, double feedTemperature, const CHolderScale& scale,
                           MaterialSet& gas, MaterialSet& liquid, double& enthalpy);
    // That many moles of gas or liquid at the temperature join the held
    // phase, their enthalpy the contents'.
    void KeepGas(const MaterialSet& fedGas, double moles, double temperature, MaterialSet& gas, double& enthalpy);
    void KeepLiquid(const MaterialSet& fedLiquid, double moles, double temperature, MaterialSet& liquid,
                    double& enthalpy);
    // Takes what the bottom outlet draws this step off the held phases.
    void DrainBottom(MaterialSet& gas, MaterialSet& liquid, double& enthalpy);
    void UpdateLevel(double radius, double height);

    CSimuMixPhaseMaterialHolder& m_contents;
    double m_temperature = 20.0;
    double m_pressure = 101325.0;
    double m_gasMoles = 0.0;
    double m_liquidMoles = 0.0;
    double m_level = 0.0;
    std::array<CompensateStage, kLagStages> m_temperatureLag;
    CSimuConnPoint* m_feed = nullptr;
    CSimuConnPoint* m_topOutlet = nullptr;
    CSimuConnPoint* m_bottomOutlet = nullptr;
};
