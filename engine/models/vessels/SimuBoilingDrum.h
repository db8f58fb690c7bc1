#pragma once

// What the steam drum and the steam generator share: a lying cylinder of
// boiling water under its own vapour, its ports told apart by their place on
// the picture (the port table). Each tick the water takes in and gives out
// what its lines carry; the level follows from the mass; below a share of
// its bubble point the water only warms, above it the vapour made in the
// tick is the amount at which the water's vapour pressure and the steam
// line's draw agree, and the pressure follows the water's equilibrium
// pressure. The vapour made goes into the steam the drum holds, and the
// next step takes it out of the water; the steam line carries off steam
// held, as much as it drew at the start of the tick (the trial flows of the
// vapour solve are not what it carries). What the water does not take of a
// feed (its gas) joins the steam; water beyond the drum's capacity
// overflows (counted as dropped). At the end of every step the gas space
// holds just what its pressure says, so the pressure, the water and the
// vapour tell the steam held and a stored record need not keep it. The
// first step after construction, loading or a reset starts from the
// initial pressure and temperature.

#include "engine/core/HolderScale.h"
#include "engine/core/SimuMaterialHoldup.h"
#include "engine/core/SimuObjectType.h"
#include "engine/models/HeldGas.h"
#include "engine/models/SimuEquipment.h"
#include "engine/thermo/DynamicCompensation.h"

#include <array>
#include <limits>
#include <span>
#include <utility>
#include <vector>

class CSimuStreamLine;

class CSimuBoilingDrum : public CSimuEquipment, public CSimuMaterialHoldup {
    DECLARE_DYNAMIC(CSimuBoilingDrum)

public:
    static constexpr int kLagStages = 5;
    using LagHistory = std::array<CompensateStage, kLagStages>;

    // Binds the stream of each point by its port; the steam line runs
    // without damping.
    bool DoInitialize() override;
    double Temperature(CSimuConnPoint*) override { return m_state.temperature; }
    void SetVaporPressure(double pressure) override { m_state.vapourPressure = pressure; }
    // The water's temperature after x moles evaporated from it; -1000
    // without water.
    double CalCurTemperature(double x) override;
    // The water (less the vapour made in the last tick, which the next step
    // takes out of it) and the steam.
    void AddHeldMoles(MaterialSet& tally) override;
    // The steam line carries off at most the steam held; the feeds bring
    // no more gas (which joins the steam) than presses the gas space up to
    // the pressure that drives them.
    void LimitOutflows(double dt) override;
    const CHeldGas& Steam() const { return m_steam; }

    struct Design {
        double radius = 1.0;                 // m, "半径"
        double length = 3.0;                 // m, "高度"
        double elevation = 0.0;              // m, "离地高度"
        double maximumPressure = 151987.5;   // Pa, "最大压力"
        double initialPressure = 101325.0;   // Pa, "初始压强"
        double initialTemperature = 20.0;    // C, "初始温度"
    };
    struct State {
        double level = 0.0;             // % of the diameter, "液位"
        double pressure = 101325.0;     // Pa, "压力"
        double temperature = 20.0;      // C, "温度"
        double volume = 0.0;            // m3
        double gasVolume = 0.0;         // m3
        double liquidMass = 0.0;        // kg
        double liquidMoles = 0.0;       // mol
        double vapour = 0.0;            // mol made in the last tick
        double liquidDensity = 1000.0;  // kg/m3
        double reserved = 0.0;
        double liquidEnthalpy = 0.0;    // J, of the water in the step
        double vapourPressure = 101325.0; // Pa, at the steam port
        bool initialised = false;
    };
    Design& GetDesign() { return m_design; }
    State& GetState() { return m_state; }

protected:
    // The drum's cylinder, by which a leftover of its water counts as nothing.
    CHolderScale Scale() const { return CHolderScale::Cylinder(m_design.radius, m_design.length); }
    CSimuBoilingDrum(DWORD id, const CString& caption, SIMUOBJECT_TYPE type);
    CSimuBoilingDrum(const CString& caption, SIMUOBJECT_TYPE type);

    void CreateDefaultProperty() override;
    void CreateDefaultComponent() override;
    // The port table again (it is not stored).
    void SetDefaultConnPointPositions();
    // The port steam leaves at.
    virtual UINT SteamPort() const = 0;
    // The ports feeds come in at.
    virtual std::span<const UINT> FeedPorts() const = 0;
    // The line the steam port's stream belongs to; null without one.
    CSimuStreamLine* SteamLine() const;
    // The stream bound at that port; null without one.
    CSimuStream* PortStream(UINT port) const { return port < m_portStreams.size() ? m_portStreams[port] : nullptr; }
    // The port of the point: 0 for no point and for a point at no port's
    // place.
    UINT PortOf(CSimuConnPoint* point) const { return GetIOIndex(point); }

