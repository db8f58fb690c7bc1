/*
 * Models a two-stream heat exchanger by the effectiveness and transfer-unit method and lets its
 * outlet temperatures follow with a lag. Each step rates the duty from the inlet streams, turns it
 * into a target temperature per side, lags both targets and writes the results to the outlet
 * streams. Rate fills m_rating, which the target and lag calculations then read, so it has to run
 * before them. Both exchanger types share this model; the derived one differs in caption,
 * connection points and an archive without the outlet temperatures, which it recovers from the lag
 * histories.
 */
#include "engine/models/heattransfer/SimuHeatExchanger.h"

#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/ThroughOutlet.h"
#include "engine/models/heattransfer/ExchangerRating.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CSimuHeatExchanger, CSimuHeatExchangerFrame, 0)
IMPLEMENT_SERIAL(CSimuHeatExchangerD, CSimuHeatExchanger, 0)

namespace {

using namespace equipment;

const CSimuObjectTypeRegistration kDoublePipe(SIMUOBJECT_HEAT_EXCHANGER, SimuObjectKind::Device,
                                              &CreateSimuObject<CSimuHeatExchanger>);
const CSimuObjectTypeRegistration kShellAndTube(SIMUOBJECT_HEAT_EXCHANGER_D, SimuObjectKind::Device,
                                                &CreateSimuObject<CSimuHeatExchangerD>);

constexpr const char* kDoublePipeCaption = "套管式换热器";
constexpr const char* kShellAndTubeCaption = "列管式换热器";

// Below this largest possible duty the outlets follow quickly and the
// histories are flattened onto them.
constexpr double kSmallDuty = 1.0;
constexpr double kQuickLagSteps = 2.0;
constexpr int kQuickLagOrder = 3;
constexpr double kFlowLagSteps = 3.0;

} // namespace

CSimuHeatExchanger::CSimuHeatExchanger()
    : CSimuHeatExchanger(kDoublePipeCaption, DefaultConnPointsOf(SIMUOBJECT_HEAT_EXCHANGER))
{
}

CSimuHeatExchanger::CSimuHeatExchanger(DWORD id)
    : CSimuHeatExchanger(id, kDoublePipeCaption, DefaultConnPointsOf(SIMUOBJECT_HEAT_EXCHANGER))
{
}

// The public constructors delegate to this one or its twin without an id, so however the device is
// built, its histories are seeded.
CSimuHeatExchanger::CSimuHeatExchanger(DWORD id, const CString& caption, std::span<const DefaultConnPoint> defaults)
    : CSimuHeatExchangerFrame(id, caption, defaults)
{
    StartAtInitialTemperatures();
}

CSimuHeatExchanger::CSimuHeatExchanger(const CString& caption, std::span<const DefaultConnPoint> defaults)
    : CSimuHeatExchangerFrame(caption, defaults)
{
    StartAtInitialTemperatures();
}

// Fills the histories before reading the outlets back from them, so the outlets and the lags agree
// from the start.
void CSimuHeatExchanger::StartAtInitialTemperatures()
{
    SetCompensateHistory(m_shellLag, m_shellInitial);
    SetCompensateHistory(m_tubeLag, m_tubeInitial);
    TakeOutletsFromLags();
}

void CSimuHeatExchanger::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    AddDoubleProperty(2, "管程出口温度", &m_tubeOutlet, "℃");
    AddDoubleProperty(3, "壳程出口温度", &m_shellOutlet, "℃");
    AddDoubleProperty(14, "换热效率", &m_efficiency, "%");
    AddDoubleProperty(4, "换热面积", &m_design.area, "M2");
    AddDoubleProperty(5, "外流空间体积", &m_design.outerVolume, "M3");
    AddDoubleProperty(6, "内流空间体积", &m_design.innerVolume, "M3");
    AddDoubleProperty(7, "内流对流系数", &m_design.tubeFilm, "");
    AddDoubleProperty(8, "外流对流系数", &m_design.shellFilm, "");
    AddDoubleProperty(9, "热污垢系数", &m_design.fouling, "");
    AddDoubleProperty(10, "传导热阻", &m_design.conduction, "");
    AddDoubleProperty(11, "离地高度", &m_design.elevation, "m");
    AddDoubleProperty(12, "管程初始温度", &m_tubeInitial, "℃");
    AddDoubleProperty(13, "壳程初始温度", &m_shellInitial, "℃");
}

