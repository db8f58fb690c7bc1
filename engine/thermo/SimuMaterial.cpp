/*
 * Holds one component's basic data and answers thermodynamic questions about it through ten
 * replaceable functors. A property query whose slot is empty falls back to 1, while setters and
 * configure calls then do nothing. GetEnthalpyTerms chooses between the liquid and the gas law,
 * and GetEnthalpy and, for liquid and gas, GetCp both derive from it, so the two agree. The rule
 * for components that are gases at ambient conditions feeds that choice and the condensation test.
 * Serialization visits the slots in one fixed order, and TakeValuesFrom carries values between a
 * bank component and its working copy.
 */
#include "engine/thermo/SimuMaterial.h"

#include "engine/core/SimuProperty.h"
#include "engine/thermo/ActivtyFunctor.h"
#include "engine/thermo/CPFunctor.h"
#include "engine/thermo/DensityFunctor.h"
#include "engine/thermo/EnthalpyFunctor.h"
#include "engine/thermo/EquilPFunctor.h"
#include "engine/thermo/HenryFunctor.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "engine/thermo/PhaseEquilibriumFunctor.h"
#include "engine/thermo/SingleValueFunctors.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cstdint>

IMPLEMENT_SERIAL(CSimuMaterial, CBaseSimuObject, VERSIONABLE_SCHEMA | 0)

MaterialFunctors::MaterialFunctors() = default;
// The move operations and the destructor are defaulted here and not in the header, because the
// header only forward-declares the functor classes and unique_ptr needs the complete type to
// destroy one.
MaterialFunctors::MaterialFunctors(MaterialFunctors&&) noexcept = default;
MaterialFunctors& MaterialFunctors::operator=(MaterialFunctors&&) noexcept = default;
MaterialFunctors::~MaterialFunctors() = default;

MaterialFunctors MaterialFunctors::MakeDefault()
{
    MaterialFunctors functors;
    // Serialize names the same ten classes as the defaults for empty slots. The two lists have to
    // change together, or the record of an empty slot would no longer have the shape of a default
    // component's record.
    functors.boilPoint = std::make_unique<CSimpleBoilPointOnPFunctor>();
    functors.dewPoint = std::make_unique<CSimpleDewPointOnPFunctor>();
    functors.density = std::make_unique<CDensityRegressionFunctor>();
    functors.enthalpy = std::make_unique<CEnthalpyRegressionFunctor>();
    functors.latentHeat = std::make_unique<CSimpleLatentHeatFunctor>();
    functors.heatCapacity = std::make_unique<CSimpleCPFunctor>();
    functors.vapourPressure = std::make_unique<CEquilPRegressionFunctor>();
    functors.activity = std::make_unique<CActivtyRegressionFunctor>();
    functors.phaseEquilibrium = std::make_unique<CSimplePhaseEquilibriumFunctor>();
    functors.henry = std::make_unique<CHenryRegressionFunctor>();
    return functors;
}

namespace {

// Standard ambient conditions: C and Pa.
constexpr double kStandardAmbientTemperature = 25.0;
// GetCp takes no pressure of its own and evaluates the enthalpy terms at this one.
constexpr double kStandardAmbientPressure = 101325.0;

// A slot's record; an empty slot writes (and reads into) a throw-away
// functor of the default class so the record keeps its shape.
template <typename DefaultFunctor, typename Functor>
void SerializeSlot(CArchive& ar, const std::unique_ptr<Functor>& slot)
{
    if (slot) {
        slot->Serialize(ar);
    } else {
        // When loading, the placeholder uses up the stored record so that the next slot starts
        // reading at the right place; the slot itself stays empty.
        DefaultFunctor placeholder;
        placeholder.Serialize(ar);
    }
}

} // namespace

// Filling every slot up front lets a component created for loading read each record into a functor
// it keeps.
CSimuMaterial::CSimuMaterial() : m_functors(MaterialFunctors::MakeDefault()) {}

