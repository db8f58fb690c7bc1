#pragma once

// The steam generator "蒸汽发生器" (engine type 42): a lying drum of boiling
// water heated by a medium that passes through it from port 0 to port 1;
// feed water comes in at port 2, steam leaves at port 3. The medium gives
// the water what an exchange surface U x A passes; its outlet follows
// through a lag. The steam line is not written: the engine takes the steam
// from the generator's answers at port 3 (the steam held).

#include "engine/models/vessels/SimuBoilingDrum.h"

class CSimuStreamConverter : public CSimuBoilingDrum {
    DECLARE_SERIAL(CSimuStreamConverter)

public:
    CSimuStreamConverter();
    explicit CSimuStreamConverter(DWORD id);

    // The device part, version 3, the values, the vapour pressure, the two
    // flags, the three lags, the contents and the properties. Older records
    // lack the vapour pressure (version 0: the pressure), the started flag
    // (before 2: started) and the heating lag's flag (before 3: not
    // started). The steam held is not stored but follows from the pressure
    // (HoldSteamOfPressure); version 4 records, which stored it after the
    // flags, are read with it.
    void Serialize(CArchive& ar) override;
    void DoSimulationOnce(double dt) override;
    // Cold and empty; the heating lag starts again.
    void ResetSystemCoolCondition() override;

    // By port (a point at no port's place answers as port 0).
    MaterialSet* GetMaterialSet(CSimuConnPoint* point) override;
    int PhaseState(CSimuConnPoint* point) override;
    double Pressure(CSimuConnPoint* point) override;
    // Ports 0 and 1 pass the medium to each other; a point at no port's
    // place passes nothing.
    CSimuConnPoint* GetThroughConnPoint(CSimuConnPoint* point) override;
    bool isSource(CSimuConnPoint* point) override;
    bool isSink(CSimuConnPoint* point) override;
    bool isHeatExchangeEquipment(CSimuConnPoint* point) override;
    bool hasMaterial(CSimuConnPoint* point) override { return PortOf(point) == kSteamPort; }

    // Caption "<source's caption>新的复制" and the source's design.
    CSimuStreamConverter& CopyDeviceParameters(CSimuStreamConverter& source);

    struct Surface {
        double u = 1000.0;  // "总传热系数"
        double area = 3.0;  // "总传热面积"
    };
    Surface& GetSurface() { return m_surface; }
    // W the medium gave the water in the last tick.
    double HeatingDuty() const { return m_heatingDuty; }

protected:
    void CreateDefaultProperty() override;
    UINT SteamPort() const override { return kSteamPort; }
    std::span<const UINT> FeedPorts() const override { return {&kFeedWater, 1}; }

private:
    static constexpr UINT kHeatingIn = 0;
    static constexpr UINT kHeatingOut = 1;
    static constexpr UINT kFeedWater = 2;
    static constexpr UINT kSteamPort = 3;

    void CalHeatingDuty();
    void CalHeatingOutTemperature();
    // The feed water joins the water, and liquidEnthalpy becomes heldHeat
    // (J, the water's before) with the feed's, so that water beyond the
    // brim overflows with its share of both; false when none is left or its
    // level cannot be found.
    bool UpdateLiquidInventory(double heldHeat);
    void CalBoilerState();
    // While the medium heats, it gives no more than the water, with what
    // liquidEnthalpy already holds, takes up to the medium's temperature:
    // below boiling no further than its bubble point, boiling all of it
    // boiled off there. The water's ceiling: the medium's temperature while
    // it still heats, none otherwise.
    double BoundHeatingDutyByWater(double bubble, bool boiling);

    Surface m_surface;
    LagHistory m_heatingLag{};
    bool m_heatingLagStarted = false;
    double m_heatingDuty = 0.0;
    double m_heatingOutletGuess = 20.0;
};