void CSimuHeatExchanger::Serialize(CArchive& ar)
{
    SerializeModel(ar, true);
}

// Holds the archive layout of both exchanger types; outletTemperatures says whether the two outlet
// values are part of it. Storing and loading must pass the same flag, or what follows would be
// read out of place.
void CSimuHeatExchanger::SerializeModel(CArchive& ar, bool outletTemperatures)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0} << m_efficiency << m_design.area << m_design.outerVolume << m_design.innerVolume
           << m_design.tubeFilm << m_design.shellFilm << m_design.conduction << m_design.fouling
           << m_lags.shellSteps << m_lags.tubeSteps << std::int32_t(m_lags.order) << std::int32_t(m_lags.mode)
           << std::int32_t(m_lags.reserved) << m_design.elevation << m_tubeInitial << m_shellInitial;
        if (outletTemperatures)
            ar << m_shellOutlet << m_tubeOutlet;
        // The tube history goes before the shell history, although the outlet temperatures just
        // above are stored shell first; the loading half repeats both orders.
        WriteCompensateHistory(ar, m_tubeLag, kLagStages);
        WriteCompensateHistory(ar, m_shellLag, kLagStages);
        SaveConnPointPositionSet(m_positions, ar);
        SaveMixPMaterialSet(ar);
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    std::int32_t order = 0;
    std::int32_t mode = 0;
    std::int32_t reserved = 0;
    ar >> version >> m_efficiency >> m_design.area >> m_design.outerVolume >> m_design.innerVolume
        >> m_design.tubeFilm >> m_design.shellFilm >> m_design.conduction >> m_design.fouling >> m_lags.shellSteps
        >> m_lags.tubeSteps >> order >> mode >> reserved >> m_design.elevation >> m_tubeInitial >> m_shellInitial;
    // The histories hold orders 1 to 19 only.
    m_lags.order = std::clamp<std::int32_t>(order, 1, kLagStages - 1);
    m_lags.mode = mode;
    m_lags.reserved = reserved;
    if (outletTemperatures)
        ar >> m_shellOutlet >> m_tubeOutlet;
    ReadCompensateHistory(ar, m_tubeLag, kLagStages);
    ReadCompensateHistory(ar, m_shellLag, kLagStages);
    LoadConnPointPositionSet(m_positions, ar);
    LoadMixPMaterialSet(ar);
    LoadPropertiesAndBindToData(ar);
}

// Does nothing unless all four streams are connected; PublishOutletStreams relies on that and does
// not test them itself.
void CSimuHeatExchanger::DoSimulationOnce(double)
{
    CSimuStream* tubeIn = StreamOf(kTubeIn);
    CSimuStream* shellIn = StreamOf(kShellIn);
    if (!tubeIn || !shellIn || !StreamOf(kTubeOut) || !StreamOf(kShellOut))
        return;
    // With nothing in one of the inlets there is no exchange: each side passes its inlet
    // temperature straight on. The initial temperatures are overwritten too, so the lags later
    // start from the last temperatures that passed through.
    if (shellIn->GetPhaseList()->empty() || tubeIn->GetPhaseList()->empty()) {
        m_shellOutlet = m_shellInitial = shellIn->Temperature();
        m_tubeOutlet = m_tubeInitial = tubeIn->Temperature();
        PublishOutletStreams();
        return;
    }
    // An empty list of its own contents marks the first step with material on both sides. The
    // histories are then seeded from the initial temperatures, and storing the shell contents
    // keeps later steps from seeding them again.
    if (GetPhaseList()->empty()) {
        SetMixPMaterialSet(shellIn->GetPhaseList());
        m_shellOutlet = m_shellInitial;
        m_tubeOutlet = m_tubeInitial;
        SetCompensateHistory(m_shellLag, m_shellInitial);
        SetCompensateHistory(m_tubeLag, m_tubeInitial);
    }
    Rate(*shellIn, *tubeIn);
    // The hot side gives up the whole duty and the cold side receives the efficient share: at
    // 10000 W and 90 %, the hot stream loses 10000 and the cold one gains 9000.
    const double hotDrop = m_rating.duty;
    const double coldGain = m_rating.duty * m_efficiency / 100.0;
    const double shellTarget = TemperatureAfterHeat(*shellIn, m_rating.shellIsHot ? -hotDrop : coldGain);
    const double tubeTarget = TemperatureAfterHeat(*tubeIn, m_rating.shellIsHot ? coldGain : -hotDrop);
    LagOutlets(shellTarget, tubeTarget);
    PublishOutletStreams();
}