// Takes ownership of the functors as given: slots left null stay null, and no defaults are filled
// in.
CSimuMaterial::CSimuMaterial(DWORD materialID, const CString& name, const CString& cas, const CString& formula,
                             double molecularWeight, MaterialFunctors functors)
    : CBaseSimuObject(materialID, name),
      m_molecularWeight(molecularWeight),
      m_formula(formula),
      m_cas(cas),
      m_functors(std::move(functors))
{
}

CSimuMaterial::~CSimuMaterial() = default;

// The record is the base part, a version number, the texts and the weight, then the ten functor
// records. Nothing written here tells which slots were empty, so reading depends on the same order
// and on a record for every slot.
void CSimuMaterial::Serialize(CArchive& ar)
{
    CBaseSimuObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0} << m_cas << m_formula << m_molecularWeight;
    } else {
        std::int32_t version = 0;
        // Must read in the order written above, CAS text before formula. The version is read to
        // move past it; no branch depends on it.
        ar >> version >> m_cas >> m_formula >> m_molecularWeight;
    }
    // The slots follow in the order in which MaterialFunctors declares them. Moving one of these
    // lines changes the archive format.
    SerializeSlot<CSimpleBoilPointOnPFunctor>(ar, m_functors.boilPoint);
    SerializeSlot<CSimpleDewPointOnPFunctor>(ar, m_functors.dewPoint);
    SerializeSlot<CDensityRegressionFunctor>(ar, m_functors.density);
    SerializeSlot<CEnthalpyRegressionFunctor>(ar, m_functors.enthalpy);
    SerializeSlot<CSimpleLatentHeatFunctor>(ar, m_functors.latentHeat);
    SerializeSlot<CSimpleCPFunctor>(ar, m_functors.heatCapacity);
    SerializeSlot<CEquilPRegressionFunctor>(ar, m_functors.vapourPressure);
    SerializeSlot<CActivtyRegressionFunctor>(ar, m_functors.activity);
    SerializeSlot<CSimplePhaseEquilibriumFunctor>(ar, m_functors.phaseEquilibrium);
    SerializeSlot<CHenryRegressionFunctor>(ar, m_functors.henry);
}

void CSimuMaterial::SetCAS(const CString& cas)
{
    m_cas = cas;
}

CString CSimuMaterial::GetCAS() const
{
    return m_cas;
}

void CSimuMaterial::SetFormula(const CString& formula)
{
    m_formula = formula;
}

CString CSimuMaterial::GetFormula() const
{
    return m_formula;
}

void CSimuMaterial::SetMolecularWeight(double molecularWeight)
{
    m_molecularWeight = molecularWeight;
}

double CSimuMaterial::GetMolecularWeight() const
{
    return m_molecularWeight;
}

// The value is the boiling point that GetStdBoilPoint later asks back at 101325 Pa, which is how
// TakeValuesFrom carries it over.
void CSimuMaterial::SetBoilPoint(double value)
{
    if (m_functors.boilPoint) {
        m_functors.boilPoint->SetValue(value);
    }
}

void CSimuMaterial::SetDewPoint(double value)
{
    if (m_functors.dewPoint) {
        m_functors.dewPoint->SetValue(value);
    }
}

double CSimuMaterial::GetStdDewPoint()
{
    return GetDewPointOnP(101325.0);
}

double CSimuMaterial::GetStdBoilPoint()
{
    return GetBoilPointOnP(101325.0);
}

void CSimuMaterial::SetLatentHeat(double value)
{
    if (m_functors.latentHeat) {
        m_functors.latentHeat->SetValue(value);
    }
}

double CSimuMaterial::GetStdLatentHeat()
{
    // The reference state is 20 C here, not the 25 C of the ambient rule.
    return GetLatentHeat(20.0, 101325.0);
}

double CSimuMaterial::GetDensity(double t, double p, int phase)
{
    return m_functors.density ? m_functors.density->Calculate(t, p, phase) : 1.0;
}

