#pragma once

// The gasification furnace "气化炉" (engine type 34): a standing vessel with
// twelve ports and three holdups. The furnace (the device's own contents:
// liquid, gas and solid) takes the feeds of ports 1 to 3, runs its
// reactions and gives its gas and solid to the syngas outlet (port 11); its
// solid falls into the lower chamber, a bath in the lower 0.3 of the vessel
// fed with water at port 8 and drained at ports 9 and 10. The syngas leaving
// is humidified from the bath up to a target water fraction. Two coolant
// circuits pass through: port 5 to 7 takes heat from the furnace, port 4 to
// 6 from the syngas. Port 0 brings the ignition gas: with the ignition
// switch "点火开关" on and gas flowing there, the diesel combustion (reaction
// 8) starts and stays on until a reset; the copper-oxide reduction (16)
// always runs; every other reaction runs while the furnace is at 600
// degrees C and 600 Pa or more.
//
// The step does nothing while any port lacks a stream. The first step after
// construction, loading a record stored so, or a reset starts the furnace
// from the initial temperature and pressure with nitrogen, unlit. Units: m,
// m2, W/(m2 K), Pa, degrees C, mol, kg.

#include "engine/core/SimuMaterialHoldup.h"
#include "engine/models/reactors/SimuCopperCatalystReactor.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"

class CSimuProperty;

class CSimuGasifier : public CSimuCopperCatalystReactor, public CSimuMaterialHoldup {
    DECLARE_SERIAL(CSimuGasifier)

public:
    enum Port {
        kIgnitionGas = 0,
        kFeed1 = 1,
        kFeed2 = 2,
        kFeed3 = 3,
        kSyngasCoolantIn = 4,
        kFurnaceCoolantIn = 5,
        kSyngasCoolantOut = 6,
        kFurnaceCoolantOut = 7,
        kBathWater = 8,
        kLowerOutlet = 9,
        kLowerBottomOutlet = 10,
        kSyngas = 11,
        kPortCount = 12
    };
    static constexpr UINT kDieselCombustionId = 8;
    static constexpr UINT kCopperOxideReductionId = 16;
    static constexpr UINT kWaterGasId = 3;
    static constexpr double kTargetWaterFraction = 0.437;
    static constexpr double kLowerChamberShare = 0.3;

    CSimuGasifier();
    explicit CSimuGasifier(DWORD id);

    // The device part, version 7, settings and state, both lags, the
    // furnace, the properties, the reactions, the lower chamber and the
    // catalyst; older versions lack what came later and take stated values.
    void Serialize(CArchive& ar) override;
    void Create() override;
    // Binds the ports, then lets the syngas take up the bath's water again
    // as the last step left it: whether the bath gives off water depends on
    // its line, which a record being loaded does not reach yet.
    bool DoInitialize() override;
    // The reaction dialog; on OK the species and phase tables follow.
    void DoParameterConfigure() override;

    CSimuConnPoint* GetThroughConnPoint(CSimuConnPoint* in) override;
    int PhaseState(CSimuConnPoint* point) override;
    double Temperature(CSimuConnPoint* point) override;
    double Pressure(CSimuConnPoint* point) override;
    MixPMaterialSet* GetMixPMaterialSet(CSimuConnPoint* point) override;
    bool isSource(CSimuConnPoint* point) override;
    bool isSink(CSimuConnPoint* point) override;
    bool isHeatExchangeEquipment(CSimuConnPoint* point) override;
    bool hasMaterial(CSimuConnPoint* point) override;

    void DoSimulationOnce(double dt) override;
    // The furnace's phases, the catalyst and the lower chamber.
    void AddHeldMoles(MaterialSet& tally) override;
    // The syngas outlet carries off at most the furnace's gas and solid,
    // the lower chamber's outlets at most the chamber.
    void LimitOutflows(double dt) override;
    // The cold state: empty, unlit and at its defaults; the syngas it hands
    // on follows from the empty furnace, as a record loaded there derives it.
    void ResetSystemCoolCondition() override;

    // Caption "<source's caption>新的复制", the geometry, the maximum
    // pressure and the initial values.
    CSimuGasifier& CopyDeviceParameters(CSimuGasifier& source);

