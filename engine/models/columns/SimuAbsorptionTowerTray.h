#pragma once

// One tray of the absorption-type columns. It holds nothing from one step
// to the next: each step it gathers what its feed streams bring, finds the
// temperature from their enthalpy, lets pure gas meet the liquid in a
// Henry's-law equilibrium, and hands the liquid (with the absorbed gas) to
// its liquid-down stream and the rest of the gas to its gas-up stream. Its
// column links those streams to the neighbouring trays and pools, sets its
// pressure and owns it; the engine never sees it.

#include "engine/models/columns/SimuColumnTray.h"
#include "engine/thermo/DynamicCompensation.h"

#include <array>
#include <vector>

class CSimuStream;

// The copy without the entries whose magnitude is below 1e-10.
MaterialSet DropTraceMaterials(MaterialSet set);

class CSimuAbsorptionTowerTray : public CSimuColumnTray {
    DECLARE_SERIAL(CSimuAbsorptionTowerTray)

public:
    // What CalHenryEquilibrium answers when it finds no split.
    static constexpr double kNoEquilibrium = -1000.0;

    CSimuAbsorptionTowerTray();
    ~CSimuAbsorptionTowerTray() override;

    // Device part, int32 version 0, pressure, temperature, initial
    // temperature and pressure, the contact flag, the gas-up then the
    // liquid-down stream, the pressure lag (5 stages).
    void Serialize(CArchive& ar) override;
    void DoSimulationOnce(double dt) override;
    // Initial pressure and temperature, nothing carried, the pressure lag
    // emptied.
    void ResetSystemCoolCondition() override;

    // base + the tray's drop dP through a two-stage lag of 60 steps, fed 0
    // (fading) while gas and liquid did not meet in the last step.
    void SetTrayPressure(double base, double dP) override;

    // The gas leaving a tray whose pure gas met its liquid: Newton steps on
    // the leaving moles V from v0 (all the gas when 0) until
    // sum y_j(V) = 1, each gas component split by its effective Henry
    // coefficient in the liquid present. The moles that leave, y their
    // composition; kNoEquilibrium (y untouched) when no split is found.
    double CalHenryEquilibrium(MaterialSet& y, double v0);

    // Whether pure gas met liquid in the last step.
    bool HasGasLiquidContact() const { return m_gasLiquidContact; }
    double LiquidMoles() const { return m_liquidMoles; }
    double GasMoles() const { return m_gasMoles; }

private:
    struct Gathered {
        double moles = 0.0;
        double enthalpy = 0.0;
    };
    // Mixes the phase of every feed into the tray's composition of it.
    Gathered GatherPhaseFeeds(MaterialPhaseState phase, double dt);
    bool HasPureGasFeed() const;
    // The effective Henry coefficient of a gas component in the liquid
    // present: 0 absorbs it wholly, 1e20 keeps it in the gas.
    double EffectiveHenryCoefficient(CSimuMaterial* component) const;

    bool m_gasLiquidContact = false;
    std::array<CompensateStage, 5> m_pressureLag{};
    double m_liquidMoles = 0.0;
    double m_gasMoles = 0.0;
};
