/*
 * Exchanges heat between one tube stream and two shell streams met in turn. A step takes a
 * snapshot of the three inlets, rates the first pass, solves the tube temperature between the
 * passes and rates the second pass from it, then lags the three outlet temperatures and writes
 * them to the outlet streams. The outlet members carry state between ticks: they hold the lagged
 * results and give the enthalpy solver its starting guess and its fallback. A positive duty is
 * heat leaving the tube, so either side may be the hotter one. A pending reset must run before the
 * rating, since it overwrites those members and the lag stages.
 */
#include "engine/models/heattransfer/SimuHeatExchangerC.h"

#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuStream.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/ThroughOutlet.h"
#include "engine/models/heattransfer/ExchangerRating.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CSimuHeatExchangerC, CSimuHeatExchangerFrame, 0)

namespace {

using namespace equipment;

const CSimuObjectTypeRegistration kHeatExchangerCRegistration(SIMUOBJECT_HEAT_EXCHANGER_C, SimuObjectKind::Device,
                                                              &CreateSimuObject<CSimuHeatExchangerC>);

constexpr const char* kHeatExchangerCCaption = "换热器（六口）";
constexpr double kHeatExchangerCLagSteps = 2.0;
// A higher order must still fit the kLagStages entries of the histories and needs kResetStages
// raised with it, or a reset would leave later stages at old temperatures.
constexpr int kHeatExchangerCLagOrder = 3;
// The stages a reset sets, those a lag of order 3 uses.
constexpr int kResetStages = 3;

// The temperature whose molar enthalpy the contents have; the fallback
// when no temperature has it.
double TemperatureOf(MixPMaterialSet* contents, double enthalpy, double guess, double fallback)
{
    // The finiteness test keeps a NaN or infinity out of the outlet members and lag histories,
    // which would carry it into later ticks.
    const double T = CalMixPMaterialSetTbyH(contents, enthalpy, guess);
    return T == kNoTemperature || !std::isfinite(T) ? fallback : T;
}

} // namespace

// The 20.0 equals the default of m_initialTemperature; Create refills the stages from the member
// itself, and loading replaces them from the archive.
CSimuHeatExchangerC::CSimuHeatExchangerC()
    : CSimuHeatExchangerFrame(kHeatExchangerCCaption, DefaultConnPointsOf(SIMUOBJECT_HEAT_EXCHANGER_C))
{
    m_tubeLag.fill({20.0, 20.0});
    m_upstreamLag.fill({20.0, 20.0});
    m_downstreamLag.fill({20.0, 20.0});
}

CSimuHeatExchangerC::CSimuHeatExchangerC(DWORD id)
    : CSimuHeatExchangerFrame(id, kHeatExchangerCCaption, DefaultConnPointsOf(SIMUOBJECT_HEAT_EXCHANGER_C))
{
    m_tubeLag.fill({20.0, 20.0});
    m_upstreamLag.fill({20.0, 20.0});
    m_downstreamLag.fill({20.0, 20.0});
}

void CSimuHeatExchangerC::Create()
{
    CSimuHeatExchangerFrame::Create();
    const CompensateStage initial{m_initialTemperature, m_initialTemperature};
    m_tubeLag.fill(initial);
    m_upstreamLag.fill(initial);
    m_downstreamLag.fill(initial);
}

void CSimuHeatExchangerC::CreateDefaultProperty()
{
    // Each property gets the address of its member, so display and model share one value. The flow
    // arrangement (counterCurrent) has no property and is reached through GetDesign or the
    // archive.
    CSimuConnDevice::CreateDefaultProperty();
    AddDoubleProperty(2, "管程出口温度", &m_tubeOutlet, "℃");
    AddDoubleProperty(3, "壳程上游出口温度", &m_upstreamOutlet, "℃");
    AddDoubleProperty(4, "壳程下游出口温度", &m_downstreamOutlet, "℃");
    AddDoubleProperty(13, "换热效率", &m_efficiency, "%");
    AddDoubleProperty(5, "上游换热面积", &m_design.upstreamArea, "M2");
    AddDoubleProperty(6, "下游换热面积", &m_design.downstreamArea, "M^2");
    AddDoubleProperty(7, "内流对流系数", &m_design.tubeFilm, "W/(m^2·℃)");
    AddDoubleProperty(8, "外流对流系数", &m_design.shellFilm, "");
    AddDoubleProperty(9, "热污垢系数", &m_design.fouling, "");
    AddDoubleProperty(10, "传导热阻", &m_design.conduction, "");
    AddDoubleProperty(11, "初始温度", &m_initialTemperature, "℃");
    AddDoubleProperty(12, "离地高度", &m_design.elevation, "m");
}

