#include "engine/thermo/FixedPointBracket.h"

#include <cmath>

double CFixedPointBracket::Calculate(double x)
{
    const double fx = m_f.Calculate(x);
    if (fx > x)
        m_above = x;
    else if (fx < x)
        m_below = x;
    return fx;
}

double CFixedPointBracket::Bisect(double tol, int maxSteps)
{
    double above = *m_above;
    double below = *m_below;
    double fx = 0.0;
    for (int step = 0; step < maxSteps; ++step) {
        const double x = (above + below) / 2.0;
        fx = m_f.Calculate(x);
        if (std::fabs(fx - x) <= tol || x == above || x == below)
            break;
        (fx > x ? above : below) = x;
    }
    return fx;
}
