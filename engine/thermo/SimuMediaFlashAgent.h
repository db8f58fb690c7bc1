#pragma once

// The contents of a flash drum: after the ordinary balance of liquid and gas
// the whole two-phase contents are split into vapour and liquid by an
// isenthalpic flash at the pressure the vessel settles at, so that the vapour
// that stays and the vapour that leaves agree with that pressure. The
// temperature is never lagged.

#include "engine/thermo/SimuMediaAgent.h"

class CSimuMediaFlashAgent : public CSimuMediaAgent {
    DECLARE_SERIAL(CSimuMediaFlashAgent)

public:
    CSimuMediaFlashAgent();

    void DoSimulationOnce(double dt) override;

    // Bubble temperature of the last flash evaluation (-1000 when it had none).
    double FlashTemperature() const { return m_flashTemperature; }
    // Liquid of the last split and vapour of the last flash evaluation
    // (not clamped to the contents).
    double FlashLiquidMole() const { return m_liquidAmount; }
    double FlashVaporMole() const { return m_vaporAmount; }

private:
    // Two-phase contents that the flash splits.
    struct FlashFeed {
        double moles;
        double enthalpy;
        MaterialSet composition;
    };

    bool NeedsFlash(const FlashFeed& feed, double P);
    void Flash(const FlashFeed& feed, double dt);
    // Vapour (mol) of the flash at P, clamped to the contents; updates the
    // flash temperature, the vapour amount and the gas composition.
    double VaporAt(const FlashFeed& feed, double P);
    double m_flashTemperature = 0;
    double m_liquidAmount = 0;
    double m_vaporAmount = 0;
};
