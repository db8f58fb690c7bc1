#pragma once

// The six-port heat exchanger "换热器（六口）" (engine type 25): one tube-side
// flow ("管程进料点" to "管程出料点") meets two shell-side flows in turn, the
// upstream pass ("壳程进料点1" to "壳程出料点1") and then, at the temperature
// the tube has reached, the downstream pass ("壳程进料点2" to "壳程出料点2").
// Each pass is rated by effectiveness-NTU (counter- or co-current) and works
// on enthalpies: every outlet temperature is solved from its outlet enthalpy
// (kept at its previous value when no temperature has that enthalpy), then
// lagged briefly. The tube takes or gives the whole duty of each pass, the
// shell pass that duty x efficiency.

#include "engine/models/heattransfer/SimuHeatExchangerFrame.h"
#include "engine/thermo/DynamicCompensation.h"

#include <array>

class CSimuHeatExchangerC : public CSimuHeatExchangerFrame {
    DECLARE_SERIAL(CSimuHeatExchangerC)

public:
    static constexpr int kLagStages = 5;

    CSimuHeatExchangerC();
    explicit CSimuHeatExchangerC(DWORD id);

    // Properties, points, then every lag stage at the initial temperature.
    void Create() override;
    // The device part, version 0, the reset flag, the settings, the outlet
    // and initial temperatures, the three histories, the positions, the
    // (unused) contents and the properties.
    void Serialize(CArchive& ar) override;
    // Resets instead while the tube inlet has no stream.
    void DoSimulationOnce(double dt) override;
    // Outlets and the first lag stages at the initial temperature; the next
    // step resets first.
    void ResetSystemCoolCondition() override;

    struct Design {
        double upstreamArea = 1.0;
        double downstreamArea = 1.0;
        double tubeFilm = 1.0;
        double shellFilm = 1.0;
        double fouling = 1.0;
        double conduction = 1.0;
        int counterCurrent = 1;
        double elevation = 0.0;
    };
    Design& GetDesign() { return m_design; }
    double TubeOutletTemperature() const { return m_tubeOutlet; }
    double UpstreamShellOutletTemperature() const { return m_upstreamOutlet; }
    double DownstreamShellOutletTemperature() const { return m_downstreamOutlet; }
    double& InitialTemperature() { return m_initialTemperature; }
    bool ResetPending() const { return m_resetPending; }

protected:
    void CreateDefaultProperty() override;

private:
    enum Role { kTubeIn, kTubeOut, kUpstreamIn, kUpstreamOut, kDownstreamIn, kDownstreamOut };
    using LagHistory = std::array<CompensateStage, kLagStages>;
    // What an inlet brings: nothing (20 degrees C) without stream or
    // contents.
    struct Inlet {
        CSimuStream* stream = nullptr;
        double flow = 0.0;
        double temperature = 20.0;
        double cp = 0.0;
        double enthalpy = 0.0;
    };

    Inlet InletAt(Role role) const;
    // U of a pass; a side without stream or flow has the film 0.1.
    double CalHeatTransferCoefficient(const Inlet& tube, const Inlet& shell) const;
    // epsilon x Cmin of a pass; 0 unless both rates are above 0.
    double CalTransferCapacity(double cA, double cB, double ua) const;
    // Exchanges the duty through one shell pass: its outlet from its
    // enthalpy, or its inlet temperature without duty.
    void PassShell(const Inlet& shell, double duty, double& outlet) const;
    void PublishOutletStreams();

    bool m_resetPending = true;
    Design m_design;
    double m_tubeOutlet = 20.0;
    double m_upstreamOutlet = 20.0;
    double m_downstreamOutlet = 20.0;
    double m_initialTemperature = 20.0;
    LagHistory m_tubeLag;
    LagHistory m_upstreamLag;
    LagHistory m_downstreamLag;
};
