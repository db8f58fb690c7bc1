#pragma once

// The washing column "洗涤塔" (engine type 43): a process gas enters at the
// bottom and rises through four absorption trays, which a liquid fed at the
// top irrigates, into the gas space above the top tray and leaves there.
// The liquid falling from the trays, the washing feeds and the liquid and
// solid the process gas carries collect in the tower's own bottom holdup,
// which its bottom outlets drain; the process gas's own gas reaches the
// bottom tray through the holdup's process-gas stream. Trays lag a drop of
// 100 Pa each; the bottom stands at the bottom tray's pressure. One Henry
// map for the whole tower. Its points are told apart by role names, which
// the settings dialog's connection-point page edits.

#include "engine/models/columns/SimuRoleNamedTower.h"

class CWashingTowerBottom;

class CSimuWashingTower : public CSimuRoleNamedTower {
    DECLARE_SERIAL(CSimuWashingTower)

public:
    CSimuWashingTower();
    explicit CSimuWashingTower(DWORD id);

    // Device part, int32 version 0, the reset flag, eight numbers, the tray
    // count and the trays, the roles, the bottom and top state, the top
    // composition, the bottom temperature lag, the Henry data, the holdup,
    // the properties. Any tray count but four is damage.
    void Serialize(CArchive& ar) override;
    // The property editor on the tower and its holdup.
    void DoConfigure() override;
    // "综合设置" with the absorption and connection-point pages.
    void DoParameterConfigure() override;
    void DoSimulationOnce(double dt) override;

    // By role (see the table in the source).
    MaterialSet* GetMaterialSet(CSimuConnPoint* point) override;
    int PhaseState(CSimuConnPoint* point) override;
    double Temperature(CSimuConnPoint* point) override;
    double Pressure(CSimuConnPoint* point) override;
    MixPMaterialSet* GetMixPMaterialSet(CSimuConnPoint* point) override;
    bool hasMaterial(CSimuConnPoint* point) override;

    const CWashingTowerBottom& Bottom() const;

protected:
    // The bottom and top state, the holdup's and the top gas's contents,
    // then the numbers (bind indexes 2 to 16).
    void CreateContentProperties() override;
    std::unique_ptr<CSimuColumnTray> MakeTray(std::size_t section) const override;
    std::unique_ptr<CSimuColumnPool> MakePool(std::size_t section) const override;
    // The holdup's feeds and outlets.
    void AfterStreamsBound() override;
    // Every point: the holdup takes what the top does not.
    bool IsPlaced(CSimuConnPoint* point) const override { return point != nullptr; }

private:
    void InitialiseDefaults();
    CWashingTowerBottom& Holdup() const;
    // The top outlet's stream and line stand at the top pressure.
    void PassTopPressureToOutlets();

    double m_designPressure = 101325.0;
    double m_designTemperature = 20.0;
};
