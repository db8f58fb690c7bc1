#pragma once

// The liquid-liquid separator tank "分离罐（液液）" (engine type 31): a lying
// cylinder of radius r and length L that a baffle of height h_b, standing at
// x_b from the left end, divides into two chambers under one gas space.
// Liquid fed at "左进" splits component by component (the component's
// separation efficiency goes to the light phase, the rest to the heavy
// phase); "左出" draws the heavy phase first and then the light one. What
// rises above the baffle top overflows into the right chamber (the light
// phase first; once the heavy phase alone reaches it, all the light phase
// and the heavy excess), which "右进" may feed too and "右出" drains. The
// gas of every feed joins the gas space, blanketed with nitrogen at the cold
// state and vented at "顶部气体出"; its pressure is the one at which the gas
// held and what the vent lines draw agree, within [0, maximum pressure].
//
// Every amount is balanced per component: an outlet takes what its stream
// carries, limited to what is there. The levels are in % of the baffle
// height; the baffle is used within the vessel whatever was written.
// Without a stream at either inlet every step returns the tank to its cold
// state, and the first step after a cold state starts with one more reset.
//
// The holder reports the right chamber: liquid and solids. The record's
// right amount is the right chamber's total (liquid and solids) and the
// holder's phase shares divide it, so solids that stay when the liquid ran
// out are kept as solids.

#include "engine/core/ConnPointPositionSet.h"
#include "engine/core/SimuMaterialHoldup.h"
#include "engine/models/ConnPointRoles.h"
#include "engine/models/SimuEquipment.h"
#include "engine/thermo/DynamicCompensation.h"
#include "engine/thermo/MaterialSet.h"

#include <array>
#include <vector>

class CMaterialAmounts;
class CSimuProperty;

class CSimuLLSeparatorTank : public CSimuEquipment, public CSimuMaterialHoldup {
    DECLARE_SERIAL(CSimuLLSeparatorTank)

public:
    static constexpr const char* kLeftInletName = "左进";
    static constexpr const char* kRightInletName = "右进";
    static constexpr const char* kLeftOutletName = "左出";
    static constexpr const char* kRightOutletName = "右出";
    static constexpr const char* kGasOutletName = "顶部气体出";
    static constexpr int kLagStages = 5;
    // The smallest baffle height and the closest the baffle stands to
    // either end (m).
    static constexpr double kBaffleMargin = 0.001;

    CSimuLLSeparatorTank();
    explicit CSimuLLSeparatorTank(DWORD id);

    // The device part, version 0, the flag, the 23 values, both lags, the
    // five compositions, the holder, the gas composition, the efficiencies,
    // the positions and the properties.
    void Serialize(CArchive& ar) override;
    // Binds the points of the five roles by their names.
    bool DoInitialize() override;
    // The property editor; afterwards the baffle is put back inside the
    // vessel: position within [0.001, L], height within [0.001, 2r].
    void DoConfigure() override;
    // The separation and connection-point pages; on OK both are taken back.
    void DoParameterConfigure() override;
    // Points added on the diagram become left inlets or left outlets.
    void DoAfterModifyConnPoint() override;

    MaterialSet* GetMaterialSet(CSimuConnPoint* point) override;
    int PhaseState(CSimuConnPoint* point) override;
    double Temperature(CSimuConnPoint* point) override;
    double Pressure(CSimuConnPoint* point) override;
    bool hasMaterial(CSimuConnPoint* point) override;
    bool isSource(CSimuConnPoint* point) override;
    bool isSink(CSimuConnPoint* point) override;

    void DoSimulationOnce(double dt) override;
    // Both chambers' liquids and solids and the gas space.
    void AddHeldMoles(MaterialSet& tally) override;
    // The left outlets carry off at most the phase they draw (the heavy
    // one while there is any), the right outlets at most the right
    // chamber, the vent at most the gas space.
    void LimitOutflows(double dt) override;
    // Empty chambers at the initial temperature, the gas space full of
    // nitrogen at the initial pressure, the maximum pressure twice that;
    // geometry, efficiencies and positions stay.
    void ResetSystemCoolCondition() override;