void CSimuHeatExchangerC::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        // The read below must take the fields in this order and with these widths; counterCurrent
        // goes through a 32-bit integer both ways. Because the reset flag is stored too, an
        // exchanger saved in mid-run continues from its histories instead of starting at the
        // initial temperature.
        ar << std::int32_t{0} << m_resetPending << m_efficiency << m_design.upstreamArea << m_design.downstreamArea
           << m_design.tubeFilm << m_design.shellFilm << m_design.fouling << m_design.conduction
           << std::int32_t(m_design.counterCurrent) << m_design.elevation << m_tubeOutlet << m_upstreamOutlet
           << m_downstreamOutlet << m_initialTemperature;
        WriteCompensateHistory(ar, m_tubeLag, kLagStages);
        WriteCompensateHistory(ar, m_upstreamLag, kLagStages);
        WriteCompensateHistory(ar, m_downstreamLag, kLagStages);
        SaveConnPointPositionSet(m_positions, ar);
        SaveMixPMaterialSet(ar);
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    std::int32_t counterCurrent = 1;
    ar >> version >> m_resetPending >> m_efficiency >> m_design.upstreamArea >> m_design.downstreamArea
        >> m_design.tubeFilm >> m_design.shellFilm >> m_design.fouling >> m_design.conduction >> counterCurrent
        >> m_design.elevation >> m_tubeOutlet >> m_upstreamOutlet >> m_downstreamOutlet >> m_initialTemperature;
    m_design.counterCurrent = counterCurrent;
    ReadCompensateHistory(ar, m_tubeLag, kLagStages);
    ReadCompensateHistory(ar, m_upstreamLag, kLagStages);
    ReadCompensateHistory(ar, m_downstreamLag, kLagStages);
    LoadConnPointPositionSet(m_positions, ar);
    LoadMixPMaterialSet(ar);
    LoadPropertiesAndBindToData(ar);
}

CSimuHeatExchangerC::Inlet CSimuHeatExchangerC::InletAt(Role role) const
{
    Inlet inlet;
    inlet.stream = StreamOf(role);
    // A stream without phases keeps its pointer but leaves flow and cp at 0, so a non-null stream
    // does not mean material is present. The zero rates then make the duty of the pass 0.
    if (!inlet.stream || inlet.stream->GetPhaseList()->empty())
        return inlet;
    inlet.flow = inlet.stream->MoleFlow();
    inlet.temperature = inlet.stream->GetInTemperature();
    inlet.cp = inlet.stream->Cp();
    inlet.enthalpy = GetMixPMaterialSetEnthalpy(inlet.stream->GetInTemperature(), inlet.stream->GetPhaseList());
    return inlet;
}

double CSimuHeatExchangerC::CalHeatTransferCoefficient(const Inlet& tube, const Inlet& shell) const
{
    const auto flow = [](const Inlet& side) { return side.stream ? side.stream->MoleFlow() : 0.0; };
    return OverallCoefficient(FilmCoefficient(m_design.tubeFilm, flow(tube)),
                              FilmCoefficient(m_design.shellFilm, flow(shell)), m_design.fouling, m_design.conduction);
}

double CSimuHeatExchangerC::CalTransferCapacity(double cA, double cB, double ua) const
{
    // Besides meaning no exchange, a zero rate would make the divisions by cMin or cMax invalid.
    // For rates 200 and 100, cMin is 100 and the ratio 0.5; an effectiveness of 0.6 gives 60,
    // which the caller multiplies by the signed temperature difference, so 50 degrees make a duty
    // of 3000.
    if (cA <= 0.0 || cB <= 0.0)
        return 0.0;
    const double cMin = std::min(cA, cB);
    const double cMax = std::max(cA, cB);
    return ExchangerEffectiveness(ClampedTransferUnits(ua, cMin), cMin / cMax, m_design.counterCurrent != 0) * cMin;
}

void CSimuHeatExchangerC::PassShell(const Inlet& shell, double duty, double& outlet) const
{
    // This also guards the division by flow below: a nonzero duty requires both capacity rates
    // above 0, hence a flowing shell stream.
    if (duty == 0.0) {
        outlet = shell.temperature;
        return;
    }
    // With a duty of 1000 and an efficiency of 80 the shell stream gains 800, while the tube
    // balance loses the full 1000. A negative duty cools the shell stream in the same proportion.
    const double enthalpy = (shell.enthalpy * shell.flow + duty * m_efficiency / 100.0) / shell.flow;
    outlet = TemperatureOf(shell.stream->GetPhaseList(), enthalpy, outlet, outlet);
}

