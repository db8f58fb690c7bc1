#include "engine/thermo/TemperatureFromEnthalpy.h"

#include "engine/thermo/FixedPointBracket.h"
#include "engine/thermo/FixedPointSolver.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuMaterial.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// How near a temperature found meets its enthalpy, K.
constexpr double kTemperatureTolerance = 0.01;
// Halvings that close any bracket of temperatures to two neighbouring
// doubles.
constexpr int kTemperatureBisections = 128;

// A phase of the mixture whose temperature is sought, with its share.
struct PhaseShare {
    int phase;
    const MaterialSet* composition;
    double fraction;
};

// The enthalpy law of a composition in one phase about T: the sum of its
// components' laws (the gas law c + T (a + b T), held at its range's edge
// outside the range unless continued past it; the liquid law T (a + b T),
// going on along its edge's slope outside its range; the solid law and a
// component without a law are constants).
EnthalpyTerms CompositionTermsAt(const MaterialSet* set, int phase, double t, bool pastRange)
{
    EnthalpyTerms sum;
    if (set == nullptr) {
        return sum;
    }
    for (const auto& [material, fraction] : *set) {
        sum.Add(material->GetEnthalpyTerms(t, kStandardPressure, phase, pastRange), fraction);
    }
    return sum;
}

// As above, gas regressions held at their ranges' edges while any component
// of the phase still varies at T; where none does, the phase's enthalpy
// names no temperature and its regressions continue past their ranges.
EnthalpyTerms PhaseTermsAt(const MaterialSet* set, int phase, double t, bool pastRange)
{
    const EnthalpyTerms held = CompositionTermsAt(set, phase, t, pastRange);
    if (pastRange || held.linear + held.quadratic * t != 0.0) {
        return held;
    }
    return CompositionTermsAt(set, phase, t, true);
}

// F(T) = (H - constant) / (linear + quadratic T) with the mixture's law
// about T: its fixed point is the temperature at which the mixture's
// enthalpy is H by the very law that gives the enthalpy of a temperature, a
// component outside its regression's range counting with the constant the
// law holds it at (or, pastRange, with its regression continued). Where
// nothing in the mixture varies with T, F answers NaN and the solve finds
// nothing.
class MixtureTbyHFunctor : public CBaseFunctor {
public:
    MixtureTbyHFunctor(const std::vector<PhaseShare>& shares, double h, bool pastRange)
        : m_shares(shares), m_h(h), m_pastRange(pastRange)
    {
    }

    double Calculate(double t) override
    {
        StepAbout(t);
        return HasSlope(m_step, t) ? m_step.Calculate(t) : std::numeric_limits<double>::quiet_NaN();
    }

    // The quadratic T (A + B T) = H' the law gives about T, worked out in
    // place (it stands until the next call). The solve asks twice in a row
    // about one temperature (the guess's slope, then its first trial; the
    // answer's last trial when the guess settles at once, then the step
    // meeting the enthalpy), so the law last worked out is kept.
    const CCalMixTbyHFunctor& StepAbout(double t) const
    {
        if (t == m_lastT) {
            return m_step;
        }
        CCalMixTbyHFunctor& step = m_step;
        step.m_A = 0.0;
        step.m_B = 0.0;
        step.m_H = m_h;
        for (const PhaseShare& share : m_shares) {
            if (!IsSinglePhase(share.phase)) {
                continue;
            }
            const EnthalpyTerms terms = PhaseTermsAt(share.composition, share.phase, t, m_pastRange);
            step.m_A += share.fraction * terms.linear;
            step.m_B += share.fraction * terms.quadratic;
            step.m_H -= share.fraction * terms.constant;
        }
        m_lastT = t;
        return step;
    }

    static bool HasSlope(const CCalMixTbyHFunctor& step, double t) { return std::fabs(step.m_B * t + step.m_A) >= 1e-10; }

    // The mixture's enthalpy at T by the law about T.
    double EnthalpyAt(double t) const
    {
        const CCalMixTbyHFunctor& step = StepAbout(t);
        return m_h - step.m_H + t * (step.m_A + step.m_B * t);
    }

    // The temperature about t at which the law about t gives H, one Newton
    // step along its slope: the solves stop within kTemperatureTolerance of
    // their fixed point, up to 1e-4 K from it, where the enthalpy is up to
    // a few mJ/mol from H, and a mixture handed on at that temperature
    // would carry that much heat more or less than came in. From there the
    // step meets H within rounding. A step longer than the solve's
    // tolerance (no slope there, or t across a jump of the law) is not
    // taken.
    double MeetingTheEnthalpy(double t) const
    {
        const CCalMixTbyHFunctor& step = StepAbout(t);
        const double slope = step.m_A + 2.0 * step.m_B * t;
        const double met = t + (step.m_H - t * (step.m_A + step.m_B * t)) / slope;
        return std::isfinite(met) && std::fabs(met - t) <= kTemperatureTolerance ? met : t;
    }

