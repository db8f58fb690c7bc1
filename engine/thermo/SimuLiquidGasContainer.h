#pragma once

// A device with four stored numbers and no archive data of its own. No
// factory or model creates it; it is read back when a stored model names it.

#include "engine/core/SimuConnDevice.h"

#include <array>

class CSimuLiquidGasContainer : public CSimuConnDevice {
    DECLARE_SERIAL(CSimuLiquidGasContainer)

public:
    CSimuLiquidGasContainer();
    explicit CSimuLiquidGasContainer(DWORD id);
    ~CSimuLiquidGasContainer() override;

    // The second number, for every point.
    double Temperature(CSimuConnPoint* point) override;
    // Gas always enters; liquid (or liquid and gas) only through a point at
    // least 1e-5 below the fourth number; nothing without a stream.
    bool hasStorageSpace(CSimuConnPoint* point) override;

    // The first and the third number.
    double GetFirstValue() const { return m_values[0]; }
    double GetThirdValue() const { return m_values[2]; }
    void SetValues(const std::array<double, 4>& values) { m_values = values; }

private:
    std::array<double, 4> m_values{};
};
