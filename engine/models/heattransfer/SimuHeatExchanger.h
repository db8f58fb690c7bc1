#pragma once

// The double-pipe heat exchanger "套管式换热器" (engine type 23): a tube-side
// flow ("管程进料点" to "管程出料点") and a shell-side flow ("壳程进料点" to
// "壳程出料点") pass through without holdup. Each tick it rates the exchange
// by effectiveness-NTU (counter-current) from the inlet streams, the hot
// side giving up the duty Q and the cold side receiving Q x efficiency (each
// outlet's target the temperature at which its enthalpy has moved by that
// heat), lags each outlet temperature through a cascade of first-order
// lags, and writes
// temperature, pressure, phase and composition into the outlet streams.
// Until both inlets carry material the outlets (and the initial temperatures)
// follow the inlet temperatures. The shell-and-tube exchanger
// (CSimuHeatExchangerD) is this model with other points and a shorter record.

#include "engine/models/heattransfer/SimuHeatExchangerFrame.h"
#include "engine/thermo/DynamicCompensation.h"

#include <array>

class CSimuHeatExchanger : public CSimuHeatExchangerFrame {
    DECLARE_SERIAL(CSimuHeatExchanger)

public:
    // The lag histories hold this many stages, so the lag order is 1 to 19.
    static constexpr int kLagStages = 20;

    CSimuHeatExchanger();
    explicit CSimuHeatExchanger(DWORD id);

    // The device part, version 0, the settings, the lag settings, the
    // initial and outlet temperatures, the histories, the positions, the
    // first shell composition and the properties.
    void Serialize(CArchive& ar) override;
    void DoSimulationOnce(double dt) override;
    // Outlets at 20 degrees C, histories at the initial temperatures; the
    // next step with material on both sides starts again from them.
    void ResetSystemCoolCondition() override;

    // Caption "<source's caption>新的复制", the initial temperatures, the
    // elevation, the area, the space volumes, the film coefficients and the
    // two resistances of the source.
    CSimuHeatExchanger& CopyDeviceParameters(CSimuHeatExchanger& source);

    struct Design {
        double area = 1.0;           // m2
        double outerVolume = 1.0;    // m3
        double innerVolume = 1.0;    // m3
        double elevation = 0.0;      // m
        double tubeFilm = 1.0;       // h_t
        double shellFilm = 1.0;      // h_s
        double fouling = 1.0;        // R_f
        double conduction = 1.0;     // R_c
    };
    // Lag mode 0 takes the steps and order below; another mode takes 3
    // steps on each flowing side.
    struct Lags {
        int mode = 0;
        int reserved = 0;
        double shellSteps = 10.0;
        double tubeSteps = 7.0;
        int order = 10;
    };
    // What the last step worked with.
    struct Rating {
        bool shellIsHot = false;
        double hotInlet = 20.0;
        double coldInlet = 20.0;
        double cMin = 0.0;
        double cMax = 0.0;
        double qMax = 0.0;
        double cr = 0.0;
        double u = 0.0;
        double ntu = 0.0;
        double effectiveness = 0.0;
        double duty = 0.0;
    };
    Design& GetDesign() { return m_design; }
    Lags& GetLags() { return m_lags; }
    const Rating& GetRating() const { return m_rating; }
    double ShellOutletTemperature() const { return m_shellOutlet; }
    double TubeOutletTemperature() const { return m_tubeOutlet; }
    double& ShellInitialTemperature() { return m_shellInitial; }
    double& TubeInitialTemperature() { return m_tubeInitial; }

protected:
    CSimuHeatExchanger(DWORD id, const CString& caption, std::span<const DefaultConnPoint> defaults);
    CSimuHeatExchanger(const CString& caption, std::span<const DefaultConnPoint> defaults);

    void CreateDefaultProperty() override;
    // The record after the device part; the shell-and-tube exchanger stores
    // no outlet temperatures.
    void SerializeModel(CArchive& ar, bool outletTemperatures);
    // The outlet temperatures the lag histories last answered, for a record
    // that does not hold them.
    void TakeOutletsFromLags();

private:
    enum Role { kTubeIn, kTubeOut, kShellIn, kShellOut };
    using LagHistory = std::array<CompensateStage, kLagStages>;

    // A new exchanger: histories and outlets at the initial temperatures,
    // as a loaded one that has not run shows them.
    void StartAtInitialTemperatures();

    void Rate(const CSimuStream& shell, const CSimuStream& tube);
    void LagOutlets(double shellTarget, double tubeTarget);
    void PublishOutletStreams();

    Design m_design;
    Lags m_lags;
    Rating m_rating;
    double m_shellOutlet = 0.0;
    double m_tubeOutlet = 0.0;
    double m_shellInitial = 20.0;
    double m_tubeInitial = 20.0;
    LagHistory m_shellLag;
    LagHistory m_tubeLag;
};

// The shell-and-tube heat exchanger "列管式换热器" (engine type 24): the
// double-pipe model with its points elsewhere on the picture and a record
// without the outlet temperatures (after loading they read what the lag
// histories last answered, as a new one reads its initial temperatures).
class CSimuHeatExchangerD : public CSimuHeatExchanger {
    DECLARE_SERIAL(CSimuHeatExchangerD)

public:
    CSimuHeatExchangerD();
    explicit CSimuHeatExchangerD(DWORD id);

    void Serialize(CArchive& ar) override;
};
