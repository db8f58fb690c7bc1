/*
 * Describes each functor's coefficients as a form and hands it to the shared dialog frame. Each
 * form function pairs labels with the addresses of the functor's own members, so accepting the
 * dialog changes the functor itself, which must therefore outlive the dialog. The constructors add
 * nothing of their own: checking, storing and layout all happen in the base class.
 */
#include "engine/dialogs/CoefficientDialogs.h"

#include "engine/thermo/ActivtyFunctor.h"
#include "engine/thermo/CPFunctor.h"
#include "engine/thermo/DensityFunctor.h"
#include "engine/thermo/EnthalpyFunctor.h"
#include "engine/thermo/EquilPFunctor.h"
#include "engine/thermo/HenryFunctor.h"
#include "engine/thermo/PhaseEquilibriumFunctor.h"

namespace {

// Shared title of the solid group in the density, heat-capacity and enthalpy forms, each of which
// has one fixed value there.
const char* const kSolidFixed = "固相参数 固定值";

// A row with two addresses is a range and takes two edits. The fields here are numbered A, B, C as
// 0 to 2, the liquid range 3 and 4, the molar mass 5, the gas range 6 and 7, and the solid density
// 8.
CoefficientForm DensityForm(CDensityRegressionFunctor& f)
{
    return {"密度参数 Kg/m3",
            {{"液相参数 ρ=AT^2+BT+C",
              {{"A:", &f.m_a}, {"B:", &f.m_b}, {"C:", &f.m_c}, {"温度范围℃:", &f.m_liquidTmin, &f.m_liquidTmax}}},
             {"气相参数 PV=nRT", {{"摩尔量:", &f.m_molarMass}, {"温度范围℃:", &f.m_gasTmin, &f.m_gasTmax}}},
             {kSolidFixed, {{"密度:", &f.m_solidDensity}}}}};
}

// The array index is the power of T in the group's title, so l[2] belongs to T^2 and g[4] to T^4.
// Reordering the rows must keep each label with its element.
CoefficientForm HeatCapacityForm(CSimpleCPFunctor& f)
{
    auto& l = f.m_liquid;
    auto& g = f.m_gas;
    return {"比热容参数 J/（mol·k)",
            {{"液相参数 Cpl=A+BT+CT^2+DT^3",
              {{"A:", &l[0]}, {"B:", &l[1]}, {"C:", &l[2]}, {"D:", &l[3]},
               {"温度范围 K:", &f.m_liquidTmin, &f.m_liquidTmax}}},
             {"气相参数 Cpv=a+bT+cT^2+dT^3+eT^4",
              {{"a:", &g[0]}, {"b:", &g[1]}, {"c:", &g[2]}, {"d:", &g[3]}, {"e:", &g[4]},
               {"温度范围 K:", &f.m_gasTmin, &f.m_gasTmax}}},
             // Phases other than liquid and gas answer this value.
             {kSolidFixed, {{"比热:", &f.m_lastValue}}}}};
}

CoefficientForm VapourPressureForm(CEquilPRegressionFunctor& f)
{
    EquilPFacs& c = f.m_facs;
    return {"饱和蒸汽压 Kpa",
            {{"液相参数 lgPs=A-B/(T+C)", {{"A:", &c.A}, {"B:", &c.B}, {"C:", &c.C}, {"温度范围℃:", &c.Tmin, &c.Tmax}}}}};
}

CoefficientForm EnthalpyForm(CEnthalpyRegressionFunctor& f)
{
    return {"焓参数  J/mol",
            {{"液相参数 HL=ALT+BLT^2",
              {{"AL:", &f.m_liquidA}, {"BL:", &f.m_liquidB}, {"温度范围 ℃ :", &f.m_liquidTmin, &f.m_liquidTmax}}},
             {"气相参数 HV=AVT+BVT^2+r",
              {{"AV:", &f.m_gasA}, {"BV:", &f.m_gasB}, {"r:", &f.m_gasC}, {"温度范围 ℃:", &f.m_gasTmin, &f.m_gasTmax}}},
             {kSolidFixed, {{"焓:", &f.m_solidValue}}}}};
}

// As in the heat-capacity form, a[n] is the factor of T^n, from a[0] for the constant to a[6] for
// T^6.
CoefficientForm ActivityForm(CActivtyRegressionFunctor& f)
{
    auto& a = f.m_poly.a;
    return {"活度系数",
            {{"液相 γ=A+BT+CT^2+DT^3+ET^4+FT^5+GT^6",
              {{"A：", &a[0]}, {"B：", &a[1]}, {"C：", &a[2]}, {"D：", &a[3]}, {"E：", &a[4]}, {"F：", &a[5]},
               {"G：", &a[6]}, {"温度范围℃:", &f.m_tmin, &f.m_tmax}}}}};
}

CoefficientForm HenryForm(CHenryRegressionFunctor& f)
{
    return {"亨利系数",
            {{"液相 E=A+BT+CT^2+DT^3",
              {{"A：", &f.m_A}, {"B：", &f.m_B}, {"C：", &f.m_C}, {"D：", &f.m_D},
               {"温度范围℃:", &f.m_tmin, &f.m_tmax}}}}};
}

// The only form without a temperature range, so accepting it checks just that both entries are
// numbers.
CoefficientForm PhaseEquilibriumForm(CSimplePhaseEquilibriumFunctor& f)
{
    return {"相平衡系数", {{"液相", {{"萃取相比例:", &f.m_facs.a}, {"萃余相比例:", &f.m_facs.b}}}}};
}

} // namespace

// The form is a temporary that ends with the base constructor call. That is enough, because the
// base keeps only the target addresses and its own field names, not the form.
CDensityRegressionConfgDlg::CDensityRegressionConfgDlg(CDensityRegressionFunctor& functor, QWidget* parent)
    : CCoefficientConfgDlg(DensityForm(functor), parent)
{
}

CCPConfgDlg::CCPConfgDlg(CSimpleCPFunctor& functor, QWidget* parent)
    : CCoefficientConfgDlg(HeatCapacityForm(functor), parent)
{
}

CEquipRegressionFunctorConfgDlg::CEquipRegressionFunctorConfgDlg(CEquilPRegressionFunctor& functor, QWidget* parent)
    : CCoefficientConfgDlg(VapourPressureForm(functor), parent)
{
}

CEnthalpyRegressionFunctorConfgDlg::CEnthalpyRegressionFunctorConfgDlg(CEnthalpyRegressionFunctor& functor,
                                                                       QWidget* parent)
    : CCoefficientConfgDlg(EnthalpyForm(functor), parent)
{
}

CActivityRegressionConfgDlg::CActivityRegressionConfgDlg(CActivtyRegressionFunctor& functor, QWidget* parent)
    : CCoefficientConfgDlg(ActivityForm(functor), parent)
{
}

CHenryRegressionConfgDlg::CHenryRegressionConfgDlg(CHenryRegressionFunctor& functor, QWidget* parent)
    : CCoefficientConfgDlg(HenryForm(functor), parent)
{
}

CPhaseEquipConfgDlg::CPhaseEquipConfgDlg(CSimplePhaseEquilibriumFunctor& functor, QWidget* parent)
    : CCoefficientConfgDlg(PhaseEquilibriumForm(functor), parent)
{
}
