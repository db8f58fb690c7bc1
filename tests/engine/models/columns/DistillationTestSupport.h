#pragma once

// Methanol and water as an ideal pair for the distillation tests: Antoine
// vapour pressures and activity 1 put into the bank's components, and the
// pair's bubble point found here by bisection, independently of the
// engine's solver.

#include "engine/thermo/ActivtyFunctor.h"
#include "engine/thermo/EquilPFunctor.h"
#include "engine/thermo/SimuMaterial.h"
#include "tests/engine/models/columns/ColumnTestSupport.h"

#include <cmath>

// log10(P / kPa) = A - B / (T + 273.15 + C), T in degrees C.
inline constexpr EquilPFacs kMethanolAntoine{7.19736, 1574.99, -34.29, -50.0, 250.0};
inline constexpr EquilPFacs kWaterAntoine{7.19621, 1730.63, -39.724, -50.0, 250.0};
inline constexpr Activityies kIdeal{{1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}};

inline double AntoinePressure(const EquilPFacs& law, double t)
{
    return std::pow(10.0, law.A - law.B / (t + 273.15 + law.C)) * 1000.0;
}

// The temperature at which x P_methanol(T) + (1 - x) P_water(T) = P.
inline double IdealBubblePoint(double methanol, double pressure)
{
    double low = -20.0;
    double high = 200.0;
    for (int i = 0; i < 200; ++i) {
        const double middle = (low + high) / 2.0;
        const double p = methanol * AntoinePressure(kMethanolAntoine, middle) +
                         (1.0 - methanol) * AntoinePressure(kWaterAntoine, middle);
        (p > pressure ? high : low) = middle;
    }
    return (low + high) / 2.0;
}

class DistillationPartTest : public ColumnPartTest {
protected:
    DistillationPartTest()
    {
        for (auto [id, law] : {std::pair{METHANOL, kMethanolAntoine}, std::pair{WATER, kWaterAntoine}}) {
            Material(id)->GetEquilPFunctor()->SetCoefficients(law);
            Material(id)->GetActivityFunctor()->SetCoefficients(kIdeal);
        }
    }
};
