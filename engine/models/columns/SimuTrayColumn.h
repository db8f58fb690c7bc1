#pragma once

// The frame of the tray columns: one main equipment holding a stack of
// sections, each a bottom pool under a run of trays (section 1 lowest).
// The trays and pools are devices only the column knows: it builds them
// from the section tray counts, links liquid down and gas up between them,
// places its connection points on trays and section ends through the
// location map, lends each section's Henry data to the components while
// that section steps, keeps the gas space above the top tray and the
// pressure profile below it, and answers at its points by location. A
// column is a boundary of the flow network: a line starts at each of its
// outlets and ends at each of its inlets.

#include "engine/core/SimuMaterialHoldup.h"
#include "engine/core/SimuObjectType.h"
#include "engine/core/SimuPropertyDoubleSet.h"
#include "engine/models/SimuEquipment.h"
#include "engine/thermo/CoefficientRecords.h"
#include "engine/thermo/ConnPointLocationSet.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

class CSimuColumnPool;
class CSimuColumnTray;
class CSimuStream;

// A measurement point's name -> the value it shows.
using MeasurePointMap = SimuNamedDoubles;

class CSimuTrayColumn : public CSimuEquipment, public CSimuMaterialHoldup {
    DECLARE_DYNAMIC(CSimuTrayColumn)

public:
    // The pressure drops the column keeps across each tray and above each
    // pool's bottom tray (Pa).
    struct PressureDrops {
        double tray = 0.0;
        double pool = 0.0;
    };
    // What tells one kind of tray column from another within the frame.
    struct Traits {
        PressureDrops drops;
        // Whether the column keeps Henry data per section and lends it to
        // the components while each section steps.
        bool henryData = true;
        // Whether the column shows its measurement points as the
        // properties "温度", "压力" and "液位".
        bool measurePoints = true;
        // The bind index and caption of the read-only top composition.
        UINT topCompositionBind = 5;
        const char* topCompositionCaption = "塔顶气相组分";
        // Whether "温度", "压力" and "液位" refuse edits.
        bool measuresReadOnly = false;
    };

    ~CSimuTrayColumn() override;

    // Links the chain and hands every port's stream to its tray, pool or
    // the top; always true.
    bool DoInitialize() override;
    // Main equipment; the streams are bound again too, since the engine
    // rebuilds its registrations whenever pipes come or go.
    void RegisterSelfToSimuEngine(CMarvoltSimuEngine* engine) override;
    // The property editor; the pools then take the column's geometry.
    void DoConfigure() override;
    // "综合设置" with the absorption and tower-structure pages.
    void DoParameterConfigure() override;
    void DoSimulationOnce(double dt) override;
    // Cold state for the column and every child; the next step only resets.
    void ResetSystemCoolCondition() override;
    // The pools, what the trays sent down and the gas above the top tray.
    void AddHeldMoles(MaterialSet& tally) override;
    // Each pool's outlets carry off at most the pool, the top outlets at
    // most the gas above the top tray.
    void LimitOutflows(double dt) override;
    // A point keeps its location when it had one with a number; every other
    // point goes to the bottom of section 1.
    void DoAfterModifyConnPoint() override;

    // Answers by the point's location (see the table in the source).
    MaterialSet* GetMaterialSet(CSimuConnPoint* point) override;
    int PhaseState(CSimuConnPoint* point) override;
    double Temperature(CSimuConnPoint* point) override;
    double Pressure(CSimuConnPoint* point) override;
    MixPMaterialSet* GetMixPMaterialSet(CSimuConnPoint* point) override;
    bool isSource(CSimuConnPoint*) override { return true; }
    bool isSink(CSimuConnPoint*) override { return true; }
    bool hasMaterial(CSimuConnPoint* point) override;
    // Only a point the column places takes anything in: one at a tray,
    // section or top the column lacks is bound to nothing. An inlet whose
    // liquid runs down into a full pool takes no more in; pure gas still
    // passes.
    bool hasStorageSpace(CSimuConnPoint* point) override;

