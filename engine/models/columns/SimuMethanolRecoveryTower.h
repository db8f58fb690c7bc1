#pragma once

// The methanol recovery tower "甲醇回收塔" (engine type 47): a column without
// trays, a liquid pool in its bottom under a vapour space. A gas feed and a
// liquid feed meet on entering: each gas component stays gas, dissolves
// partly or wholly by Henry's law with the tower's own Henry set (lent to
// the component bank for that moment only); the liquid and the dissolved gas
// go to the pool, the rest of the gas to the vapour space. The pool leaves
// through the bottom outlet, the vapour through the top outlet. Pool and
// vapour temperatures follow from enthalpy balances, the top pressure from
// the ideal gas in the tower's volume (kept within the initial and the
// maximum pressure), the level from the pool's mass over the bottom height.
//
// Its ports are told apart by position (GetIOIndex): 0 gas feed, 1 liquid
// feed, 2 bottom outlet, 3 top outlet; a point at no port's position binds
// no stream. The first step after construction, loading with the flag set
// or a reset starts from the cold state and goes on; without a stream on the
// top outlet every step returns the tower to its cold state. The tower's own
// mixed-phase contents are the pool (liquid, and gas dissolved in it).

#include "engine/core/SimuMaterialHoldup.h"
#include "engine/models/SimuEquipment.h"
#include "engine/models/HolderCompositionPublisher.h"
#include "engine/thermo/CoefficientRecords.h"

#include <array>
#include <optional>
#include <vector>

class CSimuProperty;
class CSimuStream;
struct HenryFeedSplit;
struct LiquidFeed;

class CSimuMethanolRecoveryTower : public CSimuEquipment, public CSimuMaterialHoldup {
    DECLARE_SERIAL(CSimuMethanolRecoveryTower)

public:
    enum Port : UINT { kGasFeed = 0, kLiquidFeed = 1, kBottomOutlet = 2, kTopOutlet = 3 };
    static constexpr std::size_t kPortCount = 4;

    CSimuMethanolRecoveryTower();
    explicit CSimuMethanolRecoveryTower(DWORD id);
    ~CSimuMethanolRecoveryTower() override;

    // The device part, version 0, the flag, twenty numbers, the tower and
    // the base Henry sets, the vapour composition, the pool, the
    // properties.
    void Serialize(CArchive& ar) override;
    // Properties, points, and the Henry sets from the component bank.
    void Create() override;
    // Binds the stream of each point at a port; always true.
    bool DoInitialize() override;
    // "亨利系数设置" over a copy of the tower's Henry set, taken on OK.
    void DoParameterConfigure() override;
    void DoSimulationOnce(double dt) override;
    void ResetSystemCoolCondition() override;
    // The pool and the vapour space.
    void AddHeldMoles(MaterialSet& tally) override;
    // The bottom outlet carries off no more than the pool holds, the top
    // outlet no more than the vapour space.
    void LimitOutflows(double dt) override;

    MaterialSet* GetMaterialSet(CSimuConnPoint* point) override;
    int PhaseState(CSimuConnPoint* point) override;
    double Temperature(CSimuConnPoint* point) override;
    double Pressure(CSimuConnPoint* point) override;
    bool hasMaterial(CSimuConnPoint* point) override;
    // The two feeds' streams it reads; a point at no port takes nothing.
    bool hasStorageSpace(CSimuConnPoint* point) override;
    bool isSource(CSimuConnPoint*) override { return true; }
    bool isSink(CSimuConnPoint*) override { return true; }

    struct Design {
        double radius = 0.7;                 // m, "半径"
        double height = 15.0;                // m, "塔高"
        double bottomHeight = 4.0;           // m, "塔釜高度"
        double reserved = 20.0;              // stored only
        double elevation = 0.0;              // m, "离地高度" (no answer reads it)
        double initialTemperature = 20.0;    // C, "初始温度"
        double initialPressure = 101325.0;   // Pa, "初始压强"
        double maximumPressure = 151987.5;   // Pa, "最大压力"
    };
    struct State {
        bool resetPending = true;
        double topTemperature = 20.0;      // C, "塔顶温度"
        double bottomTemperature = 20.0;   // C, "塔釜温度"
        double topPressure = 101325.0;     // Pa, "塔顶压力"
        double gasInflow = 0.0;            // mol, the gas part of the last feed step
        double vapourMoles = 0.0;          // mol
        double vapourMass = 0.0;           // kg
        double poolMoles = 0.0;            // mol
        double poolMass = 0.0;             // kg
        double levelHeight = 0.0;          // m
        double level = 0.0;                // %, "液位"
        double vapourDensity = 1.83;       // kg/m3
        double poolDensity = 1000.0;       // kg/m3
    };
    Design& GetDesign() { return m_design; }
    State& GetState() { return m_state; }
    const MaterialSet& GetVapourComposition() const { return m_vapour; }
    const SectionHenryMap& GetHenrySet() const { return m_henry; }
    const SectionHenryMap& GetBaseHenrySet() const { return m_baseHenry; }
    // The stream bound at that port at run start; null without one.
    CSimuStream* PortStream(UINT port) const { return port < kPortCount ? m_portStreams[port] : nullptr; }

protected:
    void CreateDefaultProperty() override;
    void CreateDefaultComponent() override;

private:
    // What the ports carry into and out of the step.
    struct PortFlows;

    // For every bank component, the solvent map its Henry functor holds
    // (empty without one); the base set is a copy.
    void BuildHenrySets();
    void FillDefaultPortLayout();
    // The port of a point at a port's position; nothing for any other.
    std::optional<UINT> PortOf(CSimuConnPoint* point) const;

    void ReadPorts(PortFlows& flows) const;
    // The feeds split at the tower's pressure; the gas inflow is set.
    HenryFeedSplit SplitFeeds(const PortFlows& flows);
    void TakeIntoPool(const HenryFeedSplit& feed, const PortFlows& flows, double poolEnthalpy);
    void TakeIntoVapour(const HenryFeedSplit& feed, const LiquidFeed& rising, double vapourEnthalpy, double dt);
    // The pool takes that amount of the composition in that phase, or of
    // the contents (negative: taken out, no component below 0), and is
    // normalised again; the pool moles are the caller's.
    void AddToPool(const MaterialSet& composition, MaterialPhaseState phase, double amount);
    void AddToPool(const MixPMaterialSet& contents, double amount);
    // The phase fractions become the moles of each phase, and back.
    void ScalePoolToMoles();
    void NormalizePool();
    void AddPhaseAmounts(const MaterialSet& composition, MaterialPhaseState phase, double amount);
    // The top outlet carries off the gas its line took at the start of the
    // step (what the vapour held then), never more of a component than is
    // held.
    void TakeTopOutflow(const CSimuStream& top);
    double SolveTopPressure(double moles, double P0, double temperature, double dt);
    void PublishCompositions();

    Design m_design;
    State m_state;
    MaterialSet m_vapour;
    SectionHenryMap m_henry;
    SectionHenryMap m_baseHenry;
    std::array<CSimuStream*, kPortCount> m_portStreams{};
    // The points bound at the top outlet, which the vapour leaves by.
    std::vector<CSimuConnPoint*> m_topOutletPoints;
    CSimuProperty* m_poolProperty = nullptr;
    CSimuProperty* m_vapourProperty = nullptr;
    CHolderCompositionPublisher m_publisher;
};
