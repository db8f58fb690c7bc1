/*
 * Condenses shell-side vapour against a coolant and keeps the heat balance of both streams. A step
 * rates a duty from the two inlet temperatures, lets Condense cut it to what the vapour can give
 * and build the outlet mixture in the device's own contents, and then hands the reduced duty to
 * the coolant. The shell outlet temperature is solved last, from the inlet enthalpy less the duty,
 * on the contents Condense has just written, so that order matters. Between ticks the model relies
 * on the relaxed coolant outlet temperature alone; the contents are rebuilt whenever shell
 * material flows.
 */
#include "engine/models/heattransfer/SimuHeatExchangerE.h"

#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/ThroughOutlet.h"
#include "engine/models/heattransfer/ExchangerRating.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CSimuHeatExchangerE, CSimuHeatExchangerFrame, 0)

namespace {

using namespace equipment;

const CSimuObjectTypeRegistration kHeatExchangerERegistration(SIMUOBJECT_HEAT_EXCHANGER_E, SimuObjectKind::Device,
                                                              &CreateSimuObject<CSimuHeatExchangerE>);

constexpr const char* kHeatExchangerECaption = "换热器（相变）";
// Divides the remaining gap on each tick. The time step is not used, so the speed of response
// depends on how often the model is stepped.
constexpr double kCoolantRelaxation = 3.0;


// amount x each value of the set, added into the moles.
void AddMoles(MaterialSet& moles, const MaterialSet& composition, double amount)
{
    // A material not yet in the set starts at 0, so several calls can build up one phase, as
    // Condense does when fresh condensate joins liquid that was already there.
    for (const auto& [material, fraction] : composition)
        moles[material] += fraction * amount;
}

double Sum(const MaterialSet& moles)
{
    double sum = 0.0;
    for (const auto& [material, value] : moles)
        sum += value;
    return sum;
}

} // namespace

CSimuHeatExchangerE::CSimuHeatExchangerE()
    : CSimuHeatExchangerFrame(kHeatExchangerECaption, DefaultConnPointsOf(SIMUOBJECT_HEAT_EXCHANGER_E))
{
}

CSimuHeatExchangerE::CSimuHeatExchangerE(DWORD id)
    : CSimuHeatExchangerFrame(id, kHeatExchangerECaption, DefaultConnPointsOf(SIMUOBJECT_HEAT_EXCHANGER_E))
{
}

bool CSimuHeatExchangerE::IsCondensable(const CSimuMaterial* material)
{
    // This test alone decides which components may turn to liquid; the others stay gas however
    // large the duty is.
    const DWORD id = material->GetID();
    return id <= 6 || id == 15 || id == 20;
}

void CSimuHeatExchangerE::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    AddDoubleProperty(2, "冷凝后温度", &m_design.condensedTemperature, "℃");
    AddDoubleProperty(7, "换热效率", &m_efficiency, "%");
    AddDoubleProperty(3, "传热系数", &m_design.u, " ");
    AddDoubleProperty(4, "传热面积", &m_design.area, "m3");
    AddDoubleProperty(5, "初始温度", &m_design.initialTemperature, "℃");
    AddDoubleProperty(6, "离地高度", &m_design.elevation, "m");
}

void CSimuHeatExchangerE::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        // The contents are left out because the next step with flow rebuilds them, but the coolant
        // outlet temperature is stored so that its relaxation continues after loading. Reading
        // must follow the same order.
        ar << std::int32_t{0} << m_efficiency << m_design.reserved[0] << m_design.reserved[1] << m_design.pressure
           << m_design.initialTemperature << m_coolantOutlet << m_design.condensedTemperature << m_design.elevation
           << m_design.u << m_design.area;
        SaveConnPointPositionSet(m_positions, ar);
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_efficiency >> m_design.reserved[0] >> m_design.reserved[1] >> m_design.pressure
        >> m_design.initialTemperature >> m_coolantOutlet >> m_design.condensedTemperature >> m_design.elevation
        >> m_design.u >> m_design.area;
    LoadConnPointPositionSet(m_positions, ar);
    LoadPropertiesAndBindToData(ar);
}

double CSimuHeatExchangerE::RatedDuty(double coolantRate, double vapourTemperature, double coolantTemperature) const
{
    const double largest = (vapourTemperature - coolantTemperature) * coolantRate;
    // Equal temperatures or a coolant without flow end here, before the rate is used to form the
    // transfer units.
    if (std::fabs(largest) < kNegligible)
        return 0.0;
    // The capacity ratio is taken as 0, as for a condensing stream. With area x u = 1000, a rate
    // of 1000 and temperatures of 100 and 20, the transfer units are 1 (if not clamped), the
    // effectiveness 0.632 and the duty about 50,570 of a possible 80,000. A hotter coolant makes
    // the result negative.
    return (1.0 - std::exp(-ClampedTransferUnits(m_design.area * m_design.u, coolantRate))) * largest;
}