// Liquid and gas get the derivative of the enthalpy law, linear + 2 x quadratic x t. With linear
// 30 and quadratic 0.01 at 100 C this gives 30 + 2 = 32 J/(mol K); with linear -5 it would give -3
// and is returned as 0.
double CSimuMaterial::GetCp(double t, int phase)
{
    if (m_functors.enthalpy && (phase == MATERIAL_PHASE_LIQUID || phase == MATERIAL_PHASE_GAS)) {
        // The slope of the enthalpy the component has there (none where a
        // gas law holds its edge's value past its range); a law falling
        // with T gives no heat capacity.
        const EnthalpyTerms law = GetEnthalpyTerms(t, kStandardAmbientPressure, phase, false);
        return std::max(0.0, law.linear + 2.0 * law.quadratic * t);
    }
    // Reached for the solid, for other phase codes and for a component without an enthalpy
    // functor.
    return m_functors.heatCapacity ? m_functors.heatCapacity->Calculate(t, phase) : 1.0;
}

double CSimuMaterial::GetEnthalpy(double t, double p, int phase)
{
    return GetEnthalpyTerms(t, p, phase, false).At(t);
}

// Without an enthalpy functor the law is the constant 1, with no slope. A liquid that cannot stay
// liquid at t is looked up under the gas law, so its liquid and gas enthalpies coincide and moving
// between the phases costs no heat.
EnthalpyTerms CSimuMaterial::GetEnthalpyTerms(double t, double p, int phase, bool pastRange)
{
    if (!m_functors.enthalpy)
        return {1.0, 0.0, 0.0};
    const int law = phase == MATERIAL_PHASE_LIQUID && CannotStayLiquid(t) ? MATERIAL_PHASE_GAS : phase;
    return m_functors.enthalpy->TermsAt(t, p, law, pastRange);
}

// The range test comes first and the vapour pressure is asked only when the liquid law reaches 25
// C. Without a vapour-pressure functor GetEquilP answers 1 Pa, so the range alone decides.
bool CSimuMaterial::IsGasAtStandardAmbient()
{
    return m_functors.enthalpy->LiquidRangeTop() < kStandardAmbientTemperature ||
           GetEquilP(kStandardAmbientTemperature) > kStandardAmbientPressure;
}

bool CSimuMaterial::CannotStayLiquid(double t)
{
    // The functor test must stay first, as the calls after it dereference the enthalpy slot. For a
    // range ending at 10 C the answer is true at 25 C and false at 5 C; exactly at 10 C the
    // component still counts as able to be liquid.
    return m_functors.enthalpy && t > m_functors.enthalpy->LiquidRangeTop() && IsGasAtStandardAmbient();
}

bool CSimuMaterial::CondensesAt(double t, double p)
{
    // A component that is no gas at ambient conditions passes whatever the pressure. For one that
    // is, a vapour pressure of 1,000,000 Pa at t means no condensation at 800,000 Pa but
    // condensation at 1,200,000 Pa, and equality counts as condensing.
    return !CannotStayLiquid(t) && !(IsGasAtStandardAmbient() && GetEquilP(t) > p);
}

double CSimuMaterial::GetEquilP(double t)
{
    return m_functors.vapourPressure ? m_functors.vapourPressure->Calculate(t) : 1.0;
}

double CSimuMaterial::GetActivity(double t)
{
    return m_functors.activity ? m_functors.activity->Calculate(t) : 1.0;
}

double CSimuMaterial::GetPhaseEquilibrium(double t, int phase)
{
    return m_functors.phaseEquilibrium ? m_functors.phaseEquilibrium->Calculate(t, phase) : 1.0;
}

double CSimuMaterial::GetDewPointOnP(double p)
{
    return m_functors.dewPoint ? m_functors.dewPoint->Calculate(p) : 1.0;
}

double CSimuMaterial::GetBoilPointOnP(double p)
{
    return m_functors.boilPoint ? m_functors.boilPoint->Calculate(p) : 1.0;
}

double CSimuMaterial::GetLatentHeat(double t, double p)
{
    return m_functors.latentHeat ? m_functors.latentHeat->Calculate(t, p) : 1.0;
}

double CSimuMaterial::GetHenryCoefficient(double t, double p, UINT solventID)
{
    return m_functors.henry ? m_functors.henry->Calculate(t, p, solventID) : 1.0;
}

// Hands over to the functor's own DoConfigure; the six configure methods below work the same way
// on their slots.
void CSimuMaterial::DoDensityConfigure()
{
    if (m_functors.density) {
        m_functors.density->DoConfigure();
    }
}

