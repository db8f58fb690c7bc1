#pragma once

// The desorption column "解吸塔" (engine type 46): three sections of
// absorption trays over their pools on the tray-column frame, gas rising
// from pool 1 through all three into the top gas space, each section's
// liquid leaving by its own bottom outlet; above them a flash section
// whose separated gas leaves at the top and whose liquid, with the gas
// that does not separate, leaves at once through the line it drives. No
// pressure drop across trays or pools. Its points are told apart by role
// names, which the settings dialog's connection-point page edits.

#include "engine/core/SimuLineDriver.h"
#include "engine/models/columns/ColumnFlashSection.h"
#include "engine/models/columns/SimuRoleNamedTower.h"

class CSimuAnalyticalTower : public CSimuRoleNamedTower, public CSimuLineDriver {
    DECLARE_SERIAL(CSimuAnalyticalTower)

public:
    CSimuAnalyticalTower();
    explicit CSimuAnalyticalTower(DWORD id);

    // Device part, int32 version 0, the reset flag, twelve numbers, the
    // flash lag and gas, the top gas space, the counts with the trays and
    // pools, the roles, the Henry data, the efficiencies, the contents, the
    // properties. Anything but three sections is damage.
    void Serialize(CArchive& ar) override;
    // "综合设置" with the connection-point, absorption and separation pages.
    void DoParameterConfigure() override;
    // The frame's streams; the flash section's bottom line is driven from
    // the run's start, a reopened run's as well.
    bool DoInitialize() override;
    // The flash section's bottom line.
    bool HandsOnAgainFrom(CSimuConnPoint* point) override;
    // The flash section's bottom line; empty in a tick that resets the
    // tower instead of stepping it.
    bool DriveLines(ForkOutflow outflow, double dt) override;
    void HandOnDrivenLines(double dt) override;
    void DoSimulationOnce(double dt) override;
    void ResetSystemCoolCondition() override;
    // The frame's holdup and the flash section's gas space.
    void AddHeldMoles(MaterialSet& tally) override;

    // By role (see the table in the source).
    MaterialSet* GetMaterialSet(CSimuConnPoint* point) override;
    int PhaseState(CSimuConnPoint* point) override;
    double Temperature(CSimuConnPoint* point) override;
    double Pressure(CSimuConnPoint* point) override;
    MixPMaterialSet* GetMixPMaterialSet(CSimuConnPoint* point) override;
    bool hasMaterial(CSimuConnPoint* point) override;

    const MaterialSet& GetMaterialSeparatorEffSet() const { return m_efficiencies; }
    const CColumnFlashSection& FlashSection() const { return m_flash; }

protected:
    // The frame's three, the bottom contents of the three pools, the top and
    // flash gas, then the numbers (bind indexes 10 to 18).
    void CreateDefaultProperty() override;
    void CreateContentProperties() override;
    std::unique_ptr<CSimuColumnTray> MakeTray(std::size_t section) const override;
    std::unique_ptr<CSimuColumnPool> MakePool(std::size_t section) const override;
    // The flash section's and the top gas space's temperature and pressure.
    void NameTopMeasurePoints() override;
    // The flash section's streams.
    void AfterStreamsBound() override;

private:
    void InitialiseDefaults();

    double m_flashHeight = 6.0;
    double m_designPressure = 101325.0;
    double m_designTemperature = 20.0;
    CColumnFlashSection m_flash;
    MaterialSet m_efficiencies;
};