    struct Design {
        double radius = 1.0;              // m, "卧罐半径"
        double length = 3.0;              // m, "卧罐长度"
        double aboveGround = 0.0;         // m, "离地高度"
        double baffleHeight = 0.6;        // m, "挡板高度"
        double bafflePosition = 1.5;      // m from the left end, "挡板位置"
        double initialTemperature = 20.0; // C, "初始温度"
        double initialPressure = 101325.0; // Pa, "初始压力"
    };
    struct State {
        bool resetPending = true;
        double leftTemperature = 20.0;  // C, "左侧物料温度"
        double rightTemperature = 20.0; // C, "右侧物料温度"
        double pressure = 101325.0;     // Pa, "压力": of the gas space
        double maximumPressure = 200000.0; // Pa, "最大压力"
        double heavyMoles = 0.0;
        double lightMoles = 0.0;
        double leftSolidMoles = 0.0;
        double rightMoles = 0.0;        // liquid and solids of the right chamber
        double gasMoles = 0.0;
        double gasTemperature = 20.0;   // C
        double leftHeavyLevel = 0.0;    // %, "左侧液位"
        double leftTotalLevel = 0.0;    // %
        double rightLevel = 0.0;        // %, "右侧液位"
        double heavyDensity = 1000.0;   // kg/m3
        double lightDensity = 1000.0;
        double rightDensity = 1000.0;
    };
    Design& GetDesign() { return m_design; }
    State& GetState() { return m_state; }
    // Per component, the share of its incoming liquid that goes to the
    // light phase (used within [0, 1]); a component without one goes to the
    // heavy phase.
    MaterialSet& Efficiencies() { return m_efficiencies; }
    ConnPointPositionSet& Positions() { return m_positions; }
    const MaterialSet& HeavyComposition() const { return m_heavy; }
    const MaterialSet& LightComposition() const { return m_light; }
    const MaterialSet& LeftSolidComposition() const { return m_leftSolid; }
    const MaterialSet& LeftOutletComposition() const { return m_leftOutlet; }
    const MaterialSet& RightComposition() const { return m_right; }
    const MaterialSet& GasComposition() const { return m_gas; }
    // The right chamber's solids (mol), as the holder's shares tell them.
    double RightSolidMoles() const;
    // The baffle as the step uses it (m).
    double UsedBaffleHeight() const;
    double UsedBafflePosition() const;

protected:
    void CreateDefaultProperty() override;
    void CreateDefaultComponent() override;
    const ConnPointPositionSet* PointRoleNames() const override { return &m_positions; }
    // Each role any number of points.
    const CConnPointRoleRule& PointRoleRule() const override;

private:
    enum Role { kLeftInlet, kRightInlet, kLeftOutlet, kRightOutlet, kGasOutlet, kNoRole };
    static const std::vector<CString>& RoleNames();
    Role RoleOf(CSimuConnPoint* point) const;

    struct Overflow;
    void CalGasSpace(double dt);
    double CalGasPressure(double n, double P0, double T, double dt);
    Overflow CalLeftChamber();
    void CalRightChamber(Overflow& overflow);
    // The level (% of the baffle height) of a liquid volume spread over a
    // chamber of that length.
    double ChamberLevel(double volume, double chamberLength) const;
    void PublishRightComposition();

    Design m_design;
    State m_state;
    ConnPointPositionSet m_positions;
    MaterialSet m_heavy;
    MaterialSet m_light;
    MaterialSet m_leftSolid;
    MaterialSet m_leftOutlet;
    MaterialSet m_right;
    MaterialSet m_gas;
    MaterialSet m_efficiencies;
    std::array<CompensateStage, kLagStages> m_leftLag{};
    std::array<CompensateStage, kLagStages> m_rightLag{};
    CConnPointRoleBinding m_roles;
    CSimuProperty* m_rightProperty = nullptr;
    std::size_t m_publishedComponents = 0;
};
