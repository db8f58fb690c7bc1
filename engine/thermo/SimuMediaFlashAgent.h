#pragma once

// The contents of a flash drum: after the ordinary balance of liquid and gas
// the whole two-phase contents are split into vapour and liquid by an
// isenthalpic flash at the pressure the vessel settles at, so that the vapour
// that stays and the vapour that leaves agree with that pressure. Contents
// with nothing to split stand at the pressure their gas gives, as the plain
// agent's do. The temperature is never lagged.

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

    // Contents that need no split (no liquid or gas, subcooled liquid,
    // superheated vapour) stand at the pressure their gas gives.
    bool NeedsFlash(const FlashFeed& feed, double P);
    void Flash(const FlashFeed& feed, double dt);
    // A split that leaves a component no liquid is no equilibrium: the
    // contents take the temperature their heat gives as split and stand at
    // the pressure their gas gives.
    void SettleAsSplit(const FlashFeed& feed, double dt);
    // Vapour (mol) of the flash at P, clamped to the contents; updates the
    // flash temperature, the vapour amount and the gas composition.
    double VaporAt(const FlashFeed& feed, double P);
    double m_flashTemperature = 0;
    double m_liquidAmount = 0;
    double m_vaporAmount = 0;
};
