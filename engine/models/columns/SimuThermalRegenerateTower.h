#pragma once

// The regeneration column "再生塔" (engine type 39), which regenerates a
// solvent on the tray-column frame: a rectifying section "精馏段" of
// distillation trays over a distillation pool, and above it an absorption
// section "吸收段" of absorption trays over an absorption pool. The vapour
// leaving the top rectifying tray enters the absorption pool; no liquid
// passes down from the absorption section (a reflux comes in through a
// port); gas leaves from the gas space above the top absorption tray, and
// every section-top inlet feeds the top absorption tray. The column keeps
// no pressure profile: each tray and pool keeps the pressure its reset and
// its own step give it. While its children step, its own activity and
// vapour-pressure coefficients are the components', and only the
// components of its Henry map have Henry data.

#include "engine/models/columns/SimuTrayColumn.h"
#include "engine/thermo/CoefficientSetArchive.h"

class CSimuAbsorptionTowerPool;
class CSimuDISC001Pool;

class CSimuThermalRegenerateTower : public CSimuTrayColumn {
    DECLARE_SERIAL(CSimuThermalRegenerateTower)

public:
    // Rectifying trays, then absorption trays (the defaults 10 and 47).
    static constexpr std::size_t kSections = 2;

    CSimuThermalRegenerateTower();
    explicit CSimuThermalRegenerateTower(DWORD id);

    // Device part, int32 version 1, the reset flag, thirteen numbers, the
    // counts (two sections of two trays or more) with the rectifying and the
    // absorption trays, the two pools, the locations, the top composition,
    // the contents, the four coefficient maps, the Henry map and the base
    // Henry map, the non-condensable list (not in a version-0 record), the
    // properties.
    void Serialize(CArchive& ar) override;
    // The rectifying pool's reboiler streams are found anew.
    bool DoInitialize() override;
    // The property editor; the pools then take the column's geometry and
    // the rectifying trays its efficiency.
    void DoConfigure() override;
    // "综合设置" with the evaporation, absorption, non-condensable gas and
    // tower-structure pages; a count change rebuilds and resets the column.
    void DoParameterConfigure() override;
    // Cold until a top outlet is piped; the first step after a reset resets
    // and goes on stepping.
    void DoSimulationOnce(double dt) override;
    // The frame's cold state; the bottom compositions shown emptied.
    void ResetSystemCoolCondition() override;

    // As the frame answers, and a point without a location has none.
    bool hasMaterial(CSimuConnPoint* point) override;

    CSimuDISC001Pool* RectifyingPool() const;
    CSimuAbsorptionTowerPool* AbsorptionPool() const;
    const MaterialList& GetNonCondenMaterialSet() const { return m_nonCondensables; }
    const ActivitySet& GetActivitySet() const { return m_activity; }
    const EquilPFacSet& GetEquilPFacSet() const { return m_equilPFac; }
    const SectionHenryMap& GetTowerHenryMap() const { return m_towerHenry; }
    double GetTrayEfficiency() const { return m_trayEfficiency; }
    double GetAbsorptionBottomHeight() const { return m_absorptionBottomHeight; }

protected:
    // The frame's three, the two bottom compositions, the top composition,
    // then the numbers.
    void CreateDefaultProperty() override;
    void CreateContentProperties() override;
    // The ten points of the default table at their locations.
    void CreateDefaultComponent() override;
    // Section 0 distillation children (with the non-condensable list and
    // the efficiency), section 1 absorption children.
    std::unique_ptr<CSimuColumnTray> MakeTray(std::size_t section) const override;
    std::unique_ptr<CSimuColumnPool> MakePool(std::size_t section) const override;
    CString BottomMeasureName(std::size_t section, Measure what) const override;
    void NameTopMeasurePoints() override;
    double PoolBottomHeight(std::size_t section) const override;
    // The top absorption tray, whichever section's top the inlet is at.
    int TrayFedAtSectionTop(int section) const override;

private:
    void InitialiseDefaults();
    // The rectifying trays and pool take the non-condensable list.
    void HandOnNonCondensables();
    // The two bottom compositions the properties show follow the pools.
    void ShowBottomCompositions();
    void SerializeSections(CArchive& ar);

    double m_absorptionBottomHeight = 6.6;
    double m_trayEfficiency = 0.7;
    double m_designPressure = 101325.0;
    double m_designTemperature = 20.0;
    MaterialList m_nonCondensables;
    ActivitySet m_activity;
    ActivitySet m_restoreActivity;
    EquilPFacSet m_equilPFac;
    EquilPFacSet m_restoreEquilPFac;
    SectionHenryMap m_towerHenry;
};
