#pragma once

// The flash drum "闪蒸器": the flash vessel (SimuFlashVessel.h) standing
// (form 0, engine type 30) or lying (form 1, type 29), with a feed point, a
// gas outlet and a liquid outlet. The first step after construction, after
// a reset or after loading a record stored so resets and then goes on in
// the same call; a drum without a feed stream resets on every step. An empty
// drum drifts to its initial temperature by 1/60 of the way per step.

#include "engine/models/vessels/SimuFlashVessel.h"

#include <array>

class CSimuFlashTank : public CSimuFlashVessel {
    DECLARE_SERIAL(CSimuFlashTank)

public:
    CSimuFlashTank();
    explicit CSimuFlashTank(DWORD id);

    // The device part, version 1, the flag, the form, the values, the
    // positions, the coefficient maps, the non-condensable list (from
    // version 1 on), the lag, the compositions, the holder and the
    // properties.
    void Serialize(CArchive& ar) override;
    // 0 vertical, 1 horizontal; before Create, which captions the height
    // and places the points.
    void SetDeviceForm(int form) override { m_form = form; }
    void DoSimulationOnce(double dt) override;

    // Lines start and end at the drum, at any point.
    bool isSource(CSimuConnPoint*) override { return true; }
    bool isSink(CSimuConnPoint*) override { return true; }

protected:
    void CreateDefaultProperty() override;
    void CreateDefaultComponent() override;
    // Inlets bring material in, outlets take it out.
    int BalanceSign(CSimuConnPoint* point) const override;
    // Feeds and outlets, each role any number of points.
    const CConnPointRoleRule& PointRoleRule() const override;

private:
    // Kept at 0, stored.
    std::array<double, 2> m_reserved{};
};
