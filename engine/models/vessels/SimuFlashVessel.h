#pragma once

// What the flash drum "闪蒸器" and the thin-film evaporator "薄膜蒸发器"
// share: a closed cylinder holding a liquid (with its solids) and its vapour
// at one temperature, fed at "进料点", drawn at "气体出料点" (the vapour) and
// "液体出料点" (the liquid and solids). Each tick the contents take in and
// give out what the lines carry and find their temperature from the
// enthalpy; then the whole holdup is flashed: the pressure is the one at
// which the vapour the liquid gives off at its bubble point, with the
// non-condensable gas held aside, balances what the gas outlet lines draw.
// A gas that cannot stay liquid there is held aside as well: the liquid
// boils at the vessel's pressure all the same, but the vapour the vessel
// holds condenses beside that gas only as its own pressure (its share of
// the vessel's by its moles) drives it, so a gas crossing its liquid edge
// does not drive the vapour it stood with into the liquid. The vessel's
// own activity and vapour-pressure coefficients are lent to the component
// bank for the flash. The level follows from the geometry (a lying drum by
// the ratio of a lying cylinder), a full vessel drops what it cannot hold,
// and a gas outlet line whose far end stands at a higher pressure lifts the
// vessel's pressure to it.
//
// Units: m, Pa, degrees C, mol, kg/m3; the level in % of the height (of the
// diameter when lying).

#include "engine/core/ConnPointPositionSet.h"
#include "engine/core/SimuMaterialHoldup.h"
#include "engine/models/ConnPointRoles.h"
#include "engine/models/SimuEquipment.h"
#include "engine/thermo/CoefficientSetArchive.h"
#include "engine/thermo/DynamicCompensation.h"
#include "engine/thermo/MaterialSet.h"

#include <array>
#include <optional>
#include <vector>

class CSimuProperty;

class CSimuFlashVessel : public CSimuEquipment, public CSimuMaterialHoldup {
    DECLARE_DYNAMIC(CSimuFlashVessel)

public:
    static constexpr const char* kFeedName = "进料点";
    static constexpr const char* kGasOutletName = "气体出料点";
    static constexpr const char* kLiquidOutletName = "液体出料点";
    static constexpr int kLagStages = 5;
    using LagHistory = std::array<CompensateStage, kLagStages>;

    // Binds the points of each role by their names (every former binding
    // forgotten first).
    bool DoInitialize() override;
    // The evaporation, non-condensable and connection-point pages; on OK the
    // coefficients (with the bank's own as the old maps), the positions and
    // the non-condensable list are taken back. Nothing is reset.
    void DoParameterConfigure() override;
    // Points added on the diagram become feeds (inlets) or liquid outlets.
    void DoAfterModifyConnPoint() override;

    // By the point's position name (an unlisted point has none).
    MaterialSet* GetMaterialSet(CSimuConnPoint* point) override;
    int PhaseState(CSimuConnPoint* point) override;
    double Temperature(CSimuConnPoint*) override { return m_state.temperature; }
    // 1e20 at a feed while the level is above 99 % (the feed line stops),
    // the liquid head added at a liquid outlet, the pressure elsewhere.
    double Pressure(CSimuConnPoint* point) override;
    bool hasMaterial(CSimuConnPoint* point) override;
    // The moles the gas outlet lines would draw in dt at the pressure P.
    double GetGasOutFlowByP(double P, double dt) override;

    // Empty, at the initial temperature and pressure; the settings, the
    // coefficients and the lists stay.
    void ResetSystemCoolCondition() override;
    // The liquid, the solids and the vapour.
    void AddHeldMoles(MaterialSet& tally) override;
    // The liquid outlets carry off at most the liquid and solids, the gas
    // outlets at most the vapour.
    void LimitOutflows(double dt) override;

