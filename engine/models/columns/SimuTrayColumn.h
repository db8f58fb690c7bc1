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

#include "engine/core/SimuPropertyDoubleSet.h"
#include "engine/models/SimuEquipment.h"
#include "engine/thermo/CoefficientRecords.h"
#include "engine/thermo/ConnPointLocationSet.h"

#include <memory>
#include <span>
#include <vector>

class CSimuAbsorptionTowerPool;
class CSimuAbsorptionTowerTray;
class CSimuStream;

// A measurement point's name -> the value it shows.
using MeasurePointMap = SimuNamedDoubles;

class CSimuTrayColumn : public CSimuEquipment {
    DECLARE_DYNAMIC(CSimuTrayColumn)

public:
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

    const SectionTrayCounts& GetSectionTrayCounts() const { return m_sectionTrayCounts; }
    const ConnPointLocationSet& GetConnPointLocationSet() const { return m_locations; }
    const HenrySectionSet& GetHenrySectionSet() const { return m_henrySections; }
    const SectionHenryMap& GetBaseHenryMap() const { return m_baseHenry; }
    std::span<const std::unique_ptr<CSimuAbsorptionTowerTray>> Trays() const { return m_trays; }
    std::span<const std::unique_ptr<CSimuAbsorptionTowerPool>> Pools() const { return m_pools; }
    const MeasurePointMap& TemperaturePoints() const { return m_temperaturePoints; }
    const MeasurePointMap& PressurePoints() const { return m_pressurePoints; }
    const MeasurePointMap& LevelPoints() const { return m_levelPoints; }
    double GetTopPressure() const { return m_topPressure; }
    double GetTopTemperature() const { return m_topTemperature; }
    double GetTopGasMoles() const { return m_topGasMoles; }
    const MaterialSet& GetTopComposition() const { return m_topComposition; }
    bool IsResetPending() const { return m_resetPending; }

protected:
    // The pressure drops the column keeps across each tray and above each
    // pool's bottom tray (Pa).
    struct PressureDrops {
        double tray = 0.0;
        double pool = 0.0;
    };

    CSimuTrayColumn(DWORD id, const CString& caption, SectionTrayCounts counts, PressureDrops drops);
    CSimuTrayColumn(const CString& caption, SectionTrayCounts counts, PressureDrops drops);

    // The base Henry map from the bank and one empty section map.
    void Create() override;

    void RebuildTowerChildren();
    void NameMeasurePoints();
    // "温度", "压力", "液位" over the measurement points and the read-only
    // top composition "塔顶气相组分" (bind indexes 2 to 5).
    void CreateDefaultProperty() override;
    // Puts the point at that location.
    void SetLocation(CSimuConnPoint* point, TowerPosition position) { m_locations[point] = position; }
    void ClearLocations() { m_locations.clear(); }

    // The record pieces every tray column stores: the counts (rebuilding
    // the children when loading), the trays, the pools, the locations, the
    // top composition, the column's contents and the Henry data.
    void SerializeStructure(CArchive& ar);
    void SerializeHenryData(CArchive& ar);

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

private:
    void LinkTowerChain();
    // Hands the streams at the points to the children and the top.
    void BindStreams();
    bool AreTopOutletsUnlinked() const;
    void UpdateTopGasSpace(double dt);
    double SolveTopPressure(double molesIn, double pressure, double temperature, double dt);
    void SetPressureProfile();
    // The tray, pool or top the point sits at; null kinds for none or a
    // number out of range.
    const TowerPosition* LocationOf(CSimuConnPoint* point) const;
    CSimuAbsorptionTowerTray* TrayAt(const TowerPosition& position) const;
    CSimuAbsorptionTowerPool* PoolAt(const TowerPosition& position) const;
    bool IsTopOfColumn(const TowerPosition& position) const;
    // Tray number of the top tray of that section (1-based section).
    int TopTrayOfSection(int section) const;
    void ApplyPoolGeometry();
    void RebindMeasureProperties();

    PressureDrops m_drops;
    SectionTrayCounts m_sectionTrayCounts;
    std::vector<std::unique_ptr<CSimuAbsorptionTowerTray>> m_trays;
    std::vector<std::unique_ptr<CSimuAbsorptionTowerPool>> m_pools;
    ConnPointLocationSet m_locations;
    MeasurePointMap m_temperaturePoints;
    MeasurePointMap m_pressurePoints;
    MeasurePointMap m_levelPoints;
    HenrySectionSet m_henrySections;
    SectionHenryMap m_baseHenry;
    std::vector<CSimuStream*> m_topOutlets;
    // The outlet points at the top of the column, which the top gas leaves by.
    std::vector<CSimuConnPoint*> m_topOutletPoints;
};
