#pragma once

// The flash column "闪蒸塔" (engine type 37): one absorption section of six
// trays over its pool on the tray-column frame, a gas space above the top
// tray, and on top a flash section that keeps its liquid and the gas that
// does not separate, while the gas that separates leaves at once through
// the top line the flash section drives. The flash section stands at the
// top gas space's pressure. Trays lag a drop of 500 Pa each, the pool 500
// Pa below the bottom tray. Its points are told apart by role names, which
// the settings dialog's connection-point page edits.

#include "engine/core/SimuLineDriver.h"
#include "engine/models/columns/HoldupFlashSection.h"
#include "engine/models/columns/SimuRoleNamedTower.h"

class CSimuFlashTower : public CSimuRoleNamedTower, public CSimuLineDriver {
    DECLARE_SERIAL(CSimuFlashTower)

public:
    CSimuFlashTower();
    explicit CSimuFlashTower(DWORD id);

    // Device part, int32 version 0, the initialised flag, nine numbers
    // (with the tray count), the trays, the pool, the roles, the flash
    // section's state and lag, the top gas space, the contents, the Henry
    // data, the efficiencies, the properties. Any tray count but six is
    // damage.
    void Serialize(CArchive& ar) override;
    // "综合设置" with the connection-point, absorption and separation pages.
    void DoParameterConfigure() override;
    // The frame's streams; the flash section's top line is driven from the
    // run's start, a reopened run's as well.
    bool DoInitialize() override;
    // A pending reset, before the top line is driven.
    void PrepareDrivenLines(double dt) override;
    // The flash section's top line.
    bool HandsOnAgainFrom(CSimuConnPoint* point) override;
    bool DriveLines(ForkOutflow outflow, double dt) override;
    void HandOnDrivenLines(double dt) override;
    void DoSimulationOnce(double dt) override;
    // The frame's holdups and the flash section's.
    void AddHeldMoles(MaterialSet& tally) override;
    void LimitOutflows(double dt) override;
    // Cold state; the next step simulates at once.
    void ResetSystemCoolCondition() override;

    // By role (see the table in the source).
    MaterialSet* GetMaterialSet(CSimuConnPoint* point) override;
    int PhaseState(CSimuConnPoint* point) override;
    double Temperature(CSimuConnPoint* point) override;
    double Pressure(CSimuConnPoint* point) override;
    MixPMaterialSet* GetMixPMaterialSet(CSimuConnPoint* point) override;
    bool hasMaterial(CSimuConnPoint* point) override;

    const MaterialSet& GetMaterialSeparatorEffSet() const { return m_efficiencies; }
    const CHoldupFlashSection& FlashSection() const { return m_flash; }
    // The flash section's radius (the tower's) and height, m.
    double FlashSectionRadius() const { return m_radius; }
    double FlashSectionHeight() const { return m_flashHeight; }

protected:
    // The frame's three, the flash section's and the pool's contents, the
    // top gas, then the numbers (bind indexes 8 to 15).
    void CreateDefaultProperty() override;
    void CreateContentProperties() override;
    std::unique_ptr<CSimuColumnTray> MakeTray(std::size_t section) const override;
    std::unique_ptr<CSimuColumnPool> MakePool(std::size_t section) const override;
    // The pool's level refers to the tower below the flash section.
    double PoolBottomHeight(std::size_t section) const override;
    // "塔底温度", "塔底压力", "塔底液位".
    CString BottomMeasureName(std::size_t section, Measure what) const override;
    // The flash section's and the top gas space's temperature and pressure,
    // the flash level.
    void NameTopMeasurePoints() override;
    // The flash section's points.
    void AfterStreamsBound() override;

private:
    void InitialiseDefaults();

    double m_flashHeight = 8.725;
    double m_designPressure = 101325.0;
    double m_designTemperature = 20.0;
    CHoldupFlashSection m_flash{*this};
    MaterialSet m_efficiencies;
};
