#pragma once

// The gas-liquid separator "分离器" (engine type 41): a standing closed
// cylinder fed at "进料点", drawn at "液体出料点" (its liquid holdup) and
// "气体出料点" (its gas space). Each step it splits the gas of every feed
// component by component: the component's separation efficiency goes to the
// gas space, the rest stays with the liquid holdup, as carried gas for a
// non-condensable component and as liquid otherwise; feed liquid and solids
// join the liquid holdup. Both holdups find their temperatures from the
// enthalpy, the gas space the pressure that balances its outlet lines, the
// liquid the level, and the liquid outlets carry the liquid holdup.
//
// The first step after construction, after a reset or after loading a
// record stored so only resets; a separator without a gas outlet stream
// resets on every step. Units: m, Pa, degrees C, mol, kg/m3; the level in %
// of the height (not limited).

#include "engine/core/ConnPointPositionSet.h"
#include "engine/core/SimuMaterialHoldup.h"
#include "engine/models/ConnPointRoles.h"
#include "engine/models/HolderCompositionPublisher.h"
#include "engine/models/SimuEquipment.h"
#include "engine/thermo/CoefficientSetArchive.h"
#include "engine/thermo/DynamicCompensation.h"
#include "engine/thermo/MaterialSet.h"

#include <array>
#include <vector>

class CSimuProperty;

class CSimuSeparator : public CSimuEquipment, public CSimuMaterialHoldup {
    DECLARE_SERIAL(CSimuSeparator)

public:
    static constexpr const char* kFeedName = "进料点";
    static constexpr const char* kLiquidOutletName = "液体出料点";
    static constexpr const char* kGasOutletName = "气体出料点";
    static constexpr int kLagStages = 5;

    CSimuSeparator();
    explicit CSimuSeparator(DWORD id);

    // The device part, version 0, the flag, the values, the efficiencies,
    // the non-condensable list, the amounts, the gas composition, the
    // holder, the lag, the positions, the coefficient maps and the
    // properties.
    void Serialize(CArchive& ar) override;
    // Binds the points of the three roles by their names.
    bool DoInitialize() override;
    // The evaporation, separation, non-condensable and connection-point
    // pages; on OK all of them are taken back. Nothing is reset.
    void DoParameterConfigure() override;
    // Points added on the diagram become feeds (inlets) or liquid outlets.
    void DoAfterModifyConnPoint() override;

    MaterialSet* GetMaterialSet(CSimuConnPoint* point) override;
    MixPMaterialSet* GetMixPMaterialSet(CSimuConnPoint* point) override;
    int PhaseState(CSimuConnPoint* point) override;
    double Temperature(CSimuConnPoint* point) override;
    double Pressure(CSimuConnPoint* point) override;
    bool hasMaterial(CSimuConnPoint* point) override;
    // Outlets start lines, inlets end them.
    bool isSource(CSimuConnPoint* point) override;
    bool isSink(CSimuConnPoint* point) override;

    void DoSimulationOnce(double dt) override;
    // The liquid holdup (carried gas and solids included) and the gas space.
    void AddHeldMoles(MaterialSet& tally) override;
    // The liquid outlets carry off at most the liquid holdup, the gas
    // outlets at most the gas space.
    void LimitOutflows(double dt) override;
    // Empty, at the initial temperature and pressure; efficiencies, lists,
    // coefficients and geometry stay.
    void ResetSystemCoolCondition() override;

    // Caption "<source's caption>新的复制", and the source's geometry, initial
    // temperature and pressure and design pressure.
    CSimuSeparator& CopyDeviceParameters(CSimuSeparator& source);

    struct Design {
        double radius = 1.0;               // m, "半径"
        double height = 3.0;               // m, "高度"
        double initialPressure = 101325.0; // Pa, "初始压强": also of the gas space without gas
        double initialTemperature = 20.0;  // C, "初始温度"
        double designTemperature = 20.0;   // C, "设计温度"
        double designPressure = 101325.0;  // Pa, "设计压力"
        double aboveGround = 0.0;          // m, "离地高度"
    };
    struct State {
        bool resetPending = true;
        double liquidDensity = 1000.0; // kg/m3
        double levelHeight = 0.0;      // m
        double level = 0.0;            // %, "液位"
        double pressure = 101325.0;    // Pa, "压力": of the gas space
        double liquidTemperature = 20.0; // C, "液相温度"
        double gasTemperature = 20.0;  // C, "汽相温度"
        double liquidMoles = 0.0;
        double carriedGasMoles = 0.0;  // gas held with the liquid
        double solidMoles = 0.0;
        double gasMoles = 0.0;         // in the gas space
    };
    Design& GetDesign() { return m_design; }
    State& GetState() { return m_state; }
    // Per component, the share of its feed gas that goes to the gas space
    // (used within [0, 1]).
    MaterialSet& Efficiencies() { return m_efficiencies; }
    MaterialList& NonCondensable() { return m_nonCondensable; }
    const MaterialSet& GasComposition() const { return m_gasComposition; }
    ConnPointPositionSet& Positions() { return m_positions; }

protected:
    void CreateDefaultProperty() override;
    void CreateDefaultComponent() override;
    const ConnPointPositionSet* PointRoleNames() const override { return &m_positions; }
    // Feeds, gas and liquid outlets, each role any number of points.
    const CConnPointRoleRule& PointRoleRule() const override;

private:
    enum Role { kFeed, kLiquidOutlet, kGasOutlet };
    static const std::vector<CString>& RoleNames();
    Role RoleOf(CSimuConnPoint* point) const;

    bool IsNonCondensable(const CSimuMaterial* material) const;
    // The feeds' gas split, their liquid and solids, and what the liquid
    // outlets took, into the amounts and enthalpies.
    void DoMaterialHeatBalance();
    void UpdateTemperatures();
    double CalGasPressure(double n, double P0, double T, double dt);
    double GetGasOutMolesAtPressure(double P, double dt);
    void CalLiquidLevel();
    // The liquid outlets' lines carry the liquid's density (its gas
    // dissolved); what they carry is the holdup as the next tick begins,
    // not this step's, whose flow they carried at the holdup it began with.
    void MarkLiquidOutletsDissolved();
    void PublishCompositions();

    Design m_design;
    State m_state;
    MaterialSet m_efficiencies;
    MaterialList m_nonCondensable;
    MaterialSet m_gasComposition;
    std::array<CompensateStage, kLagStages> m_lag{};
    ConnPointPositionSet m_positions;
    ActivitySet m_activity;
    ActivitySet m_oldActivity;
    EquilPFacSet m_equilPFac;
    EquilPFacSet m_oldEquilPFac;
    CConnPointRoleBinding m_roles;
    // The enthalpies of the step (J): the liquid holdup's and the gas
    // space's.
    double m_liquidHeat = 0.0;
    double m_gasHeat = 0.0;
    CSimuProperty* m_contentsProperty = nullptr;
    CSimuProperty* m_gasProperty = nullptr;
    CHolderCompositionPublisher m_publisher;
};