// Rates the duty from the inlet temperatures, flows and film coefficients. The hot side is chosen
// anew each step, so the streams may swap roles during a run; with equal inlets the tube counts as
// hot, but the span and the duty are then zero.
void CSimuHeatExchanger::Rate(const CSimuStream& shell, const CSimuStream& tube)
{
    m_rating.shellIsHot = tube.GetInTemperature() < shell.GetInTemperature();
    m_rating.hotInlet = m_rating.shellIsHot ? shell.GetInTemperature() : tube.GetInTemperature();
    m_rating.coldInlet = m_rating.shellIsHot ? tube.GetInTemperature() : shell.GetInTemperature();
    // Each side's capacity over the span between the inlets: the largest
    // duty brings the smaller side just to the other's inlet temperature.
    const double cShell = CapacityRateBetween(shell, m_rating.coldInlet, m_rating.hotInlet);
    const double cTube = CapacityRateBetween(tube, m_rating.coldInlet, m_rating.hotInlet);
    m_rating.cMin = cShell < cTube ? cShell : cTube;
    m_rating.cMax = cShell < cTube ? cTube : cShell;
    // With inlets at 90 and 20 ℃ and capacity rates of 500 and 700 W/K, the largest duty is 70 x
    // 500 = 35000 W; an effectiveness of 0.6 would make the duty 21000 W.
    m_rating.qMax = (m_rating.hotInlet - m_rating.coldInlet) * m_rating.cMin;
    // Leaves before the divisions by cMax and cMin, either of which may be zero when a side has no
    // flow. qMax is already current at this point, which LagOutlets needs; the ratio, coefficient,
    // transfer units and effectiveness keep their earlier values.
    if (std::fabs(m_rating.qMax) < kNegligible) {
        m_rating.duty = 0.0;
        return;
    }
    m_rating.cr = m_rating.cMin / m_rating.cMax;
    // The film coefficients are adjusted for each side's flow, while fouling and conduction are
    // constants of the design. Fouling is passed before conduction here, the reverse of their
    // order in the archive.
    m_rating.u = OverallCoefficient(FilmCoefficient(m_design.tubeFilm, tube.MoleFlow()),
                                    FilmCoefficient(m_design.shellFilm, shell.MoleFlow()), m_design.fouling,
                                    m_design.conduction);
    m_rating.ntu = ClampedTransferUnits(m_design.area * m_rating.u, m_rating.cMin);
    m_rating.effectiveness = ExchangerEffectiveness(m_rating.ntu, m_rating.cr, true);
    m_rating.duty = m_rating.effectiveness * m_rating.qMax;
}

