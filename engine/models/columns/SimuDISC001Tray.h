#pragma once

// One equilibrium tray of the distillation columns "精馏塔塔板". It holds
// nothing from one step to the next: each step it condenses the
// condensable part of the gas reaching it into the liquid reaching it, finds
// the bubble point of the mixture (sought from the temperature its last step
// left), and boils the enthalpy surplus off as vapour whose composition the
// tray efficiency moves from the incoming gas towards equilibrium. The
// stripped liquid leaves by the liquid-down stream, the vapour with the
// non-condensable gas by the gas-up stream.

#include "engine/models/columns/SimuColumnTray.h"
#include "engine/thermo/DynamicCompensation.h"

#include <array>

class CSimuDISC001Tray : public CSimuColumnTray {
    DECLARE_SERIAL(CSimuDISC001Tray)

public:
    static constexpr int kLagStages = 5;

    CSimuDISC001Tray();
    ~CSimuDISC001Tray() override;

    // Device part, int32 version 0, pressure, temperature, initial
    // temperature and pressure, efficiency, the vapour-passed flag, the
    // gas-up then the liquid-down stream, the pressure lag (5 stages).
    void Serialize(CArchive& ar) override;
    void DoSimulationOnce(double dt) override;
    // Initial pressure and temperature, nothing carried, the lag emptied.
    void ResetSystemCoolCondition() override;
    // base + dP through a two-stage lag of 60 steps while vapour rises
    // through the tray (the bubble point follows the new pressure), fading
    // while none does.
    void SetTrayPressure(double base, double dP) override;

    void SetNonCondenMaterialSet(MaterialList nonCondensables) { m_nonCondensables = std::move(nonCondensables); }
    const MaterialList& GetNonCondenMaterialSet() const { return m_nonCondensables; }
    // The share of the way from the incoming gas to equilibrium the vapour
    // goes; taken within [0, 1].
    void SetEfficiency(double efficiency) { m_efficiency = efficiency; }
    double GetEfficiency() const { return m_efficiency; }
    double GetBubbleTemperature() const { return m_bubbleTemperature; }
    bool HasVapourPassed() const { return m_vapourPassed; }
    const MaterialSet& Liquid() const { return m_liquidSet; }
    const MaterialSet& Vapour() const { return m_gasSet; }

private:
    // Both outlets carry their phase of the feeds as it came.
    void PassFeedsThrough(double liquidMoles, MaterialSet liquid, double gasMoles, MaterialSet gas);
    // The vapour composition the tray efficiency gives from the condensable
    // feed gas and the equilibrium vapour.
    MaterialSet TrayVapour(const MaterialSet& condensable, MaterialSet equilibrium) const;

    double m_bubbleTemperature = 20.0;
    double m_efficiency = 0.7;
    bool m_vapourPassed = false;
    std::array<CompensateStage, kLagStages> m_pressureLag{};
    MaterialList m_nonCondensables;
};
