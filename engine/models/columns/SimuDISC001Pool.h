#pragma once

// The bottom of one section of the distillation columns "精馏塔Pool". It
// holds the liquid inventory: condensable gas reaching it condenses
// completely, non-condensable gas passes on, and once its lagged
// temperature reaches the bubble point the enthalpy surplus boils off into
// the gas-up stream (the top gas space's pressure found together with the
// boil-off). Pool 1 also holds the solids the whole column is fed. A
// reboiler "再沸器" fed from one of its outlets and returning into one of
// its inlets is a heat source: the pool drives the reboiler's model each
// step and takes back only the heat of the returning vapour, no more of it
// than brings the pool to the steam's temperature (the vapour's own once
// the steam is shut), boiling there as far as its gas space lets it.

#include "engine/models/columns/SimuColumnPool.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/DynamicCompensation.h"

#include <array>

class CSimuConnPoint;
class CSimuReboiler;

class CSimuDISC001Pool : public CSimuColumnPool {
    DECLARE_SERIAL(CSimuDISC001Pool)

public:
    static constexpr int kLagStages = 5;
    using LagHistory = std::array<CompensateStage, kLagStages>;

    CSimuDISC001Pool();
    ~CSimuDISC001Pool() override;

    // Device part, int32 version 1, radius, bottom height, initial
    // temperature and pressure, pressure, temperature, bubble temperature,
    // liquid moles, density, level, the gas-up stream, the temperature, drop
    // and spare lags (5 stages each; a version-0 record has no spare lag,
    // which then takes the gas-up stream's flow), the vapour, the contents.
    // Loading takes the solids held from the contents' shares.
    void Serialize(CArchive& ar) override;
    void DoSimulationOnce(double dt) override;
    // Empty, at the initial pressure and temperature.
    void ResetSystemCoolCondition() override;
    // base + dP through a two-stage lag of 60 steps while the pool boils
    // (the bubble point follows the new pressure, the temperature follows it
    // down only), fading otherwise; then drives the reboiler it feeds, if
    // any.
    void SetPoolPressure(double base, double dP) override;
    // The liquid and the solids.
    void AddHeldMoles(MaterialSet& tally) override;
    // The outlets but the reboiler's feed, which carries heat only.
    void LimitOutflows(double dt) override;

    // Mixes the solids fed (mol/s of that composition) into the holdup, takes
    // out what the outlets carry off, and lists the contents as liquid and
    // solid by their holdups.
    void AddSolidFeed(const MaterialSet& solid, double amount, double dt);
    // The pool's streams to and from a reboiler are found anew, so that
    // the first step's outflow limits already leave the reboiler's feed
    // alone, in a fresh run as in one reopened from a file.
    void FindReboilerStreamsAnew();
    // The outlet points the column's top gas leaves by.
    void SetTopOutletPoints(std::vector<CSimuConnPoint*> points) { m_topOutletPoints = std::move(points); }
    // The liquid's composition, its amount unchanged.
    void SetLiquidComposition(const MaterialSet& liquid) { UpdateMaterialSet(&m_liquidSet, liquid); }
    void SetNonCondenMaterialSet(MaterialList nonCondensables) { m_nonCondensables = std::move(nonCondensables); }
    const MaterialList& GetNonCondenMaterialSet() const { return m_nonCondensables; }
    void SetColumnHeight(double height) { m_columnHeight = height; }
    void SetTopPressure(double pressure) { m_topPressure = pressure; }

    double GetBubbleTemperature() const { return m_bubbleTemperature; }
    double GetLiquidMoles() const { return m_liquidMoles; }
    double GetSolidMoles() const { return m_solidMoles; }
    double GetColumnHeight() const { return m_columnHeight; }
    const MaterialSet& Liquid() const { return m_liquidSet; }
    const MaterialSet& Vapour() const { return m_gasSet; }
    const MaterialSet& Solid() const { return m_solidSet; }
    const LagHistory& SpareLag() const { return m_spareLag; }
    CSimuStream* ReboilerFeed() const { return m_reboilerFeed; }
    CSimuStream* ReboilerReturn() const { return m_reboilerReturn; }

private:
    void FindReboilerStreams();
    // The moles boiled off at pressure P with enthalpy H (J) in the liquid,
    // within [0, liquid moles]; the bubble temperature and vapour follow P.
    double CalBoilOff(double P, double H);
    // The moles the top outlets' lines draw in dt.
    double GetTopOutflow(double dt) const;
    // The boil-off against the top gas space whose pressure it raises.
    double SolveBoilOffPressure(double H, double dt);
    // The column's gas space above the pool (m3).
    double GasSpaceVolume() const;
    // The heat of the vapour that boils off at that temperature and lifts
    // the gas space to the liquid's bubble pressure there. Infinite without
    // a gas space or a liquid.
    double BoilOffHeatAt(double temperature) const;
    // The heat that brings the pool to boiling at that temperature: its
    // liquid warmed there, and the vapour boiled off that lifts the gas
    // space to the liquid's bubble pressure there. Infinite without a gas
    // space or a liquid.
    double HeatToBoilAt(double temperature) const;
    void UpdateLevel();
    // The gas-up stream carries that much of the composition.
    void SendGasUp(double moles, MaterialSet composition);
    void DriveReboiler(CSimuReboiler& reboiler);

    double m_columnHeight = 20.6;
    double m_topPressure = 101325.0;
    double m_bubbleTemperature = 20.0;
    double m_liquidMoles = 0.0;
    double m_solidMoles = 0.0;
    LagHistory m_temperatureLag;
    LagHistory m_dropLag{};
    LagHistory m_spareLag{};
    MaterialList m_nonCondensables;
    CSimuStream* m_reboilerFeed = nullptr;
    CSimuStream* m_reboilerReturn = nullptr;
    std::vector<CSimuConnPoint*> m_topOutletPoints;
    // Pool pressure less the top pressure, taken before each boil-off solve.
    double m_pressureDifference = 0.0;
};
