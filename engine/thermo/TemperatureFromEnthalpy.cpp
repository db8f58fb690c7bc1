#include "engine/thermo/TemperatureFromEnthalpy.h"

#include "engine/thermo/EnthalpyFunctor.h"
#include "engine/thermo/FixedPointSolver.h"
#include "engine/thermo/MixtureProperties.h"

#include <cmath>

namespace {

// The linear and quadratic coefficients of the enthalpy regressions summed
// over a composition: the gas law H = c + T (a + b T), the liquid law
// H = T (a + b T). A component without the regression counts 1 and 1.
struct LinearQuadratic {
    double A = 0.0;
    double B = 0.0;
};

LinearQuadratic SumEnthalpyCoefficients(const MaterialSet* set, int phase)
{
    LinearQuadratic sum;
    if (set == nullptr) {
        return sum;
    }
    for (const auto& [material, fraction] : *set) {
        double a = 1.0;
        double b = 1.0;
        if (const auto* law = dynamic_cast<const CEnthalpyRegressionFunctor*>(material->GetEnthalpyFunctor())) {
            a = phase == MATERIAL_PHASE_GAS ? law->m_gasA : law->m_liquidA;
            b = phase == MATERIAL_PHASE_GAS ? law->m_gasB : law->m_liquidB;
        }
        sum.A += fraction * a;
        sum.B += fraction * b;
    }
    return sum;
}

// Solves T (A + B T) = h from tGuess.
double SolveQuadraticEnthalpy(LinearQuadratic coefficients, double h, double tGuess)
{
    if (std::fabs(coefficients.B * tGuess + coefficients.A) < 1e-10) {
        return kNoTemperature;
    }
    CCalMixTbyHFunctor functor(coefficients.A, coefficients.B, h);
    int converged = 0;
    const double t = SolveFixedPoint(tGuess, 0.01, &converged, &functor);
    return converged ? t : kNoTemperature;
}

} // namespace

double CalGasTbyH(const MaterialSet* gas, double h, double tGuess)
{
    const LinearQuadratic coefficients = SumEnthalpyCoefficients(gas, MATERIAL_PHASE_GAS);
    return SolveQuadraticEnthalpy(coefficients, h - GetMaterialSetGasEnthalpy(gas, 0.0), tGuess);
}

double CalLiquidTbyH(const MaterialSet* liquid, double h, double tGuess)
{
    if (liquid == nullptr || liquid->empty()) {
        return kNoTemperature;
    }
    return SolveQuadraticEnthalpy(SumEnthalpyCoefficients(liquid, MATERIAL_PHASE_LIQUID), h, tGuess);
}

double CalMixPMaterialSetTbyH(const MixPMaterialSet* list, double h, double tGuess)
{
    LinearQuadratic coefficients;
    double remaining = h;
    for (const PhaseMaterialSet& entry : *list) {
        const double f = entry.fraction;
        if (entry.phase == MATERIAL_PHASE_LIQUID || entry.phase == MATERIAL_PHASE_GAS) {
            const LinearQuadratic phase = SumEnthalpyCoefficients(entry.composition, entry.phase);
            coefficients.A += f * phase.A;
            coefficients.B += f * phase.B;
        }
        if (entry.phase == MATERIAL_PHASE_GAS) {
            remaining -= f * GetMaterialSetGasEnthalpy(entry.composition, 0.0);
        } else if (entry.phase == MATERIAL_PHASE_SOLID) {
            // The solid law is a constant.
            remaining -= f * GetMaterialSetSolidEnthalpy(entry.composition, 20.0);
        }
    }
    return SolveQuadraticEnthalpy(coefficients, remaining, tGuess);
}