void CSimuMaterial::DoCPConfigure()
{
    if (m_functors.heatCapacity) {
        m_functors.heatCapacity->DoConfigure();
    }
}

void CSimuMaterial::DoEnthalpyConfigure()
{
    if (m_functors.enthalpy) {
        m_functors.enthalpy->DoConfigure();
    }
}

void CSimuMaterial::DoEquilPConfigure()
{
    if (m_functors.vapourPressure) {
        m_functors.vapourPressure->DoConfigure();
    }
}

void CSimuMaterial::DoActivityConfigure()
{
    if (m_functors.activity) {
        m_functors.activity->DoConfigure();
    }
}

void CSimuMaterial::DoPhaseEquilibriumConfigure()
{
    if (m_functors.phaseEquilibrium) {
        m_functors.phaseEquilibrium->DoConfigure();
    }
}

void CSimuMaterial::DoHenryConfigure()
{
    if (m_functors.henry) {
        m_functors.henry->DoConfigure();
    }
}

void CSimuMaterial::SetActivityCoefficients(double a0, double a1, double a2, double a3, double a4, double a5,
                                            double a6)
{
    if (m_functors.activity) {
        m_functors.activity->SetCoefficients(Activityies{{a0, a1, a2, a3, a4, a5, a6}});
    }
}

void CSimuMaterial::SetEquilPCoefficients(double a, double b, double c, double tmin, double tmax)
{
    if (m_functors.vapourPressure) {
        m_functors.vapourPressure->SetCoefficients(EquilPFacs{a, b, c, tmin, tmax});
    }
}

void CSimuMaterial::SetHenryCoefficients(HenryCoefficientMap coefficients)
{
    if (m_functors.henry) {
        m_functors.henry->SetCoefficients(std::move(coefficients));
    }
}

namespace {

template <typename Functor>
void CopySlot(const std::unique_ptr<Functor>& target, const std::unique_ptr<Functor>& source)
{
    // Both slots must be filled. A target without a source keeps its own coefficients, and a
    // source without a target is ignored, so copying never creates or removes a functor.
    if (target && source) {
        target->CopyFrom(*source);
    }
}

} // namespace

// Changes this object in place, so its ID and its functor objects stay and pointers to them remain
// valid.
void CSimuMaterial::TakeValuesFrom(CSimuMaterial& edited)
{
    SetCaption(edited.GetCaption());
    m_cas = edited.m_cas;
    m_formula = edited.m_formula;
    m_molecularWeight = edited.m_molecularWeight;
    // These three functors are carried over by their value at the standard state and not through
    // CopyFrom: the edited component is asked at its reference conditions and the answer is set
    // here.
    SetBoilPoint(edited.GetStdBoilPoint());
    SetDewPoint(edited.GetStdDewPoint());
    SetLatentHeat(edited.GetStdLatentHeat());
    CopySlot(m_functors.density, edited.m_functors.density);
    CopySlot(m_functors.enthalpy, edited.m_functors.enthalpy);
    CopySlot(m_functors.heatCapacity, edited.m_functors.heatCapacity);
    CopySlot(m_functors.vapourPressure, edited.m_functors.vapourPressure);
    CopySlot(m_functors.activity, edited.m_functors.activity);
    CopySlot(m_functors.phaseEquilibrium, edited.m_functors.phaseEquilibrium);
    CopySlot(m_functors.henry, edited.m_functors.henry);
}

// The copy starts with default functors in all ten slots, which gives every CopySlot a target. It
// also takes the ID, by which the bank later finds the component to merge into.
std::unique_ptr<CSimuMaterial> CSimuMaterial::MakeWorkingCopy()
{
    auto copy = std::make_unique<CSimuMaterial>();
    copy->SetID(GetID());
    copy->TakeValuesFrom(*this);
    // TakeValuesFrom leaves the solvent map out, so it is fetched and handed over separately.
    if (m_functors.henry) {
        HenryCoefficientMap solvents;
        m_functors.henry->GetCoefficients(solvents);
        copy->SetHenryCoefficients(std::move(solvents));
    }
    return copy;
}
