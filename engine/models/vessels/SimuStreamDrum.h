#pragma once

// The steam drum "汽包" (engine type 40) of a boiler: water comes in at four
// ports (two on top, two at the bottom) and leaves at two at the bottom;
// steam leaves at the top (port 6). The drum writes its temperature and the
// phase into its outlet lines itself; they carry on the contents they took.
// An empty drum draws its gas space down through the steam line (its
// pressure), which carries off no more than the steam held.

#include "engine/models/vessels/SimuBoilingDrum.h"

class CSimuStreamDrum : public CSimuBoilingDrum {
    DECLARE_SERIAL(CSimuStreamDrum)

public:
    static constexpr UINT kSteamPort = 6;

    CSimuStreamDrum();
    explicit CSimuStreamDrum(DWORD id);

    // The device part, version 2, the values, the vapour pressure, the
    // started flag, the two lags, the contents and the properties. A
    // version-0 record has no vapour pressure (the pressure), versions 0
    // and 1 no started flag (started). The steam held is not stored but
    // follows from the pressure (HoldSteamOfPressure); version 3 records,
    // which stored it after the started flag, are read with it.
    void Serialize(CArchive& ar) override;
    void DoSimulationOnce(double dt) override;
    // The steam line carries off at most the steam, the water outlets
    // together at most the water the last tick's vapour leaves.
    void LimitOutflows(double dt) override;
    // Cold and empty; the next step with a steam line starts anew.
    void ResetSystemCoolCondition() override { ResetDrum(); }

    // By port (a point at no port's place answers as port 0).
    MaterialSet* GetMaterialSet(CSimuConnPoint* point) override;
    int PhaseState(CSimuConnPoint* point) override;
    double Pressure(CSimuConnPoint* point) override;
    bool isSource(CSimuConnPoint* point) override;
    bool isSink(CSimuConnPoint* point) override;
    bool hasMaterial(CSimuConnPoint* point) override;

    // Caption "<source's caption>新的复制" and the source's design.
    CSimuStreamDrum& CopyDeviceParameters(CSimuStreamDrum& source);

protected:
    UINT SteamPort() const override { return kSteamPort; }
    // Two on top, two at the bottom.
    std::span<const UINT> FeedPorts() const override;

private:
    // The step once the steam line is bound, but for the steam given out.
    void BalanceWater();
    // The line of an outlet states that phase, handed on; it keeps the
    // temperature it took from the drum when the tick began, which the
    // forks behind it handed on.
    void WriteOutletLine(CSimuStreamLine& line, MaterialPhaseState phase);
    void BlowDownGasSpace();
};
