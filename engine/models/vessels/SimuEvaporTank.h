#pragma once

// The thin-film evaporator "薄膜蒸发器" (engine type 28): a standing flash
// vessel (SimuFlashVessel.h) heated by steam that passes through its jacket
// from "加热蒸汽进料点" to "加热蒸汽出料点". Each tick the steam gives the
// contents what the surface (U x A, down to the condensate temperature) and
// the contents' own capacity allow, no more than what is left of them after
// the tick's flows takes up to the steam's temperature, the steam outlet is
// written (the steam that condenses, lagged), cooling water passing from "冷却水进料点" to
// "冷却水出料点" goes through unchanged, and the contents balance, flash and
// follow the downstream pressure. An evaporator without a feed stream resets
// on every step; an empty one drifts to its initial temperature.

#include "engine/models/vessels/SimuFlashVessel.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"

#include <array>

class CSimuStream;

class CSimuEvaporTank : public CSimuFlashVessel {
    DECLARE_SERIAL(CSimuEvaporTank)

public:
    static constexpr const char* kSteamInName = "加热蒸汽进料点";
    static constexpr const char* kSteamOutName = "加热蒸汽出料点";
    static constexpr const char* kCoolantInName = "冷却水进料点";
    static constexpr const char* kCoolantOutName = "冷却水出料点";

    CSimuEvaporTank();
    explicit CSimuEvaporTank(DWORD id);

    // The device part, version 2, the flags, the design, the surface (from
    // version 1 on), the positions, the state, the compositions, the holder,
    // the coefficient maps, the non-condensable list (from version 2 on),
    // the lags (the steam outlet's from version 1 on) and the properties.
    void Serialize(CArchive& ar) override;
    // The property editor; a changed radius or height recomputes the
    // holdup from the unchanged level and pressure.
    void DoConfigure() override;
    void DoSimulationOnce(double dt) override;
    void ResetSystemCoolCondition() override;

    // The steam and cooling-water points pass their stream to their
    // partner; the others pass nothing.
    CSimuConnPoint* GetThroughConnPoint(CSimuConnPoint* point) override;
    bool isHeatExchangeEquipment(CSimuConnPoint* point) override;
    bool isSource(CSimuConnPoint* point) override;
    bool isSink(CSimuConnPoint* point) override;

    struct Surface {
        double u = 1000.0;        // W/(m2 C), "传热系数"
        double area = 100.0;      // m2, "传热面积"
        double condensate = 20.0; // C, "冷凝后温度"
    };
    Surface& GetSurface() { return m_surface; }
    bool MotorRunning() const { return m_motor; }

    // The heat (J) the steam gives the contents this tick.
    double CalSteamHeatDuty();
    // The steam outlet after the steam gave that heat.
    void UpdateSteamOutlet(double heat);
    // The liquid moles from the level and the vapour moles from the
    // pressure above the base pressure, in the present geometry.
    void RecalculateHoldup();

protected:
    void CreateDefaultProperty() override;
    void CreateDefaultComponent() override;
    // The outlets take out, the exchange points stand outside, every other
    // point brings in.
    int BalanceSign(CSimuConnPoint* point) const override;
    // Feeds and outlets any number of points, the heating steam's inlet and
    // outlet one each, the cooling water's none or one.
    const CConnPointRoleRule& PointRoleRule() const override;

private:
    enum ExchangeRole { kSteamIn = 3, kSteamOut, kCoolantIn, kCoolantOut };
    // The stream of the role's last point; null without one.
    CSimuStream* ExchangeStream(int role) const;
    void PassCoolingWater();

    bool m_motor = false;
    Surface m_surface;
    // Kept at 0, stored.
    std::array<double, 3> m_reserved{};
    LagHistory m_steamLag{};
    bool m_steamLagFilled = false;
    // What the steam outlet carries, kept so that its entries stay put.
    CSimuMixPhaseMaterialHolder m_steamOutContents;
};