    const SectionTrayCounts& GetSectionTrayCounts() const { return m_sectionTrayCounts; }
    const ConnPointLocationSet& GetConnPointLocationSet() const { return m_locations; }
    const HenrySectionSet& GetHenrySectionSet() const { return m_henrySections; }
    const SectionHenryMap& GetBaseHenryMap() const { return m_baseHenry; }
    std::span<const std::unique_ptr<CSimuColumnTray>> Trays() const { return m_trays; }
    // The trays, bottom up, as the devices their records are written for.
    std::vector<CSimuConnDevice*> TrayDevices() const;
    std::span<const std::unique_ptr<CSimuColumnPool>> Pools() const { return m_pools; }
    const MeasurePointMap& TemperaturePoints() const { return m_temperaturePoints; }
    const MeasurePointMap& PressurePoints() const { return m_pressurePoints; }
    const MeasurePointMap& LevelPoints() const { return m_levelPoints; }
    double GetTopPressure() const { return m_topPressure; }
    double GetTopTemperature() const { return m_topTemperature; }
    double GetTopGasMoles() const { return m_topGasMoles; }
    const MaterialSet& GetTopComposition() const { return m_topComposition; }
    bool IsResetPending() const { return m_resetPending; }

protected:
    // The concrete column builds its children (RebuildTowerChildren) in
    // its own constructor, once it can make them.
    CSimuTrayColumn(DWORD id, const CString& caption, SectionTrayCounts counts, Traits traits);
    CSimuTrayColumn(const CString& caption, SectionTrayCounts counts, Traits traits);

    // The new tray and pool of a section (0 = the bottom section).
    virtual std::unique_ptr<CSimuColumnTray> MakeTray(std::size_t section) const = 0;
    virtual std::unique_ptr<CSimuColumnPool> MakePool(std::size_t section) const = 0;
    // Called whenever the streams were handed to the children and the top.
    virtual void AfterStreamsBound() {}

    // The base Henry map from the bank and one empty section map (for a
    // column with Henry data).
    void Create() override;

    void RebuildTowerChildren();
    void NameMeasurePoints();
    // What a measurement point shows.
    enum class Measure { Temperature, Pressure, Level };
    // The name of a section's pool among the measurement points of that
    // kind (0 = the bottom section): "NNsection Bottom" for all three.
    virtual CString BottomMeasureName(std::size_t section, Measure what) const;
    // The height of a section's bottom, which its pool takes (0 = the
    // bottom section): the column's one bottom height.
    virtual double PoolBottomHeight(std::size_t section) const;
    // The tray number a section-top inlet of that section (1-based) feeds:
    // the section's top tray.
    virtual int TrayFedAtSectionTop(int section) const;
    // The top gas space's measurement points: "NNsection Top" for its
    // temperature and pressure.
    virtual void NameTopMeasurePoints();
    // "温度", "压力", "液位" over the measurement points (bind indexes 2 to
    // 4) when the column shows them, then CreateContentProperties.
    void CreateDefaultProperty() override;
    // The read-only top composition.
    virtual void CreateContentProperties();
    void BindStreams();