    // The law jumps up across H between the neighbouring temperatures
    // lower and upper: where a permanent gas in a liquid leaves its liquid
    // range, the temperature of every enthalpy the jump spans is its edge.
    bool JumpsAcross(double lower, double upper) const
    {
        return lower < upper && upper - lower <= kTemperatureTolerance && EnthalpyAt(lower) <= m_h &&
               m_h <= EnthalpyAt(upper);
    }

private:
    const std::vector<PhaseShare>& m_shares;
    double m_h;
    bool m_pastRange;
    mutable CCalMixTbyHFunctor m_step{0.0, 0.0, 0.0};
    mutable double m_lastT = std::numeric_limits<double>::quiet_NaN();
};

double SolveTemperature(const std::vector<PhaseShare>& shares, double h, double tGuess, bool pastRange)
{
    MixtureTbyHFunctor functor(shares, h, pastRange);
    if (!MixtureTbyHFunctor::HasSlope(functor.StepAbout(tGuess), tGuess)) {
        return kNoTemperature;
    }
    CFixedPointBracket bracketed(functor);
    int converged = 0;
    const double t = SolveFixedPoint(tGuess, kTemperatureTolerance, &converged, &bracketed);
    if (converged) {
        return functor.MeetingTheEnthalpy(t);
    }
    if (!bracketed.Brackets()) {
        return kNoTemperature;
    }
    // The secant steps circle a jump of the law (or a kink): halve the
    // bracket they found; it closes on the jump's temperature.
    const double bisected = bracketed.Bisect(kTemperatureTolerance, kTemperatureBisections, &converged);
    if (converged) {
        // Across a kink the step meets H; across a jump it may land where
        // the law stands farther from H than the bisection did.
        const double met = functor.MeetingTheEnthalpy(bisected);
        return std::fabs(functor.EnthalpyAt(met) - h) <= std::fabs(functor.EnthalpyAt(bisected) - h) ? met : bisected;
    }
    return functor.JumpsAcross(bracketed.Above(), bracketed.Below()) ? bracketed.Above() : kNoTemperature;
}

// The root of T (A + B T) = H' on the branch where the enthalpy rises with
// the temperature (A + 2 B T = sqrt(A^2 + 4 B H') > 0), or kNoTemperature
// where the law has none there.
double RisingRoot(const CCalMixTbyHFunctor& law)
{
    const double discriminant = law.m_A * law.m_A + 4.0 * law.m_B * law.m_H;
    if (!(discriminant >= 0.0)) {
        return kNoTemperature;
    }
    const double denominator = law.m_A + std::sqrt(discriminant);
    return denominator > 0.0 ? 2.0 * law.m_H / denominator : kNoTemperature;
}

// The temperature at which the mixture's enthalpy law gives H. Where the law
// does not reach H from the guess (the enthalpy lies beyond what the
// components hold at their ranges' edges, or the guess stands where nothing
// varies), every regression continues past its range, so that a temperature
// still comes out for the callers that bound it by a bubble point. A
// quadratic law continued so also falls again on its far side, where the
// secant may settle on a root below absolute zero: no temperature, and the
// continued law's root on its rising branch stands in for it when that one
// is above absolute zero.
double SolveTemperature(const std::vector<PhaseShare>& shares, double h, double tGuess)
{
    const double held = SolveTemperature(shares, h, tGuess, false);
    if (held >= kAbsoluteZero) {
        return held;
    }
    const double continued = SolveTemperature(shares, h, tGuess, true);
    if (continued == kNoTemperature || continued >= kAbsoluteZero) {
        return continued;
    }
    // Continued past their ranges, the gas laws no longer depend on T; a
    // liquid's law bends at its range's edges, so the root of the law about
    // the guess stands only where the law about the root is the same.
    MixtureTbyHFunctor continuedLaw(shares, h, true);
    const double rising = RisingRoot(continuedLaw.StepAbout(tGuess));
    if (!(rising >= kAbsoluteZero) || std::fabs(continuedLaw.Calculate(rising) - rising) > kTemperatureTolerance) {
        return kNoTemperature;
    }
    return rising;
}

} // namespace

double CalGasTbyH(const MaterialSet* gas, double h, double tGuess)
{
    return SolveTemperature({{MATERIAL_PHASE_GAS, gas, 1.0}}, h, tGuess);
}

double CalLiquidTbyH(const MaterialSet* liquid, double h, double tGuess)
{
    if (liquid == nullptr || liquid->empty()) {
        return kNoTemperature;
    }
    return SolveTemperature({{MATERIAL_PHASE_LIQUID, liquid, 1.0}}, h, tGuess);
}

double CalMixPMaterialSetTbyH(const MixPMaterialSet* list, double h, double tGuess)
{
    std::vector<PhaseShare> shares;
    shares.reserve(list->size());
    for (const PhaseMaterialSet& entry : *list) {
        shares.push_back({entry.phase, entry.composition, entry.fraction});
    }
    return SolveTemperature(shares, h, tGuess);
}
