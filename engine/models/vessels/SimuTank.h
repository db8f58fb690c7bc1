#pragma once

// The storage tank "储罐": a closed cylinder, standing (form 0, engine type
// 19) or lying (form 1, type 20), holding a liquid body (liquid, gas and
// solid shares, the device's own contents) under a gas space with its own
// composition, amount and temperature. Feed points ("进料点") add to both,
// bottom outlets ("底部液体出料点") draw from the body, top gas outlets
// ("顶部气体出料点", a name the modeller gives on the settings dialog) from the
// gas space. Each tick it balances moles and enthalpy, finds both
// temperatures from the enthalpy, the level from the geometry and the gas
// pressure that agrees with what its gas outlets draw at that pressure.
//
// The first step after construction, loading a record stored so, and every
// reset only resets; a tank without a feed stream resets on every step.
// Units: m, Pa, degrees C, mol, kg/m3; the level in % of the height (of the
// diameter when lying).

#include "engine/core/ConnPointPositionSet.h"
#include "engine/core/SimuMaterialHoldup.h"
#include "engine/models/ConnPointRoles.h"
#include "engine/models/HolderCompositionPublisher.h"
#include "engine/models/SimuEquipment.h"
#include "engine/thermo/DynamicCompensation.h"
#include "engine/thermo/MaterialSet.h"

#include <array>
#include <vector>

class CSimuProperty;

class CSimuTank : public CSimuEquipment, public CSimuMaterialHoldup {
    DECLARE_SERIAL(CSimuTank)

public:
    static constexpr const char* kFeedName = "进料点";
    static constexpr const char* kTopGasOutletName = "顶部气体出料点";
    static constexpr const char* kBottomOutletName = "底部液体出料点";
    // The temperature lags keep this many stages.
    static constexpr int kLagStages = 5;

    CSimuTank();
    explicit CSimuTank(DWORD id);

    // The device part, version 1, the settings, the positions, the initial
    // contents, the state, the lags, the gas composition, the body and the
    // properties. A version-0 record has no initial contents.
    void Serialize(CArchive& ar) override;
    // Binds the points of the three roles by their names.
    bool DoInitialize() override;
    // The property editor on the tank and its contents.
    void DoConfigure() override;
    // The positions, the initial gas and the initial liquid on the settings
    // dialog; they act at the next initialisation and reset.
    void DoParameterConfigure() override;
    // Points added on the diagram become feeds (inlets) or bottom outlets.
    void DoAfterModifyConnPoint() override;
    // 0 vertical, 1 horizontal; before Create, which captions the height.
    void SetDeviceForm(int form) override { m_form = form; }

    // By the point's position name (an unlisted point has none).
    MaterialSet* GetMaterialSet(CSimuConnPoint* point) override;
    int PhaseState(CSimuConnPoint* point) override;
    double Temperature(CSimuConnPoint* point) override;
    double Pressure(CSimuConnPoint* point) override;
    bool hasMaterial(CSimuConnPoint* point) override;
    bool hasStorageSpace(CSimuConnPoint* point) override;
    // Lines start and end at the tank, at any point.
    bool isSource(CSimuConnPoint*) override { return true; }
    bool isSink(CSimuConnPoint*) override { return true; }

    void DoSimulationOnce(double dt) override;
    // The body's phases and the gas space.
    void AddHeldMoles(MaterialSet& tally) override;
    // The bottom outlets carry off at most the body, the top gas outlets at
    // most the gas space, as they stand before the step; the feeds bring no
    // more liquid than fills the room above the body, and no more gas than
    // presses the gas space up to the pressure that drives them.
    void LimitOutflows(double dt) override;
    void ResetSystemCoolCondition() override;

    // Caption "<source's caption>新的复制", and the source's radius, height
    // or length, design pressure and height above ground.
    CSimuTank& CopyDeviceParameters(CSimuTank& source);

    // The settings and the state, as the properties show them.
    struct Geometry {
        double radius = 2.0;
        double heightOrLength = 3.0;
        double aboveGround = 0.0;
    };
    struct InitialValues {
        double pressure = 101325.0;
        double temperature = 20.0;
        MaterialSet gas;
        // Of the body: compositions and shares of liquid, gas and solid.
        std::array<MaterialSet, 3> phases;
        std::array<double, 3> shares{};
        double level = 0.0;
    };
    struct State {
        bool resetPending = true;
        double liquidTemperature = 20.0;
        double pressure = 101325.0;
        double levelHeight = 0.0;
        double level = 0.0;
        double liquidMoles = 0.0;
        double liquidDensity = 1000.0;
        double gasMoles = 0.0;
        double gasTemperature = 20.0;
        // Added to the ideal-gas pressure of the gas space.
        double basePressure = 101325.0;
        MaterialSet gasComposition;
    };
    int Form() const { return m_form; }
    Geometry& GetGeometry() { return m_geometry; }
    InitialValues& Initial() { return m_initial; }
    const State& GetState() const { return m_state; }
    ConnPointPositionSet& Positions() { return m_positions; }
    double DesignPressure() const { return m_designPressure; }

protected:
    void CreateDefaultProperty() override;
    void CreateDefaultComponent() override;
    const ConnPointPositionSet* PointRoleNames() const override { return &m_positions; }
    // Feeds, top gas outlets and bottom outlets, each role any number of points.
    const CConnPointRoleRule& PointRoleRule() const override;

private:
    enum Role { kFeed, kBottomOutlet, kTopGasOutlet, kRoleCount };

    static const std::vector<CString>& RoleNames();
    // The role of the point by its name; kRoleCount for none.
    Role RoleOf(CSimuConnPoint* point) const;

    void DoMaterialHeatBalance(double dt);
    void CalLiquidLevel(double mass, double density);
    double CalGasPressure(double n, double P0, double T, double dt);
    // The top gas outlets' flows leave the gas space.
    void DrawGasSpace();
    double GetGasOutMolesAtPressure(double P, double dt);
    // The whole cylinder, m3: the gas presses over all of it.
    double Volume() const;
    // The volume above the body, m3.
    double Room();
    // The body's moles from the initial level: the cylinder's volume below
    // the initial level height at the body's density.
    double InitialBodyMoles(double molecularWeight) const;
    void PublishCompositions();

    int m_form = 0;
    Geometry m_geometry;
    InitialValues m_initial;
    double m_designPressure = 101325.0;
    double m_designTemperature = 20.0;
    ConnPointPositionSet m_positions;
    State m_state;
    std::array<CompensateStage, kLagStages> m_liquidLag;
    std::array<CompensateStage, kLagStages> m_gasLag;
    CConnPointRoleBinding m_roles;
    CSimuProperty* m_bodyProperty = nullptr;
    CSimuProperty* m_gasProperty = nullptr;
    CHolderCompositionPublisher m_publisher;
};