    // The parts of a step. Each section's pool and then its trays,
    // bottom-up (with the section's Henry data lent to the components).
    void StepSections(double dt);
    // How the top gas space settles: the rising gas comes in, the outlets
    // take what their lines carry (no more than the space held before the
    // step, see LimitOutflows); held-gas limited keeps the pressure at 0 or
    // above.
    enum class TopOutflow { AsDrawn, HeldGasLimited };
    void UpdateTopGasSpace(double dt, TopOutflow outflow);
    void SetPressureProfile(PressureDrops drops);
    bool AreTopOutletsUnlinked() const;
    // The step that only resets the column: with its top outlets unlinked,
    // or once after a reset was asked for. True when it did.
    bool ResetsInsteadOfStepping(bool topOutletsUnlinked, double dt);
    // A number property per row, bound to the column's member.
    struct NumberParameter {
        UINT bind;
        const char* caption;
        const char* unit;
        double* value;
    };
    void AddNumberProperties(std::initializer_list<NumberParameter> parameters);
    // The type's default connection points, each at its default tray, pool
    // or top location.
    void CreateDefaultPointsAtTheirLocations(SIMUOBJECT_TYPE type);
    // The tray, pool or top the point sits at; null kinds for none or a
    // number out of range.
    const TowerPosition* LocationOf(CSimuConnPoint* point) const;
    // Whether the point's stream is bound to a part of the column: here,
    // whether it sits at a place the column has.
    virtual bool IsPlaced(CSimuConnPoint* point) const { return LocationOf(point) != nullptr; }
    CSimuColumnTray* TrayAt(const TowerPosition& position) const;
    CSimuColumnPool* PoolAt(const TowerPosition& position) const;
    // The pool that the liquid fed at that place runs down to: the pool
    // itself, or the pool of the section holding the tray it feeds.
    const CSimuColumnPool* PoolDrainedFrom(const TowerPosition& position) const;
    // The pool's level once the liquid its section's trays are carrying down
    // has reached it.
    double LevelWithLiquidOnItsWay(const CSimuColumnPool& pool) const;
    // The outlet points at the top of the column, which the top gas leaves by.
    const std::vector<CSimuConnPoint*>& TopOutletPoints() const { return m_topOutletPoints; }
    PressureDrops GetPressureDrops() const { return m_traits.drops; }
    // Puts the point at that location.
    void SetLocation(CSimuConnPoint* point, TowerPosition position) { m_locations[point] = position; }
    void ClearLocations() { m_locations.clear(); }
    void SetLocations(ConnPointLocationSet locations) { m_locations = std::move(locations); }
    // The children are not rebuilt.
    void SetSectionTrayCounts(SectionTrayCounts counts) { m_sectionTrayCounts = std::move(counts); }
    void SetBaseHenryMap(SectionHenryMap henry) { m_baseHenry = std::move(henry); }

    // The record pieces every tray column stores: the counts (rebuilding
    // the children when loading), the trays, the pools, the locations, the
    // top composition, the column's contents and the Henry data.
    void SerializeStructure(CArchive& ar);
    void SerializeHenryData(CArchive& ar);
    // The Henry data of a one-section column: the section's map, then the
    // base map.
    void SerializeSingleSectionHenryData(CArchive& ar);
    // The first two pieces of the structure: the counts with the trays and
    // pools, and the locations (streams bound again on loading).
    void SerializeChildren(CArchive& ar);
    void SerializeLocations(CArchive& ar);

    bool m_resetPending = true;
    double m_radius = 1.0;
    double m_height = 40.6;
    double m_bottomHeight = 6.0;
    double m_elevation = 0.0;
    double m_initialPressure = 101325.0;
    double m_initialTemperature = 20.0;
    double m_topGasMoles = 0.0;
    double m_topTemperature = 20.0;
    double m_topPressure = 101325.0;
    MaterialSet m_topComposition;
    MeasurePointMap m_temperaturePoints;
    MeasurePointMap m_pressurePoints;
    MeasurePointMap m_levelPoints;
    HenrySectionSet m_henrySections;

private:
    void LinkTowerChain();
    void BindPortStreams();
    double SolveTopPressure(double molesIn, double pressure, double temperature, double dt);
    bool IsTopOfColumn(const TowerPosition& position) const;
    // Tray number of the top tray of that section (1-based section).
    int TopTrayOfSection(int section) const;
    void ApplyPoolGeometry();
    void RebindMeasureProperties();

    Traits m_traits;
    SectionTrayCounts m_sectionTrayCounts;
    std::vector<std::unique_ptr<CSimuColumnTray>> m_trays;
    std::vector<std::unique_ptr<CSimuColumnPool>> m_pools;
    ConnPointLocationSet m_locations;
    SectionHenryMap m_baseHenry;
    std::vector<CSimuStream*> m_topOutlets;
    std::vector<CSimuConnPoint*> m_topOutletPoints;
};