void CSimuHeatExchangerE::DoSimulationOnce(double)
{
    CSimuStream* tubeIn = StreamOf(kTubeIn);
    CSimuStream* tubeOut = StreamOf(kTubeOut);
    CSimuStream* shellIn = StreamOf(kShellIn);
    CSimuStream* shellOut = StreamOf(kShellOut);
    if (!tubeIn || !tubeOut || !shellIn || !shellOut) {
        ResetSystemCoolCondition();
        return;
    }
    const double vapourTemperature = shellIn->Temperature();
    const double coolantTemperature = tubeIn->Temperature();
    const double coolantRate = CapacityRateBetween(*tubeIn, coolantTemperature, vapourTemperature);
    double duty = RatedDuty(coolantRate, vapourTemperature, coolantTemperature);
    // A coolant hotter than the vapour warms it, no further than to the
    // coolant's own temperature.
    if (duty < 0.0) {
        const MixPMaterialSet* phases = shellIn->GetPhaseList();
        // Both values are negative here, so the larger one is the smaller warming: a rated -500
        // against a limit of -300 gives -300.
        duty = std::max(duty, shellIn->MoleFlow() * (GetMixPMaterialSetEnthalpy(vapourTemperature, phases) -
                                                     GetMixPMaterialSetEnthalpy(coolantTemperature, phases)));
    }

    // Without shell flow both streams pass unchanged, and the return keeps the divisions by that
    // flow in Condense and below from being reached. The coolant outlet member still drifts
    // towards the inlet temperature, so a later restart begins near it.
    if (shellIn->MoleFlow() <= 0.0) {
        m_coolantOutlet += (coolantTemperature - m_coolantOutlet) / kCoolantRelaxation;
        tubeOut->SetTemperature(coolantTemperature);
        PassContentsOn(*tubeIn, *tubeOut);
        shellOut->SetTemperature(vapourTemperature);
        PassContentsOn(*shellIn, *shellOut);
        return;
    }
    // The coolant cannot cool the vapour below its own inlet temperature: a setting of 20 with
    // coolant at 35 condenses at 35. Condense must run before PassCoolant, since it may reduce the
    // duty.
    duty = Condense(*shellIn, duty, std::max(m_design.condensedTemperature, coolantTemperature));
    PassCoolant(*tubeIn, *tubeOut, duty);

    const double inletEnthalpy = GetMixPMaterialSetEnthalpy(shellIn->GetInTemperature(), shellIn->GetPhaseList());
    // The duty is spread over the whole shell flow, so 120,000 on a flow of 10 lowers the molar
    // enthalpy by 12,000. The solver works on the new phase split, which already holds the
    // condensate.
    const double T =
        CalMixPMaterialSetTbyH(GetPhaseList(), inletEnthalpy - duty / shellIn->MoleFlow(), vapourTemperature);
    shellOut->SetTemperature(T == kNoTemperature || !std::isfinite(T) ? vapourTemperature : T);
    shellOut->SetPhaseState(GetMixPMaterialPhaseState(GetPhaseList()));
    shellOut->SetMixPhaseMaterialSet(*GetPhaseList());
}