void CSimuHeatExchangerC::DoSimulationOnce(double)
{
    if (!StreamOf(kTubeIn)) {
        ResetSystemCoolCondition();
        return;
    }
    // The reset sets the flag again itself, so it has to be cleared after the call. The step then
    // goes on, with guesses and lags starting from the initial temperature.
    if (m_resetPending) {
        ResetSystemCoolCondition();
        m_resetPending = false;
    }
    const Inlet tube = InletAt(kTubeIn);
    const Inlet upstream = InletAt(kUpstreamIn);
    const Inlet downstream = InletAt(kDownstreamIn);
    MixPMaterialSet* tubeContents = tube.stream->GetPhaseList();

    const double ua1 = CalHeatTransferCoefficient(tube, upstream) * m_design.upstreamArea;
    const double q1 =
        CalTransferCapacity(tube.flow * tube.cp, upstream.flow * upstream.cp, ua1) * (tube.temperature - upstream.temperature);
    PassShell(upstream, q1, m_upstreamOutlet);
    // The tube inlet temperature is both guess and fallback here, as no temperature between the
    // passes is kept from the last tick.
    const double middle = q1 == 0.0 ? tube.temperature
                                    : TemperatureOf(tubeContents, (tube.enthalpy * tube.flow - q1) / tube.flow,
                                                    tube.temperature, tube.temperature);

    // The heat capacity is taken again at the temperature between the passes, because the tube
    // contents enter the second pass warmer or colder than they came in.
    const double middleRate = tube.flow * GetMixPMaterialSetCp(middle, tubeContents);
    const double ua2 = CalHeatTransferCoefficient(tube, downstream) * m_design.downstreamArea;
    const double q2 = CalTransferCapacity(middleRate, downstream.flow * downstream.cp, ua2) * (middle - downstream.temperature);
    PassShell(downstream, q2, m_downstreamOutlet);
    // The balance starts from the inlet enthalpy and subtracts both duties, so a failed solve for
    // the middle temperature does not drop q1 from the outlet. The test on q2 also avoids dividing
    // by a tube flow of 0.
    if (q2 == 0.0)
        m_tubeOutlet = middle;
    else
        m_tubeOutlet = TemperatureOf(tubeContents, (tube.enthalpy * tube.flow - q1 - q2) / tube.flow, m_tubeOutlet,
                                     m_tubeOutlet);

    // The lags come after both passes, so the second pass sees the unlagged middle temperature.
    // The lagged values are stored back and become the next tick's guesses. The time step is
    // ignored, so the response is counted in ticks.
    m_tubeOutlet = DoDynamicCompensate(m_tubeOutlet, kHeatExchangerCLagSteps, kHeatExchangerCLagOrder, m_tubeLag);
    m_upstreamOutlet
        = DoDynamicCompensate(m_upstreamOutlet, kHeatExchangerCLagSteps, kHeatExchangerCLagOrder, m_upstreamLag);
    m_downstreamOutlet
        = DoDynamicCompensate(m_downstreamOutlet, kHeatExchangerCLagSteps, kHeatExchangerCLagOrder, m_downstreamLag);
    PublishOutletStreams();
}

void CSimuHeatExchangerC::PublishOutletStreams()
{
    const std::pair<Role, double> flows[] = {
        {kTubeIn, m_tubeOutlet}, {kUpstreamIn, m_upstreamOutlet}, {kDownstreamIn, m_downstreamOutlet}};
    for (const auto& [inletRole, temperature] : flows) {
        CSimuStream* inlet = StreamOf(inletRole);
        // Adding 1 finds the outlet because the Role enumeration lists each inlet directly before
        // its outlet; reordering it would cross the streams.
        CSimuStream* outlet = StreamOf(inletRole + 1);
        if (!inlet || !outlet)
            continue;
        outlet->SetTemperature(temperature);
        PassContentsOn(*inlet, *outlet);
    }
}

void CSimuHeatExchangerC::ResetSystemCoolCondition()
{
    m_tubeOutlet = m_initialTemperature;
    m_upstreamOutlet = m_initialTemperature;
    m_downstreamOutlet = m_initialTemperature;
    m_resetPending = true;
    const CompensateStage initial{m_initialTemperature, m_initialTemperature};
    // Only the stages in use are set, while Create fills the whole history.
    for (LagHistory* history : {&m_tubeLag, &m_upstreamLag, &m_downstreamLag})
        std::fill_n(history->begin(), kResetStages, initial);
}
