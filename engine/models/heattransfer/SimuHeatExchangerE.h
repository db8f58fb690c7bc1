#pragma once

// The phase-change heat exchanger "换热器（相变）" (engine type 26): shell-side
// vapour ("壳程进料点" to "壳程出料点") condenses against a tube-side coolant
// ("管程进料点" to "管程出料点"). Each tick it rates the duty by the coolant's
// single-stream effectiveness, bounds it by what the vapour can give up down
// to the condensation temperature (raised to the coolant inlet's) or, where
// the coolant is the hotter, by what warms the vapour up to the coolant's
// temperature, splits the vapour into condensable components (material IDs
// 1 to 6, 15 and 20) and the rest, condenses what the duty allows (nothing
// without latent heat), and writes the two-phase outlet, whose temperature
// follows from its enthalpy.
// Liquid (and solid) the vapour stream brings passes through. The coolant
// outlet temperature moves a third of the way to its target each tick. The
// device's contents are the vapour side's outlet of the last step.

#include "engine/models/heattransfer/SimuHeatExchangerFrame.h"
#include "engine/thermo/MaterialSet.h"

class CSimuHeatExchangerE : public CSimuHeatExchangerFrame {
    DECLARE_SERIAL(CSimuHeatExchangerE)

public:
    CSimuHeatExchangerE();
    explicit CSimuHeatExchangerE(DWORD id);

    // The device part, version 0, the settings, the coolant outlet
    // temperature, the positions and the properties; not the contents.
    void Serialize(CArchive& ar) override;
    // Resets instead while a role has no stream.
    void DoSimulationOnce(double dt) override;
    // Empties the contents; the coolant outlet temperature stays.
    void ResetSystemCoolCondition() override;

    // Caption "<source's caption>新的复制", the two reserved values and the
    // elevation of the source.
    CSimuHeatExchangerE& CopyDeviceParameters(CSimuHeatExchangerE& source);

    struct Design {
        double condensedTemperature = 20.0; // T_c
        double u = 200.0;
        double area = 125.66370614359172;   // 40 pi
        double elevation = 0.0;
        double pressure = 101325.0;         // stored only
        double initialTemperature = 20.0;   // stored only
        double reserved[2] = {1.0, 2.0};    // stored only
    };
    Design& GetDesign() { return m_design; }
    double CoolantOutletTemperature() const { return m_coolantOutlet; }
    // Whether the exchanger counts the component as condensable.
    static bool IsCondensable(const CSimuMaterial* material);

protected:
    void CreateDefaultProperty() override;

private:
    enum Role { kTubeIn, kTubeOut, kShellIn, kShellOut };

    // The rated duty the vapour at T_s gives the coolant at T_t.
    double RatedDuty(double coolantRate, double vapourTemperature, double coolantTemperature) const;
    // Condenses from the vapour what the duty allows; the contents become
    // the vapour side's outlet. Answers the duty actually passed.
    double Condense(CSimuStream& shellIn, double duty, double condensedTemperature);
    // The coolant outlet moves a third of the way to the temperature at
    // which the coolant has taken duty x efficiency.
    void PassCoolant(CSimuStream& tubeIn, CSimuStream& tubeOut, double duty);

    Design m_design;
    double m_coolantOutlet = 20.0;
};