double CSimuHeatExchangerE::Condense(CSimuStream& shellIn, double duty, double condensedTemperature)
{
    const double flow = shellIn.MoleFlow();
    const double vapourTemperature = shellIn.Temperature();
    // The split applies to the vapour share; liquid and solid pass as they
    // come.
    const double vapour = flow * shellIn.GetPhaseFraction(MATERIAL_PHASE_GAS);
    const MaterialSet& vapourComposition = *shellIn.GetPhaseComposition(MATERIAL_PHASE_GAS);
    MaterialSet condensable;
    MaterialSet other;
    double condensableMoles = 0.0;
    // The totals are summed before the two sets are normalised, because normalising discards the
    // amounts. A flow of 10 with gas fraction 0.8 and condensable share 0.75 gives 8 of vapour, 6
    // condensable and 2 other.
    for (const auto& [material, fraction] : vapourComposition) {
        (IsCondensable(material) ? condensable : other)[material] = fraction * vapour;
        if (IsCondensable(material))
            condensableMoles += fraction * vapour;
    }
    NormalizeMaterialSet(&condensable);
    NormalizeMaterialSet(&other);

    const double otherMoles = vapour - condensableMoles;
    // The most heat the vapour can give: condensables go from gas to liquid at the condensation
    // temperature and the rest only cools. If the vapour is no hotter than that temperature, just
    // the latent heat at its own temperature counts.
    const double capacity =
        vapourTemperature > condensedTemperature
            ? condensableMoles * (GetMaterialSetGasEnthalpy(&condensable, vapourTemperature) -
                                  GetMaterialSetLiquidEnthalpy(&condensable, condensedTemperature)) +
                  otherMoles * (GetMaterialSetGasEnthalpy(&other, vapourTemperature) -
                                GetMaterialSetGasEnthalpy(&other, condensedTemperature))
            : condensableMoles * (GetMaterialSetGasEnthalpy(&condensable, vapourTemperature) -
                                  GetMaterialSetLiquidEnthalpy(&condensable, vapourTemperature));

    // Moles by phase of what leaves.
    std::array<MaterialSet, 3> leaving;
    // The array is indexed by phase constant, so these constants must stay within 0 to 2.
    AddMoles(leaving[MATERIAL_PHASE_LIQUID], *shellIn.GetPhaseComposition(MATERIAL_PHASE_LIQUID),
             flow * shellIn.GetPhaseFraction(MATERIAL_PHASE_LIQUID));
    AddMoles(leaving[MATERIAL_PHASE_SOLID], *shellIn.GetPhaseComposition(MATERIAL_PHASE_SOLID),
             flow * shellIn.GetPhaseFraction(MATERIAL_PHASE_SOLID));
    double condensed = 0.0;
    if (condensableMoles <= 0.0) {
        duty = std::min(duty, capacity);
    } else if (capacity <= duty) {
        duty = capacity;
        condensed = condensableMoles;
    } else {
        const double latent = GetMaterialSetGasEnthalpy(&condensable, vapourTemperature) -
                              GetMaterialSetLiquidEnthalpy(&condensable, vapourTemperature);
        // With a latent heat of 40,000 a duty of 120,000 condenses 3 of the 6 moles. The clamp
        // matters at both ends: a negative duty condenses nothing, and a duty between the latent
        // heat and the full capacity, which includes cooling, would otherwise condense more than
        // is there.
        condensed = latent > 0.0 ? std::clamp(duty / latent, 0.0, condensableMoles) : 0.0;
    }
    AddMoles(leaving[MATERIAL_PHASE_LIQUID], condensable, condensed);
    AddMoles(leaving[MATERIAL_PHASE_GAS], condensable, condensableMoles - condensed);
    AddMoles(leaving[MATERIAL_PHASE_GAS], other, otherMoles);

    ClearMixPMaterialSet();
    for (MaterialPhaseState phase : {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS, MATERIAL_PHASE_SOLID}) {
        // The sum is taken first, as it sets the phase fraction that normalising would lose.
        // Continuing the example with 2 moles of incoming liquid, liquid is 2 + 3 and gas 3 + 2,
        // so each fraction is 0.5. An empty phase gets no entry.
        const double moles = Sum(leaving[phase]);
        if (moles <= 0.0)
            continue;
        NormalizeMaterialFractions(&leaving[phase]);
        UpdatePhaseMaterialSet(&leaving[phase], moles / flow, phase);
    }
    NormalizeMixPMaterialSet();
    return duty;
}

void CSimuHeatExchangerE::PassCoolant(CSimuStream& tubeIn, CSimuStream& tubeOut, double duty)
{
    const double target = TemperatureAfterHeat(tubeIn, duty * m_efficiency / 100.0);
    // From 20 towards a target of 50 the outlet reads 30 after one tick and about 36.7 after two.
    // A negative duty lowers the target below the inlet temperature.
    m_coolantOutlet += (target - m_coolantOutlet) / kCoolantRelaxation;
    tubeOut.SetTemperature(m_coolantOutlet);
    PassContentsOn(tubeIn, tubeOut);
}

void CSimuHeatExchangerE::ResetSystemCoolCondition()
{
    ClearMixPMaterialSet();
}

CSimuHeatExchangerE& CSimuHeatExchangerE::CopyDeviceParameters(CSimuHeatExchangerE& source)
{
    // Area, heat transfer coefficient, efficiency and the temperatures keep this exchanger's own
    // values.
    SetCaption(flow::CopiedCaption(source));
    m_design.reserved[0] = source.m_design.reserved[0];
    m_design.reserved[1] = source.m_design.reserved[1];
    m_design.elevation = source.m_design.elevation;
    return *this;
}