    struct Geometry {
        double radius = 1.0;          // m, "半径"
        double heightOrLength = 3.0;  // m, "高度" ("长度" when lying)
        double aboveGround = 0.0;     // m, "离地高度"
    };
    struct Design {
        double initialTemperature = 20.0;  // C, "初始温度"
        double initialPressure = 101325.0; // Pa, "初始压力"
        double designTemperature = 20.0;   // C, "设计温度"
        double designPressure = 101325.0;  // Pa, "设计压力"
    };
    struct State {
        bool resetPending = true;
        double temperature = 20.0;     // C, "温度": of liquid and vapour
        double pressure = 101325.0;    // Pa, "压力": of the vapour space
        double basePressure = 101325.0; // Pa, added to the vapour's ideal-gas pressure
        double levelHeight = 0.0;      // m
        double level = 0.0;            // %, "液位"
        double liquidDensity = 1000.0; // kg/m3, of liquid and solids
        double liquidMoles = 0.0;
        double gasMoles = 0.0;         // the vapour, non-condensables included
        double solidMoles = 0.0;
        double flashTemperature = 20.0; // C, boiling temperature of the last flash evaluation
        // Worked out in each tick, not stored: the gas held aside from the
        // flash, and of it what cannot stay liquid (not listed).
        double nonCondensableMoles = 0.0;
        double gasAsideMoles = 0.0;
    };
    // The vessel's own coefficients, lent to the bank for the flash, and the
    // components held back from it.
    struct Coefficients {
        ActivitySet activity;
        ActivitySet oldActivity;
        EquilPFacSet equilPFac;
        EquilPFacSet oldEquilPFac;
        MaterialList nonCondensable;
    };
    Geometry& GetGeometry() { return m_geometry; }
    Design& GetDesign() { return m_design; }
    State& GetState() { return m_state; }
    Coefficients& GetCoefficients() { return m_coefficients; }
    ConnPointPositionSet& Positions() { return m_positions; }
    // The composition the gas outlet delivers; the holder's liquid set is the
    // liquid's.
    const MaterialSet& Vapour() const { return m_vapour; }
    const MaterialSet& Liquid() const { return *GetPhaseComposition(MATERIAL_PHASE_LIQUID); }
    // What "液相组分" and "汽相组分" show: every component seen since the
    // last reset, 0 for those gone.
    const MaterialSet& LiquidShown() const { return m_liquidShown; }
    const MaterialSet& VapourShown() const { return m_vapourShown; }
    int Form() const { return m_form; }

    // The flash, with the vessel's coefficients already in the bank.
    // Whether the holdup needs one: not for an empty vessel, a subcooled
    // liquid without vapour or a superheated vapour without liquid.
    bool IsFlashNeeded();
    // Flashes the holdup (condensables only) at the pressure the gas outlets
    // balance: liquid and vapour amounts, compositions, temperature and
    // pressure.
    void DoFlash(double dt);
    // The pressure at which base + (vapour(P) - drawn(P) + non-condensables)
    // R (Tflash + 273.15) / (pi r^2 L) equals P, by secant steps from P0.
    double CalFlashPressure(const MaterialSet& z, double n, double H, double P0, double dt);
    // The vapour moles of the holdup (n moles of z with enthalpy H) at P:
    // the bubble point of the liquid at P sets the flash temperature and the
    // vapour composition, the enthalpy above an all-liquid holdup at that
    // temperature over the latent heat the amount. Where that boils nothing
    // the holdup is liquid, where it boils more than all a vapour, at the
    // temperature its enthalpy gives. Beside gas held aside for what cannot
    // stay liquid, the vapour the vessel held before the flash condenses
    // only as far as its own pressure drives it (its share of P by its moles
    // beside that gas'); where that leaves more than the boiling at P, the
    // vapour stays as it was, and so does the temperature.
    double CalFlashVapor(const MaterialSet& z, double P, double n, double H);
    bool IsNonCondensable(const CSimuMaterial* material) const;

    // The temperature lag of the balance: its order, and the steps an
    // empty vessel drifts to its initial temperature in.
    struct TemperatureLag {
        double emptySteps;
        int order;
    };

protected:
    enum Role { kFeed, kGasOutlet, kLiquidOutlet };