    struct Settings {
        double elevation = 0.0;
        double radius = 1.5;
        double height = 14.5;
        double maxPressure = 303975.0;
        double initialTemperature = 20.0;
        double initialPressure = 101325.0;
        double spareCoefficient = 0.8;
        double furnaceHeatTransferCoefficient = 2000.0;
        double furnaceHeatTransferArea = 3.0;
        double syngasHeatTransferCoefficient = 2000.0;
        double syngasHeatTransferArea = 3.0;
        double pressureDropCoefficient = 0.0;
    };
    // Furnace, lower chamber and syngas.
    struct State {
        bool started = false;
        bool ignition = false;
        double volume = 0.0;
        double lowerVolume = 0.0;
        double pressure = 101325.0;
        double furnaceTemperature = 20.0;
        double middleTemperature = 20.0;
        double upperTemperature = 20.0;
        double furnaceMolarEnthalpy = 0.0;
        double furnaceGas = 0.0;
        double furnaceLiquid = 0.0;
        double furnaceSolid = 0.0;
        double level = 0.0;
        double lowerTemperature = 20.0;
        double lowerPressure = 101325.0;
        double lowerMass = 0.0;
        double lowerDensity = 0.0;
        double lowerLiquid = 0.0;
        double lowerSolid = 0.0;
        double lowerGas = 0.0;
        double syngasTemperature = 20.0;
        double syngasLinePressure = 101325.0;
        bool syngasLagStarted = false;
        double targetWaterFraction = kTargetWaterFraction;
        double humidification = 0.0;
        // Of the last step: mol of solid to the lower chamber and the J it
        // took along, mol of bath water leaving with the syngas, J
        // exchanged by the port flows, W taken by the furnace coolant, the
        // changes' common scale.
        double solidDischarge = 0.0;
        double solidDischargeEnthalpy = 0.0;
        double vapourFlow = 0.0;
        double flowEnthalpy = 0.0;
        double furnaceCoolantDuty = 0.0;
        double changeScale = 1.0;
    };
    Settings& GetSettings() { return m_settings; }
    State& GetState() { return m_state; }
    CSimuMixPhaseMaterialHolder& LowerChamber() { return m_lowerChamber; }
    CSimuMixPhaseMaterialHolder& Syngas() { return m_syngas; }

protected:
    void CreateDefaultProperty() override;

private:
    bool AllPortsConnected() const;
    void InitFurnaceState();
    // Reactions without a switch go out: the combustion needs a new
    // ignition.
    void PutOutReactions();
    void ExchangeFeedAndProduct(double syngasFlow);
    void UpdateReactionSwitches();
    bool IsIgnited() const;
    bool IsFurnaceHot() const;
    void CalSpeciesConcentration();
    void RunFurnaceReactions();
    void ApplyFurnaceSpeciesChanges();
    // The furnace phases' shares from their amounts.
    void UpdateFurnacePhases();
    // The coolant leaves the outlet of that inlet as it came, until a duty
    // warms it.
    void PassCoolant(int inlet, int outlet);
    double CalFurnaceCoolantHeat();
    void UpdateFurnaceTemperature(double startMoles, double startEnthalpy, double coolantHeat);
    double CalSyngasCoolantHeat(double syngasFlow, double coolantFlow);
    void UpdateSyngasTemperature(double syngasFlow);
    void UpdateSyngasComposition();
    void SaturateSyngas();
    bool IsHumidificationActive() const;
    double GetSyngasGasFraction() const;
    void SendToSyngasLine(double syngasFlow);
    void DoLowerChamberStep();
    // Adds sign × the moles of each component the lower chamber holds.
    void AddLowerChamberHeld(MaterialSet& tally, double sign) const;

    Settings m_settings;
    State m_state;
    LagHistory m_furnaceLag{};
    LagHistory m_syngasLag{};
    CSimuMixPhaseMaterialHolder m_lowerChamber;
    CSimuMixPhaseMaterialHolder m_syngas;
    // The furnace's phases without its liquid.
    MixPMaterialSet m_syngasComposition;
    // The composition of the solid the furnace gave to the lower chamber
    // in this step.
    MaterialSet m_dischargedSolid;
    CSimuProperty* m_compositionProperty = nullptr;
};
