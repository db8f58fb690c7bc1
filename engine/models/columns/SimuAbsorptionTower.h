#pragma once

// The absorption column: gas fed into the bottom rises through the trays
// against a solvent fed at the top, and the soluble components pass into
// the liquid by Henry's law with coefficients set per section. One section
// of 85 trays by default; 50 Pa across each tray and above each pool.

#include "engine/models/columns/SimuTrayColumn.h"

class CSimuAbsorptionTower : public CSimuTrayColumn {
    DECLARE_SERIAL(CSimuAbsorptionTower)

public:
    CSimuAbsorptionTower();
    explicit CSimuAbsorptionTower(DWORD id);

    // Device part, int32 version 0, the reset flag, the eleven numbers, the
    // structure (counts, trays, pools, locations, top composition,
    // contents), the Henry data, the properties.
    void Serialize(CArchive& ar) override;

protected:
    // The frame's four, then the geometry and the initial and design state
    // (bind indexes 6 to 13).
    void CreateDefaultProperty() override;
    // Solvent onto the top tray, gas into pool 1, the top gas outlet and the
    // bottom liquid outlet of pool 1.
    void CreateDefaultComponent() override;
    std::unique_ptr<CSimuColumnTray> MakeTray(std::size_t section) const override;
    std::unique_ptr<CSimuColumnPool> MakePool(std::size_t section) const override;

private:
    // Shown and exposed as data items; the simulation does not read them.
    double m_designPressure = 101325.0;
    double m_designTemperature = 20.0;
};
