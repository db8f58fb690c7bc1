#pragma once

// A column tray that keeps nothing from one tick to the next: what the
// balance brings in during a tick leaves at once, the non-condensable part of
// the gas as vapour through the vapour outlet, the condensable rest as liquid
// through the liquid outlet, at most at the bubble temperature of that
// liquid at the vessel pressure.

#include "engine/thermo/SimuMediaAgent.h"

class CSimuMediaTrayWithNoHoldupAgent : public CSimuMediaAgent {
    DECLARE_SERIAL(CSimuMediaTrayWithNoHoldupAgent)

public:
    CSimuMediaTrayWithNoHoldupAgent();

    // The base record, then int32 equilibrium off and int32 vapour phase.
    void Serialize(CArchive& ar) override;
    void ResetSystemCoolCondition() override;
    void DoSimulationOnce(double dt) override;

    // Not 0: no equilibrium; liquid and gas leave as the balance left them.
    void SetEquilibriumOff(int off) { m_equilibriumOff = off; }
    // The phase under which the vapour is handed to its stream.
    void SetVaporOutPhase(int phase) { m_vaporOutPhase = phase; }
    // Outlet streams, not owned; either may be null.
    void SetVaporOutStream(CSimuStream* stream) { m_vaporOutStream = stream; }
    void SetLiquidOutStream(CSimuStream* stream) { m_liquidOutStream = stream; }

    double LiquidOutMole() const { return m_liquidOutAmount; }
    double LiquidOutTemperature() const { return m_liquidOutTemperature; }
    double VaporOutMole() const { return m_vaporOutAmount; }
    const MaterialSet& VaporOutMaterialSet() const { return m_vaporOutComposition; }
    // Enthalpy (J) above the bubble point found in the last step.
    double EnthalpySurplus() const { return m_enthalpySurplus; }

    // Components 1 to 6, 15 and 20 of the built-in bank condense.
    static bool IsCondensable(const CSimuMaterial* material);

private:
    void Equilibrate();
    void PassContentsOn();
    void WriteOutlets();

    int m_equilibriumOff = 0;
    double m_liquidOutAmount = 0;
    double m_liquidOutTemperature = 20.0;
    double m_vaporOutAmount = 0;
    MaterialSet m_vaporOutComposition;
    int m_vaporOutPhase = 1;
    CSimuStream* m_vaporOutStream = nullptr;
    CSimuStream* m_liquidOutStream = nullptr;
    double m_enthalpySurplus = 0;
};
