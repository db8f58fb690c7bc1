#pragma once

// The contents of a flash drum: after the ordinary balance of liquid and gas
// the whole two-phase contents are split by an isenthalpic flash at the
// pressure the vessel settles at: liquid and vapour in equilibrium at the
// temperature at which they hold the contents' heat, so that the vapour that
// stays and the vapour that leaves agree with that pressure. Contents with
// nothing to split stand at the pressure their gas gives, as the plain
// agent's do. The temperature is never lagged.

#include "engine/thermo/EquilibriumSplit.h"
#include "engine/thermo/SimuMediaAgent.h"

class CSimuMediaFlashAgent : public CSimuMediaAgent {
    DECLARE_SERIAL(CSimuMediaFlashAgent)

public:
    CSimuMediaFlashAgent();

    void DoSimulationOnce(double dt) override;
    // The heat (J) that brings the contents, with the step's streams, to
    // where the flash leaves them at T: liquid and vapour in equilibrium at
    // T, at the pressure the vapour gives in the gas space while it leaves
    // at that pressure. Without an owner, both phases to T as they are.
    double HeatToBoilUpTo(double T, double dt) override;

    // Temperature of the last split (-1000 when it found none).
    double FlashTemperature() const { return m_flashTemperature; }
    // Liquid and vapour of the last split.
    double FlashLiquidMole() const { return m_liquidAmount; }
    double FlashVaporMole() const { return m_vaporAmount; }

private:
    // Two-phase contents that the flash splits.
    struct FlashFeed {
        double moles;
        double enthalpy;
        MaterialSet composition;
    };

    // Contents that need no split (no liquid or gas, subcooled liquid,
    // superheated vapour) stand at the pressure their gas gives.
    bool NeedsFlash(const FlashFeed& feed, double P);
    void Flash(const FlashFeed& feed, double dt);
    // The pressure at which the vessel's gas space holds the vapour that
    // splitAt(P) leaves while the vapour leaves at that pressure; split
    // holds the split at it.
    double SettlePressure(double moles, double dt, EquilibriumSplit& split,
                          const std::function<EquilibriumSplit(double P)>& splitAt);

    double m_flashTemperature = 0;
    double m_liquidAmount = 0;
    double m_vaporAmount = 0;
};