    // names: the position names the vessel offers, feed, gas outlet and
    // liquid outlet first; the roles are bound in that order.
    CSimuFlashVessel(DWORD id, const CString& caption, std::vector<CString> names);
    CSimuFlashVessel(const CString& caption, std::vector<CString> names);

    // +1 for a point whose stream brings material in, -1 for one whose
    // stream takes it out, 0 for a point outside the balance.
    virtual int BalanceSign(CSimuConnPoint* point) const = 0;
    const ConnPointPositionSet* PointRoleNames() const override { return &m_positions; }

    // "温度", "压力", "液位", "液相组分", "汽相组分" at bind indexes 2 to 6.
    void AddStateProperties();
    // "半径", the height's caption, "初始温度", "初始压力", "设计温度",
    // "设计压力", "离地高度" from the bind index on.
    void AddDesignProperties(UINT firstBindIndex, const char* heightCaption);

    // Takes in and gives out what the streams carried in dt (component by
    // component, never more than is there) and finds the temperature from
    // the enthalpy plus heat (J). Heat from a medium at `medium` (degrees C)
    // is no more than what the vessel holds after the flows takes to stand
    // all as vapour at the medium's temperature, and the temperature's lag
    // is held at the hotter of the medium and where the contents go without
    // it (what the lag remembers of contents that have since left heats
    // none of those left). Answers the heat the contents took.
    double DoMaterialHeatBalance(double heat, double dt, TemperatureLag lag,
                                 std::optional<double> medium = std::nullopt);
    // The liquid's height from what the vessel holds (its phase list, moles
    // and density), as its step finds it; the level stays.
    void DeriveLevelHeight();
    // How high the liquid can stand: the height standing, the diameter
    // lying.
    double LevelExtent() const;
    // After the balance: the flash with the non-condensables held aside and
    // the coefficients lent, the phase list, density and level, the shown
    // compositions and the downstream pressure.
    void SettleContents(double dt);

    // The activity maps, the vapour-pressure maps; the non-condensable list
    // where the record has it.
    void WriteCoefficients(CArchive& ar, bool withNonCondensable);
    void ReadCoefficients(CArchive& ar, bool withNonCondensable);
    // The shown compositions bound again to their properties.
    void PublishCompositions();

    bool HasFeedStream() const { return m_roles.HasStream(kFeed); }
    const CConnPointRoleBinding& Roles() const { return m_roles; }
    CString RoleNameOf(CSimuConnPoint* point) const { return PositionNameOf(m_positions, point); }
    const std::vector<CString>& Names() const { return m_names; }
    double Volume() const;

    int m_form = 0;
    Geometry m_geometry;
    Design m_design;
    State m_state;
    ConnPointPositionSet m_positions;
    MaterialSet m_vapour;
    MaterialSet m_liquidShown;
    MaterialSet m_vapourShown;
    LagHistory m_lag{};
    Coefficients m_coefficients;

private:
    // Level and level height of that mass at that density; true when the
    // vessel cannot hold it.
    bool CalLiquidLevel(double mass, double density);
    // The phase list of liquid and solids, their density and level; a full
    // vessel keeps what it holds.
    void UpdateLiquidBody();
    // The downstream rule of the gas outlets.
    void FollowDownstreamPressure();
    // CalFlashVapor's boiling at P, without what the gas held aside keeps.
    double BoilAtPressure(const MaterialSet& z, double P, double n, double H);

    // The vapour (condensables) the vessel held as its flash began.
    struct HeldVapour {
        double moles = 0.0;
        MaterialSet composition;
    };

    std::vector<CString> m_names;
    CConnPointRoleBinding m_roles;
    HeldVapour m_heldVapour;
    CSimuProperty* m_liquidProperty = nullptr;
    CSimuProperty* m_vapourProperty = nullptr;
    std::size_t m_publishedEntries = 0;
};
