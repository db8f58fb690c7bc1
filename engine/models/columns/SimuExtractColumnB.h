#pragma once

// The rotating-disc extraction column "转盘萃取塔" (engine type 45). A heavy
// liquid fed at the top ("顶部重相液体进料") meets a light liquid fed at the
// bottom ("底部轻相液体进料"); the column holds them as the extract phase
// (bottom side) and the raffinate phase (top side), whose boundary is the
// interface level "界位". Every step it pours both phases into its trays
// from the bottom up, lets each tray split its content by the components'
// phase-equilibrium constants (the column's own, lent to the components for
// the trays' step), and the liquid rising from the top tray becomes the
// raffinate. The light phase leaves at the top ("顶部出料"), the heavy phase
// at the bottom ("底部出料"); solids fed with the liquids are held apart.
//
// Not a frame column: one stack of N + 1 trays (tray 0 is kept and stored
// but never stepped), no pools, ports told apart by role names. A column
// without a stream at its top discharge stays in its reset state; the step
// after a reset starts from the initial contents and goes on at once.
// Units: m, Pa, ℃, mol, kg; levels in % of the tower height.

#include "engine/core/ConnPointPositionSet.h"
#include "engine/core/SimuMaterialHoldup.h"
#include "engine/models/SimuEquipment.h"
#include "engine/thermo/CoefficientSetArchive.h"
#include "engine/thermo/DynamicCompensation.h"
#include "engine/thermo/MaterialSet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CSimuExtractColumnTray;
class CSimuProperty;
class CSimuStream;

class CSimuExtractColumnB : public CSimuEquipment, public CSimuMaterialHoldup {
    DECLARE_SERIAL(CSimuExtractColumnB)

public:
    // The roles, in the order of the role names.
    enum Role : int { kTopFeed = 0, kBottomFeed = 1, kTopDischarge = 2, kBottomDischarge = 3, kNoRole = -1 };
    static constexpr int kLagStages = 5;
    // The property editor accepts tray counts within ± this.
    static constexpr double kMaxTrayCount = 1000.0;

    CSimuExtractColumnB();
    explicit CSimuExtractColumnB(DWORD id);
    ~CSimuExtractColumnB() override;

    static const std::vector<CString>& RoleNames();

    // Device part, int32 version 1, the flag, the settings, the roles, the
    // initial contents, the state, the motor switch, the phase-equilibrium
    // maps, the trays, the lag, five compositions, the holder and the
    // properties. A version-0 record has no initial contents; a tray count
    // that is no number or whose trays the bytes left cannot hold is damage.
    void Serialize(CArchive& ar) override;
    // Binds the role streams and hands the feeds to the bottom and top trays.
    bool DoInitialize() override;
    // Main equipment; the streams are bound again, since the engine rebuilds
    // its registrations whenever pipes come or go.
    void RegisterSelfToSimuEngine(CMarvoltSimuEngine* engine) override;
    // The property editor; a new tray count rebuilds the trays, new
    // geometry reaches them. A tray count that is no number, or beyond
    // ± kMaxTrayCount, is refused with a message and the old one kept.
    void DoConfigure() override;
    // "综合设置" with the extraction, connection-point and initial-level pages.
    void DoParameterConfigure() override;
    // Points edited on the diagram: the roles of points gone are dropped.
    void DoAfterModifyConnPoint() override;

    // By role (see the table in the source).
    MaterialSet* GetMaterialSet(CSimuConnPoint* point) override;
    double Temperature(CSimuConnPoint* point) override;
    double Pressure(CSimuConnPoint* point) override;
    bool isSource(CSimuConnPoint*) override { return true; }
    bool isSink(CSimuConnPoint*) override { return true; }
    bool hasMaterial(CSimuConnPoint* point) override;
    // An inlet whose line brings gas has none: the column holds no gas.
    bool hasStorageSpace(CSimuConnPoint* point) override;

    void DoSimulationOnce(double dt) override;
    // The liquid and the solids.
    void AddHeldMoles(MaterialSet& tally) override;
    // Both discharges together carry off at most what the column holds of
    // each component.
    void LimitOutflows(double dt) override;
    // The initial contents up to the initial level, all of it extract; the
    // solids are emptied too.
    void ResetSystemCoolCondition() override;

