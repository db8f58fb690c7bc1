#pragma once

// The liquid tank with interface level "带界位储液罐": a standing tank
// without gas space, fed at two top inlets, drawn at the bottom (the lower
// liquid layer) and at a side outlet at half height (the upper layer). It
// tracks its liquid by mass and composition; with three or more significant
// components the liquid splits into two layers by the components' phase
// equilibrium coefficients, and the lower layer's height is the interface
// level "界位". No engine type makes it: it comes only from project files.
// Its points play their roles by their places on the picture.
//
// Units: m, Pa, degrees C, kg, mol; levels in % of the height.

#include "engine/core/SimuMaterialHoldup.h"
#include "engine/models/SimuEquipment.h"
#include "engine/thermo/MaterialSet.h"

#include <array>

class CSimuStream;

class CSimuTankWithInterface : public CSimuEquipment, public CSimuMaterialHoldup {
    DECLARE_SERIAL(CSimuTankWithInterface)

public:
    CSimuTankWithInterface();

    // The device part, version 0, the values, the holder, the properties,
    // then the lower and upper layers' compositions.
    void Serialize(CArchive& ar) override;
    // Binds the point at each role's place (every former binding forgotten
    // first).
    bool DoInitialize() override;
    // The property editor on the tank and its liquid.
    void DoConfigure() override;

    MaterialSet* GetMaterialSet(CSimuConnPoint* point) override;
    double Temperature(CSimuConnPoint*) override { return m_state.temperature; }
    // The maximum pressure at a feed while the level is above 99 %, the
    // liquid head at the outlets (at the side outlet only above half
    // height), the standard pressure at any other point.
    double Pressure(CSimuConnPoint* point) override;
    // The outlets the tank draws (the first point at each outlet's place),
    // while they have liquid to give.
    bool hasMaterial(CSimuConnPoint* point) override;
    // The feeds the tank takes in (the first point at each feed's place);
    // any other point takes nothing.
    bool hasStorageSpace(CSimuConnPoint* point) override;
    bool isSource(CSimuConnPoint*) override { return true; }
    bool isSink(CSimuConnPoint*) override { return true; }

    void DoSimulationOnce(double dt) override;
    // The liquid.
    void AddHeldMoles(MaterialSet& tally) override;
    // Both outlets together carry off at most the liquid.
    void LimitOutflows(double dt) override;
    // Empty at 20 degrees C and the standard pressure.
    void ResetSystemCoolCondition() override;

    // Caption "<source's caption>新的复制", and the source's radius, height,
    // maximum pressure and height above ground.
    CSimuTankWithInterface& CopyDeviceParameters(CSimuTankWithInterface& source);

    struct Design {
        double radius = 2.0;               // m, "半径"
        double height = 3.0;               // m, "高度"
        double maximumPressure = 151987.5; // Pa, "最大压力"
        double aboveGround = 0.0;          // m, "离地高度"
    };
    struct State {
        double levelHeight = 0.0;     // m
        double level = 0.0;           // %, "液位"
        double pressure = 101325.0;   // Pa, "压力"
        double temperature = 20.0;    // C, "温度"
        double volume = 0.0;          // m3
        double liquidMass = 0.0;      // kg
        double capacity = 0.0;        // kg, the most the tank holds
        double liquidDensity = 1000.0; // kg/m3
        double interfaceLevel = 0.0;  // %, "界位"
    };
    Design& GetDesign() { return m_design; }
    State& GetState() { return m_state; }
    const MaterialSet& Liquid() const { return *GetPhaseComposition(MATERIAL_PHASE_LIQUID); }
    const MaterialSet& LowerPhase() const { return m_lower; }
    const MaterialSet& UpperPhase() const { return m_upper; }

    // Splits the liquid of moles into the lower and upper layers and sets
    // the interface level; one layer of the liquid's composition when it
    // has too few components or the split has no solution.
    void SplitLiquidPhases(double moles);

protected:
    void CreateDefaultProperty() override;
    void CreateDefaultComponent() override;

private:
    enum Role { kFeed1, kBottomOutlet, kFeed2, kSideOutlet, kRoleCount };
    Role RoleOf(const CSimuConnPoint* point) const;
    // The point stands at the role's place and is the one the tank reads
    // there (the first).
    bool BearsItsRole(const CSimuConnPoint* point, Role role) const;
    CSimuStream* StreamOf(Role role) const;
    double LiquidDensityNow();
    // The liquid head at the outlets.
    double OutletPressure();
    void SinglePhase();
    // Moles of the liquid held.
    double HeldMoles() const;

    Design m_design;
    State m_state;
    MaterialSet m_lower;
    MaterialSet m_upper;
    std::array<CSimuConnPoint*, kRoleCount> m_points{};
};