    // From the initial pressure and temperature, half liquid and half gas
    // in the phase list.
    void Start();
    // What a stream flowing in brings besides its liquid (the flow as moles
    // per tick) joins the steam held.
    void TakeGasIntoSteam(const CSimuStream& stream, double flow);
    // Moles of compositions coming into the water (negative: leaving it).
    using WaterExchange = std::vector<std::pair<const MaterialSet*, double>>;
    // The water takes them in or gives them out, component by component; of
    // a component it does not hold enough of, what is missing counts as
    // brought.
    void ExchangeWater(const WaterExchange& exchange);
    // The vapour made in the last tick leaves the water. The vapour taken,
    // where this tick's vapour solve starts.
    double TakeLastVapourOut();
    // The mass and the level of the water, and the gas space; false (the
    // step stops) when the water has no density or the drum no volume. A
    // drum that stands full (no gas space, level 100 %) goes on warming and
    // boiling; water beyond the capacity overflows.
    bool FindLevel();
    // The boiling point at the pressure; kNoTemperature when none.
    double BubblePoint();
    // No ceiling to the water's temperature (nothing heats it).
    static constexpr double kNoCeiling = std::numeric_limits<double>::infinity();
    // Below boiling: the temperature from the enthalpy, through the lag and
    // held at ceiling (a heating medium's temperature); no vapour, the steam
    // port at the pressure. False when no temperature.
    bool WarmBelowBoiling(double ceiling = kNoCeiling);
    // Boiling: the vapour that agrees with what the steam line draws,
    // solved from start (start itself without a line; the bracket the
    // secant steps found is halved where they fly off), goes into the steam
    // held; then the temperature and the pressures from the water's
    // equilibrium pressure, the temperature held at ceiling. The line
    // carries on what it took at the start of the tick. False (the step
    // stops) when the solve fails or no temperature is found; line is the
    // steam line.
    bool Boil(CSimuStreamLine*& line, double start, double ceiling = kNoCeiling);
    // The end of every step: what the steam stream carried this tick leaves
    // the steam held, and the gas space holds just what its pressure says
    // (HoldSteamOfPressure). Steam of the components the water holds
    // beyond that condenses into the water as the steam it is, and boiling
    // water makes up what it lacks as its vapour; gas of components the
    // water does not hold (a feed's, or one the water has lost) neither
    // condenses nor is made up but presses with the steam, and a drum
    // standing full lets off (as dropped) what it cannot hold of it. The
    // gas set takes the composition of all the gas held (the water taking
    // the difference this tick's vapour, still in it, makes to the gas
    // set's share of what it holds). Below boiling, with too little water
    // or none, or with more of that gas than the gas space holds at the
    // pressure, the pressure is the one all the gas held presses.
    // Where the water made no vapour (or too little to hold the pressure)
    // the steam port answers the drum's pressure, not a trial of the vapour
    // solve, and the steam line stands at the port's pressure and hands it
    // to its pipes and valves.
    void FinishStep();
    // The steam held; the vapour while none is held.
    MaterialSet* SteamComposition();
    // The cold state both share, no steam held; the lags stay.
    void ResetDrum();
    // The volume (m3) above the water its mass, density and the drum's
    // volume leave.
    double GasSpace() const;
    // The steam held is what the gas space holds above the initial pressure
    // at the pressure and temperature, of the gas set's composition (all the
    // gas held, at the end of a step), and at
    // least the vapour the last tick made (the steam line carries that off
    // in the next); none in a drum not started. The end of every step and
    // loading a record that does not store it agree.
    void HoldSteamOfPressure();
    // The moles HoldSteamOfPressure holds.
    double SteamOfPressure() const;
    // The gas set's share of the components the water holds, its fractions
    // summing to one: the composition of the vapour the last tick made,
    // which the next step takes out of the water.
    MaterialSet VapourOfGasSet() const;
    // The pressure at which the gas space (m3) holds those moles above the
    // initial pressure, at the temperature.
    double PressureHolding(double moles, double gasSpace) const;
    // Caption "<source's caption>新的复制" and the design of the source.
    void CopyDesign(CSimuBoilingDrum& source);

    Design m_design;
    State m_state;
    LagHistory m_temperatureLag{};
    LagHistory m_spareLag{};
    CHeldGas m_steam;

private:
    SIMUOBJECT_TYPE m_type;
    std::vector<CSimuStream*> m_portStreams;
};
