#include "engine/thermo/HorizontalLevel.h"

#include "engine/thermo/Polynomial.h"

#include <array>
#include <cmath>

double CalHorizontalLevelRatio(double v, double r, double l)
{
    if (std::fabs(v) < 1e-10) {
        return 0.0;
    }
    // g = theta - sin(theta) of the wetted segment: 0 empty, 2 pi full.
    const double g = 2.0 * v / (r * r * l);
    if (g < 0.1175) {
        return EvaluatePolynomial(std::array<double, 6>{0.0, 1.01808908819, -20.32732785963, 322.73247350712,
                                                        -2526.22494230731, 7510.46550688489},
                                  g);
    }
    if (g < 6.1657) {
        return EvaluatePolynomial(std::array<double, 6>{0.02567690655716, 0.24563918290182, -0.07425280321634,
                                                        0.02329378973145, -0.003680137191, 0.00023428481008},
                                  g);
    }
    if (g < 6.281) {
        return EvaluatePolynomial(
            std::array<double, 4>{-5212.48369791847, 2521.7436144805, -406.63795053144, 21.85977623863}, g);
    }
    return (g - 6.281) * 1.62183531089694 + 0.99645579165099;
}