void CSimuHeatExchanger::LagOutlets(double shellTarget, double tubeTarget)
{
    // With almost nothing to exchange, the outlets take the quick lag, and each history is then
    // set flat to the outlet just answered. When the duty returns, the normal lag starts from the
    // temperature shown and not from older stages.
    if (m_lags.mode == 0 && m_rating.qMax < kSmallDuty) {
        m_shellOutlet = DoDynamicCompensate(shellTarget, kQuickLagSteps, kQuickLagOrder, m_shellLag);
        m_tubeOutlet = DoDynamicCompensate(tubeTarget, kQuickLagSteps, kQuickLagOrder, m_tubeLag);
        SetCompensateHistory(m_shellLag, m_shellOutlet);
        SetCompensateHistory(m_tubeLag, m_tubeOutlet);
        return;
    }
    if (m_lags.mode != 0) {
        // Lag steps (1 - f) x 197 + 3 of the film factor f: without a design
        // flow f is 1 on a flowing side, and a side without flow takes the
        // fewest steps as well.
        m_lags.shellSteps = kFlowLagSteps;
        // With f at 1 the formula gives (1 - 1) x 197 + 3 = 3 steps, for both sides alike. The
        // values are written into m_lags, so they replace the loaded steps and are archived with
        // the device.
        m_lags.tubeSteps = kFlowLagSteps;
    }
    m_shellOutlet = DoDynamicCompensate(shellTarget, m_lags.shellSteps, m_lags.order, m_shellLag);
    m_tubeOutlet = DoDynamicCompensate(tubeTarget, m_lags.tubeSteps, m_lags.order, m_tubeLag);
}

// Recovers the outlets without advancing the lag. An order of 4 is answered from index 3, the
// fourth stage; the clamp keeps the index inside the history.
void CSimuHeatExchanger::TakeOutletsFromLags()
{
    // The stage the lags answer their outlet from (DoDynamicCompensate).
    const std::size_t answered = static_cast<std::size_t>(std::clamp(m_lags.order, 1, kLagStages - 1)) - 1;
    m_shellOutlet = m_shellLag[answered].output;
    m_tubeOutlet = m_tubeLag[answered].output;
}

void CSimuHeatExchanger::PublishOutletStreams()
{
    CSimuStream* shellIn = StreamOf(kShellIn);
    CSimuStream* shellOut = StreamOf(kShellOut);
    CSimuStream* tubeIn = StreamOf(kTubeIn);
    CSimuStream* tubeOut = StreamOf(kTubeOut);
    shellOut->SetTemperature(m_shellOutlet);
    tubeOut->SetTemperature(m_tubeOutlet);
    // Each outlet gets its own inlet's pressure unchanged, so the exchanger adds no pressure drop
    // of its own.
    tubeOut->SetInPressure(tubeIn->InPressure());
    shellOut->SetInPressure(shellIn->InPressure());
    PassContentsOn(*tubeIn, *tubeOut);
    PassContentsOn(*shellIn, *shellOut);
}

void CSimuHeatExchanger::ResetSystemCoolCondition()
{
    m_shellOutlet = 20.0;
    m_tubeOutlet = 20.0;
    // Emptying the contents also makes the next step with material on both sides count as a first
    // one, which seeds the histories and outlets from the initial temperatures again.
    ClearMixPMaterialSet();
    SetCompensateHistory(m_shellLag, m_shellInitial);
    SetCompensateHistory(m_tubeLag, m_tubeInitial);
}

// The copied initial temperatures do not move the current outlets or histories; they take effect
// when the histories are next seeded, on a reset or on the first step with material.
CSimuHeatExchanger& CSimuHeatExchanger::CopyDeviceParameters(CSimuHeatExchanger& source)
{
    SetCaption(flow::CopiedCaption(source));
    m_shellInitial = source.m_shellInitial;
    m_tubeInitial = source.m_tubeInitial;
    m_design = source.m_design;
    return *this;
}

CSimuHeatExchangerD::CSimuHeatExchangerD()
    : CSimuHeatExchanger(kShellAndTubeCaption, DefaultConnPointsOf(SIMUOBJECT_HEAT_EXCHANGER_D))
{
}

CSimuHeatExchangerD::CSimuHeatExchangerD(DWORD id)
    : CSimuHeatExchanger(id, kShellAndTubeCaption, DefaultConnPointsOf(SIMUOBJECT_HEAT_EXCHANGER_D))
{
}

// This archive has no outlet temperatures, so after loading they are taken from the histories.
// That has to wait until SerializeModel returns, as it needs both the histories and the lag order
// that selects the stage.
void CSimuHeatExchangerD::Serialize(CArchive& ar)
{
    SerializeModel(ar, false);
    if (!ar.IsStoring())
        TakeOutletsFromLags();
}