    // The settings and the state, as the properties show them.
    struct Settings {
        double trayCount = 10.0;
        double radius = 1.0;
        double height = 20.6;
        double bottomHeight = 3.0;
        double elevation = 0.0;
        double initialTemperature = 20.0;
        double initialPressure = 101325.0;
        double maximumPressure = 101325.0;
        bool motor = false;
    };
    struct State {
        double liquidHeight = 0.0;
        double level = 0.0;
        double interfaceHeight = 0.0;
        double interfaceLevel = 0.0;
        double density = 1000.0;
        double moles = 0.0;
        double mass = 0.0;
        double solidMoles = 0.0;
        double extractMoles = 0.0;
        double raffinateMoles = 0.0;
        double temperature = 20.0;
        double topPressure = 101325.0;
        double bottomPressure = 101325.0;
    };
    // The contents a reset starts from.
    struct InitialContents {
        std::array<MaterialSet, 3> phases; // liquid, gas, solid
        std::array<double, 3> shares{};
        double level = 0.0;
    };

    const Settings& GetSettings() const { return m_settings; }
    const State& GetState() const { return m_state; }
    const InitialContents& GetInitialContents() const { return m_initial; }
    const ConnPointPositionSet& GetConnPointPositionSet() const { return m_roles; }
    const PhaseEquilFacSet& GetPhaseEquilFacs() const { return m_phaseEquil; }
    const PhaseEquilFacSet& GetRestorePhaseEquilFacs() const { return m_restorePhaseEquil; }
    const MaterialSet& GetExtract() const { return m_extract; }
    const MaterialSet& GetRaffinate() const { return m_raffinate; }
    const MaterialSet& GetMixture() const { return m_mixture; }
    const MaterialSet& GetTopDischarge() const { return m_topDischarge; }
    const MaterialSet& GetBottomDischarge() const { return m_bottomDischarge; }
    bool IsResetPending() const { return m_resetPending; }
    // Trays 0 to N; the step uses 1 to N.
    std::span<const std::unique_ptr<CSimuExtractColumnTray>> Trays() const { return m_trays; }
    // The stream bound to the role at the last binding; null when none.
    CSimuStream* RoleStream(Role role) const { return m_roleStreams[static_cast<std::size_t>(role)]; }

protected:
    // The name, then binds 2 to 15, 17 and 16.
    void CreateDefaultProperty() override;
    // The four points of the default table with their roles.
    void CreateDefaultComponent() override;
    // Properties, points and roles, then the lag at the initial temperature.
    void Create() override;
    const ConnPointPositionSet* PointRoleNames() const override { return &m_roles; }
    // One point of each role.
    const CConnPointRoleRule& PointRoleRule() const override;

private:
    Role RoleOf(CSimuConnPoint* point) const;
    // Trays stepped: 1 to this (0 with fewer than two trays).
    std::size_t SteppedTrays() const;

    void RebuildExtractTrays();
    void ChainExtractTrays();
    // Binds the role streams and puts the feeds on trays 1 and N.
    void BindStreams();
    // Rebuilds the trays when the count no longer matches them (a tray
    // count changed behind the property editor); one that is no number or
    // out of range returns to the trays there are.
    void KeepTraysInStepWithCount();

    // The parts of a step.
    double BalanceStreams(double& enthalpy);
    void FillTrays();
    void StepTrays(double dt);
    void SplitPhases();
    // The discharge compositions; the moles the top discharge draws.
    double SetDischarges(double dt);
    void BalanceSolids();
    void ListTopDischarge(double topDrawn);
    void PublishPhaseCompositions(MaterialSet extract, MaterialSet raffinate);
    void EmptyContents();
    double Area() const;
    double LevelOf(double height) const;

    bool m_resetPending = true;
    std::int32_t m_unnamedInt = 1;
    double m_unnamedDouble = 1.0;
    double m_volume;
    Settings m_settings;
    State m_state;
    InitialContents m_initial;
    ConnPointPositionSet m_roles;
    std::vector<std::unique_ptr<CSimuExtractColumnTray>> m_trays;
    std::array<CSimuStream*, 4> m_roleStreams{};
    MaterialSet m_extract;
    MaterialSet m_raffinate;
    MaterialSet m_bottomDischarge;
    MaterialSet m_topDischarge;
    MaterialSet m_mixture;
    std::array<CompensateStage, kLagStages> m_temperatureLag{};
    PhaseEquilFacSet m_phaseEquil;
    PhaseEquilFacSet m_restorePhaseEquil;
    CSimuProperty* m_extractProperty = nullptr;
    CSimuProperty* m_raffinateProperty = nullptr;
};
