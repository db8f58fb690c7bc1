/*
 * Joins up to two feed lines, each entering at its own stage, into one outlet line. DoInitialize
 * finds the points and their stages; DeterminePressure then sets the pressure and added resistance
 * each feed sees, recomputes the feeds, mixes what they bring and settles the outlet pressure from
 * the resulting flow. HandOnInflow passes on contents alone, and ShareOutInflow passes on a given
 * flow. The feeds and the outlet are separate lines that meet here through Pressure and
 * additionResistance, so those states must be set before a feed is recomputed. The mixture and its
 * discharge temperature are kept in the compressor between the steps.
 */
#include "engine/flow/SimuCompressorOfMultistage.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/flow/FlowLaws.h"
#include "engine/models/PhaseAmounts.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

IMPLEMENT_SERIAL(CSimuCompressorOfMultistage, CSimuConnDevice, 0)

namespace {

const CSimuObjectTypeRegistration kCompressorOfMultistageRegistration(SIMUOBJECT_COMPRESSOR_OF_MULTISTAGE,
                                                                      SimuObjectKind::Device,
                                                                      &CreateSimuObject<CSimuCompressorOfMultistage>);

constexpr double kCompressorOfMultistageAmbientTemperature = 20.0;
const char* const kOutletLabel = "输出点";

// Compares coordinates exactly, without tolerance, so a point matches only where the same values
// are stored.
bool SamePosition(const CSimuConnPoint* a, const CSimuConnPoint* b)
{
    return a->X() == b->X() && a->Y() == b->Y() && a->Z() == b->Z();
}

bool IsOutlet(const CSimuConnPoint* point)
{
    return point && point->GetStreamDirection() == -1;
}

CSimuStreamLine* LineOf(CSimuStream* stream)
{
    return stream ? stream->GetOwner() : nullptr;
}

// The line recomputes its flow from the pressures just set.
void Recompute(CSimuStreamLine& line)
{
    line.DoCalVolumeFlow(1.0);
    line.DoCalMoleFlow();
    line.SetResultToChildObjects();
}

// Contents that join a mixture, counted with that amount.
struct WeightedContents {
    const CSimuMixPhaseMaterialHolder* holder;
    double amount;
};

// The holder's composition becomes the contents mixed phase by phase, each
// weighted by its share of the phase times its amount; each phase is listed
// by its share of the whole, however small the amounts.
void MixPhaseByPhase(CSimuMixPhaseMaterialHolder& into, std::span<const WeightedContents> contents)
{
    // Clearing comes first, so the target must not be among the contents: its share would be gone
    // before it is read.
    into.ClearMixPMaterialSet();
    // Indexed by the phase constants, which therefore have to lie within 0 to 2.
    std::array<double, 3> amounts{};
    for (MaterialPhaseState phase : {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS, MATERIAL_PHASE_SOLID}) {
        MaterialSet mixed;
        double mixedAmount = 0.0;
        for (const WeightedContents& joining : contents) {
            if (!joining.holder || joining.holder->GetPhaseFraction(phase) <= 0.0)
                continue;
            // Contents of amount 10 with a gas fraction of 0.8 and of amount 5 with 0.4 join as 8
            // and 2, so the gas mixture leans 4 to 1 towards the first.
            const double amount = joining.holder->GetPhaseFraction(phase) * joining.amount;
            mixed = MixMaterialSet(mixed, *joining.holder->GetPhaseComposition(phase), mixedAmount, amount);
            // Raised only after mixing, because the mix weighs what was gathered so far against
            // the newcomer.
            mixedAmount += amount;
        }
        if (!mixed.empty())
            amounts[phase] = mixedAmount;
        *into.GetPhaseComposition(phase) = std::move(mixed);
    }
    ListPhaseAmounts(into, amounts[MATERIAL_PHASE_LIQUID], amounts[MATERIAL_PHASE_GAS], amounts[MATERIAL_PHASE_SOLID]);
}

} // namespace

CSimuCompressorOfMultistage::CSimuCompressorOfMultistage() : m_stageLabels{StageLabel(1), kOutletLabel}
{
    SetCaption("多级压缩机");
}

CSimuCompressorOfMultistage::CSimuCompressorOfMultistage(DWORD id)
    : CSimuConnDevice(id), m_stageLabels{StageLabel(1), kOutletLabel}
{
    SetCaption("多级压缩机");
}

CString CSimuCompressorOfMultistage::StageLabel(int stage)
{
    CString label;
    label.Format("第%d级输入点", stage);
    return label;
}

void CSimuCompressorOfMultistage::RebuildStageLabels()
{
    // Three stages give four entries: the inputs of stages 1 to 3, then the outlet. The labels
    // already given to points are not touched.
    m_stageLabels.clear();
    const int stages = static_cast<int>(m_parameters.stages);
    for (int k = 1; k <= stages; ++k)
        m_stageLabels.push_back(StageLabel(k));
    m_stageLabels.push_back(kOutletLabel);
}

void CSimuCompressorOfMultistage::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    for (auto& property : m_parameters.MakeProperties(*engine, kMaxTemperatureBindIndex, kMaxIncreaseBindIndex))
        AddProperty(std::move(property));
    AddProperty(m_parameters.MakeSwitchProperty(*engine, kSwitchBindIndex));
}

void CSimuCompressorOfMultistage::CreateDefaultComponent()
{
    struct Port {
        double x, z;
        int direction;
        const char* label;
    };
    // Holds the text that the port table points into, so it has to outlive the loop.
    const std::string firstStage(StageLabel(1));
    const Port ports[] = {{1.0, 0.65, 1, firstStage.c_str()}, {0.85, 1.0, 1, firstStage.c_str()},
                          {0.65, 1.0, -1, kOutletLabel}};
    for (const Port& port : ports) {
        flow::AddDefaultPort(*this, port.x, port.z, port.direction);
        // The point just added is the last in the list; its label is stored under its pointer.
        if (GetConnPointsCount() > 0)
            m_pointLabels[GetConnPointByIndex(GetConnPointsCount() - 1)] = port.label;
    }
}

void CSimuCompressorOfMultistage::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0};
        m_parameters.SerializeState(ar);
        m_parameters.SerializeLimits(ar);
        SaveConnPointPositionSet(m_pointLabels, ar);
        SaveMixPMaterialSet(ar);
        SaveAllProperties(ar);
        return;
    }
    // The blocks are read in exactly the order they were written.
    std::int32_t version = 0;
    ar >> version;
    m_parameters.SerializeState(ar);
    m_parameters.SerializeLimits(ar);
    LoadConnPointPositionSet(m_pointLabels, ar);
    LoadMixPMaterialSet(ar);
    LoadPropertiesAndBindToData(ar);
}

// Rebuilds the point IDs and stages from the current points and labels, so it has to run again
// when either changes. The first two input points in list order become the inlets.
bool CSimuCompressorOfMultistage::DoInitialize()
{
    m_inlets[0].pointId = 0;
    m_inlets[1].pointId = 0;
    m_outletPointId = 0;
    int inletsFound = 0;
    // With 3 stages this is 4, so the search below tries the labels of stages 1 to 3.
    const int stageEnd = static_cast<int>(m_parameters.stages + 1.0);
    for (CSimuConnPoint* point : GetConnPointList()) {
        if (IsOutlet(point)) {
            m_outletPointId = point->GetID();
            continue;
        }
        if (point->GetStreamDirection() != 1 || inletsFound == 2)
            continue;
        Inlet& inlet = m_inlets[inletsFound++];
        inlet.pointId = point->GetID();
        const auto label = m_pointLabels.find(point);
        // An inlet whose label names none of the stages keeps the stage it had.
        for (int stage = 1; label != m_pointLabels.end() && stage < stageEnd; ++stage)
            if (label->second == StageLabel(stage)) {
                inlet.stage = stage;
                break;
            }
    }
    // The sweeps set the outlet line's flow and run it without damping:
    // from the binding on, so that a reopened compressor's line, whose
    // switch no record keeps, runs as the one that went on even while
    // neither inlet passes anything.
    if (CSimuStreamLine* outlet = LineOf(OutletStream()))
        outlet->SetDynamicCompensateFlag(0);
    // Gives the inlets their pressure and resistance now, so that the feed lines find usable
    // values before the first DeterminePressure.
    TransferMaterial();
    return true;
}

void CSimuCompressorOfMultistage::DoConfigure()
{
    // Remembered because the editor changes the parameters in place; the label choices are rebuilt
    // only if the stage count really changed.
    const double stages = m_parameters.stages;
    flow::OpenPropertyEditor(*this, this);
    if (m_parameters.stages != stages)
        RebuildStageLabels();
}

void CSimuCompressorOfMultistage::DoParameterConfigure()
{
    CSimuEngineDialogs* dialogs = CSimuEngineDialogs::Installed();
    if (!dialogs)
        return;
    // An empty result leaves the labels as they were.
    if (auto edited = dialogs->EditConnPointLabels(*this, m_pointLabels, m_stageLabels))
        m_pointLabels = std::move(*edited);
}

void CSimuCompressorOfMultistage::DoAfterModifyConnPoint()
{
    // The labels are keyed by point pointers, so entries of points that no longer exist must not
    // stay behind.
    m_pointLabels = LiveConnPointPositions(m_pointLabels);
}

CSimuStream* CSimuCompressorOfMultistage::InletStream(const Inlet& inlet) const
{
    CSimuConnPoint* point = GetConnPointByID(inlet.pointId);
    return point ? point->GetLinkStream() : nullptr;
}

CSimuStream* CSimuCompressorOfMultistage::OutletStream() const
{
    CSimuConnPoint* point = GetConnPointByID(m_outletPointId);
    return point ? point->GetLinkStream() : nullptr;
}

CSimuCompressorOfMultistage::Inlet* CSimuCompressorOfMultistage::InletAt(CSimuConnPoint* point)
{
    // Matches by position, not identity, so another point object at the same coordinates also
    // finds the inlet.
    for (Inlet& inlet : m_inlets) {
        CSimuConnPoint* inletPoint = GetConnPointByID(inlet.pointId);
        if (inletPoint && SamePosition(inletPoint, point))
            return &inlet;
    }
    return nullptr;
}

double CSimuCompressorOfMultistage::Pressure(CSimuConnPoint* point)
{
    if (!point)
        return flow::kAmbientPressure;
    // For an inlet this is the suction pressure from SetInletStates; for the outlet it is the
    // value last settled.
    if (Inlet* inlet = InletAt(point))
        return inlet->pressure;
    return IsOutlet(point) ? m_parameters.outletPressure : flow::kAmbientPressure;
}

double CSimuCompressorOfMultistage::additionResistance(CSimuConnPoint* point)
{
    // A feed line ends at the compressor, so this share is how it feels the outlet line's
    // resistance.
    Inlet* inlet = point ? InletAt(point) : nullptr;
    return inlet ? inlet->addedResistance : 0.0;
}

double CSimuCompressorOfMultistage::Temperature(CSimuConnPoint* point)
{
    return IsOutlet(point) ? m_parameters.dischargeTemperature : kCompressorOfMultistageAmbientTemperature;
}

int CSimuCompressorOfMultistage::PhaseState(CSimuConnPoint* point)
{
    return IsOutlet(point) ? GetMixPMaterialPhaseState(GetPhaseList()) : 0;
}

bool CSimuCompressorOfMultistage::hasMaterial(CSimuConnPoint* point)
{
    if (!IsOutlet(point))
        return false;
    // The outlet has something to give as soon as one inlet stream flows; the input points
    // themselves give nothing.
    return std::any_of(std::begin(m_inlets), std::end(m_inlets), [this](const Inlet& inlet) {
        CSimuStream* stream = InletStream(inlet);
        return stream && stream->MoleFlow() > 0.0;
    });
}

bool CSimuCompressorOfMultistage::hasStorageSpace(CSimuConnPoint*)
{
    // The answer is the same for each point and the argument is not read, which is why
    // ShareOutInflow may pass null.
    CSimuStreamLine* outlet = LineOf(OutletStream());
    return outlet && !outlet->isBlocked() && m_parameters.running;
}

CSimuConnPoint* CSimuCompressorOfMultistage::GetThroughConnPoint(CSimuConnPoint*)
{
    // No line runs through the compressor: feeds and outlet end here.
    return nullptr;
}

// Joins no line as an element; the engine gets it through the registration below instead.
void CSimuCompressorOfMultistage::RegisterSelfToStreamLine(CSimuStreamLine*) {}

void CSimuCompressorOfMultistage::RegisterSelfToSimuEngine(CMarvoltSimuEngine* engine)
{
    if (!engine)
        return;
    engine->RegisterPressureSplit(this);
    engine->RegisterMainEquipment(this);
}

void CSimuCompressorOfMultistage::ResetSystemCoolCondition()
{
    m_parameters.ResetCold();
    for (Inlet& inlet : m_inlets) {
        inlet.pressure = flow::kAmbientPressure;
        inlet.addedResistance = 0.0;
    }
}

// Gathers what one feed can do at this moment: its line, the pressure at the far end, the rise
// through its remaining stages, and whether it can deliver. Nothing is changed, so it may be
// called at any point of a sweep.
CSimuCompressorOfMultistage::InletDrive CSimuCompressorOfMultistage::DriveOf(const Inlet& inlet)
{
    InletDrive drive;
    CSimuConnPoint* point = GetConnPointByID(inlet.pointId);
    drive.line = point ? point->GetLinkStreamLine() : nullptr;
    drive.farPressure = drive.line ? flow::LineFromEndPressure(drive.line, 0.0) : 0.0;
    // Of 3 stages, a feed at stage 1 passes 3 and one at stage 3 passes 1. A stage beyond the last
    // would come out negative or zero and counts as no rise.
    const double stagesPassed = std::max(0.0, m_parameters.stages - inlet.stage + 1);
    drive.rise = m_parameters.PressureIncrease(drive.farPressure, stagesPassed);
    drive.active = drive.line && !drive.line->isBlocked() && drive.line->hasMaterialInOtherEnd(point);
    return drive;
}

double CSimuCompressorOfMultistage::InletDrive::SuctionPressure(double outletPressure) const
{
    // With an outlet at 500 and a rise of 300 the suction is 200, but a far pressure of 150 limits
    // it to 150. The upper bound is kept at 0 or more because std::clamp needs its bounds in
    // order.
    return std::clamp(outletPressure - rise, 0.0, std::max(farPressure, 0.0));
}

double CSimuCompressorOfMultistage::OutletResistance(CSimuStreamLine& outlet)
{
    CSimuConnPoint* outletTo = outlet.GetToConnPoint();
    CSimuConnDevice* outletToDevice = outletTo ? outletTo->GetOwner() : nullptr;
    // The device at the far end may add its own share, as this compressor does for its feeds.
    return outlet.ResistanceWithFlowDirection(FLOWDIRECTION_LINE) +
           (outletToDevice ? outletToDevice->additionResistance(outletTo) : 0.0);
}

void CSimuCompressorOfMultistage::SetInletStates(std::span<const InletDrive> drives, double outletPressure,
                                                 double resistance)
{
    // An active inlet first gets the outlet's whole resistance, which stays right when it is the
    // only one; an inactive one goes back to ambient pressure and no added resistance.
    for (int k = 0; k < 2; ++k) {
        m_inlets[k].pressure = drives[k].active ? drives[k].SuctionPressure(outletPressure) : flow::kAmbientPressure;
        m_inlets[k].addedResistance = drives[k].active ? resistance : 0.0;
    }
    if (!drives[0].active || !drives[1].active)
        return;
    // What each feed has left over after reaching the outlet pressure.
    const double e = drives[0].rise + drives[0].farPressure - outletPressure;
    const double f = drives[1].rise + drives[1].farPressure - outletPressure;
    // The outlet line's resistance shared in proportion to the driving
    // pressures.
    if (e > 0.0 && f > 0.0) {
        // Both flows pass the outlet line, so a feed carrying part of the total feels more than
        // its plain resistance. With resistance 10, e = 200 and f = 100, the first gets 10 · (0.5
        // + 1) = 15 and the second 10 · (2 + 1) = 30. If a tiny drive makes the quotient overflow,
        // the plain resistance is used.
        m_inlets[0].addedResistance = flow::FiniteOr(resistance * (f / e + 1.0), resistance);
        m_inlets[1].addedResistance = flow::FiniteOr(resistance * (e / f + 1.0), resistance);
    }
}

// Sets the inlet states alone; no line is recomputed and the outlet pressure stays.
void CSimuCompressorOfMultistage::TransferMaterial()
{
    CSimuStreamLine* outlet = LineOf(OutletStream());
    if (!outlet)
        return;
    const InletDrive drives[2] = {DriveOf(m_inlets[0]), DriveOf(m_inlets[1])};
    SetInletStates(drives, Pressure(outlet->GetFromConnPoint()), OutletResistance(*outlet));
}

void CSimuCompressorOfMultistage::DeterminePressure()
{
    InletDrive drives[2] = {DriveOf(m_inlets[0]), DriveOf(m_inlets[1])};
    CSimuStreamLine* outlet = LineOf(OutletStream());
    if (!outlet)
        return;
    // Without a feed that can deliver, the outlet line and its pressure keep their last values.
    if (!drives[0].active && !drives[1].active)
        return;
    // Must precede Recompute, since the feed lines take their end pressure and added resistance
    // from here.
    SetInletStates(drives, Pressure(outlet->GetFromConnPoint()), OutletResistance(*outlet));
    if (drives[0].active && drives[1].active) {
        Recompute(*drives[0].line);
        Recompute(*drives[1].line);
        MixBothInlets(*outlet, drives[0], drives[1]);
    } else {
        const int k = drives[0].active ? 0 : 1;
        Recompute(*drives[k].line);
        PassOneInlet(*outlet, drives[k]);
    }

    // Dissolving is only switched on here; a feed that does not dissolve never switches it off.
    if (drives[0].active && drives[0].line->IsDissolveState() == 1)
        outlet->SetIsDissolveState(1);
    if (drives[1].active && drives[1].line->IsDissolveState() == 1)
        outlet->SetIsDissolveState(1);
    outlet->SetResultToChildObjects();
    outlet->SetDynamicCompensateFlag(0);
    // Comes last because it needs the outlet's new mole flow and contents.
    SettleOutletPressure(*outlet, drives);
}

void CSimuCompressorOfMultistage::SettleOutletPressure(CSimuStreamLine& outlet, std::span<const InletDrive> drives)
{
    // The outlet resistance shared between two feeds is an estimate, so the
    // pressure the mixed flow needs may come out a little above what either
    // feed can press; no feed is pressed past its own pressure and rise.
    double strongest = 0.0;
    for (const InletDrive& drive : drives)
        if (drive.active)
            strongest = std::max(strongest, drive.farPressure + drive.rise);
    // Setting the pressure can change what the line then asks for, so a second pass works from the
    // first one's result.
    for (int pass = 0; pass < 2; ++pass) {
        // Feeds of 100 + 300 and 150 + 200 cap a demand of 420 at 400. The argument order matters:
        // std::min returns its first argument when that is NaN, so the check below can catch it.
        const double pressure = std::min(outlet.GetFromEndPressureByMoleFlow(outlet.MoleFlow()), strongest);
        if (!std::isfinite(pressure))
            break;
        m_parameters.outletPressure = pressure;
        outlet.SetPressure(pressure);
    }
}

// Imposes a given inflow on the outlet line and settles the pressure to match. False means that
// nothing was changed, because the line is absent, cannot take anything or has no valid flow.
bool CSimuCompressorOfMultistage::ShareOutInflow(double inflow)
{
    CSimuStreamLine* outlet = LineOf(OutletStream());
    if (!outlet || !hasStorageSpace(nullptr) || !outlet->isValidMaterialFlow())
        return false;
    // Set before settling, which reads the flow back from the line.
    SetCarriedMoleFlow(*outlet, inflow);
    const InletDrive drives[2] = {DriveOf(m_inlets[0]), DriveOf(m_inlets[1])};
    SettleOutletPressure(*outlet, drives);
    outlet->SetResultToChildObjects();
    return true;
}

void CSimuCompressorOfMultistage::MixBothInlets(CSimuStreamLine& outlet, const InletDrive& first,
                                                const InletDrive& second)
{
    // Either stream may be null; MixStreams and the sum below both pass over it.
    CSimuStream* const streams[2] = {InletStream(m_inlets[0]), InletStream(m_inlets[1])};
    MixStreams(streams);
    double totalFlow = 0.0;
    for (const CSimuStream* stream : streams)
        totalFlow += stream ? stream->MoleFlow() : 0.0;
    // While nothing flows in, the compressor holds what its feed lines would
    // bring, alike, as it holds its one feed line's contents: its outlet line
    // then shows them to the forks behind it, whose outlets would otherwise
    // stay empty, their pressure at the discharge and the flow stopped.
    if (!(totalFlow > 0.0)) {
        // Equal amounts of 1 stand in for the missing flows, which would give both feeds no
        // weight.
        const WeightedContents resting[] = {{first.line, 1.0}, {second.line, 1.0}};
        MixPhaseByPhase(*this, resting);
    }
    outlet.SetMoleFlow(totalFlow);
    outlet.SetMassFlow(first.line->MassFlow() + second.line->MassFlow());
    HandOnMixture(outlet);
}

void CSimuCompressorOfMultistage::PassOneInlet(CSimuStreamLine& outlet, const InletDrive& drive)
{
    // Fills the compressor's own contents and discharge temperature, which HandOnMixture then
    // copies to the outlet.
    TakeInletLine(*drive.line);
    outlet.SetMoleFlow(drive.line->MoleFlow());
    outlet.SetMassFlow(drive.line->MassFlow());
    HandOnMixture(outlet);
}

// Leaves the mixture in the compressor's phase list and its temperature, heated by the
// compression, in the parameters. The temperature comes from an enthalpy balance, not from
// averaging temperatures.
void CSimuCompressorOfMultistage::MixStreams(std::span<CSimuStream* const> streams)
{
    std::vector<WeightedContents> flowing;
    for (CSimuStream* stream : streams)
        if (stream)
            flowing.push_back({stream, stream->MoleFlow()});
    // Done before the balance, because the temperature is solved for the mixed phase list.
    MixPhaseByPhase(*this, flowing);

    double totalFlow = 0.0;
    double enthalpy = 0.0;
    for (CSimuStream* stream : streams) {
        if (!stream)
            continue;
        totalFlow += stream->MoleFlow();
        enthalpy += stream->MoleFlow() * stream->Enthalpy();
    }
    // Without flow or with no positive enthalpy the last discharge temperature stays. A positive
    // flow also proves that the span is not empty, so its first element may be read.
    if (enthalpy > 0.0 && totalFlow > 0.0) {
        const double guess = streams[0] ? streams[0]->Temperature() : kCompressorOfMultistageAmbientTemperature;
        // Flows of 3 and 1 with enthalpies 2000 and 4000 give 10000 / 4 = 2500 per mole; the first
        // stream's temperature is only the starting guess.
        const double mixed = CalMixPMaterialSetTbyH(GetPhaseList(), enthalpy / totalFlow, guess);
        // A failed solution likewise keeps the last discharge temperature.
        if (mixed != kNoTemperature && std::isfinite(mixed))
            m_parameters.Discharge(mixed, true);
    }
}

void CSimuCompressorOfMultistage::TakeInletLine(CSimuStreamLine& inlet)
{
    CSimuConnPoint* end = inlet.GetToConnPoint();
    CSimuStream* last = end ? end->GetLinkStream() : nullptr;
    // The stream that reaches the compressor is preferred while it flows; at rest, the line's own
    // temperature and contents are used.
    if (last && last->MoleFlow() > 0.0) {
        m_parameters.Discharge(last->Temperature(), true);
        SetMixPMaterialSet(last->GetPhaseList());
        return;
    }
    m_parameters.Discharge(inlet.GetTemperature(), true);
    SetMixPMaterialSet(inlet.GetPhaseList());
}

void CSimuCompressorOfMultistage::HandOnMixture(CSimuStreamLine& outlet)
{
    // Expects the temperature and phase list to be up to date, so mixing or taking over a feed
    // must come first.
    outlet.SetTemperature(m_parameters.dischargeTemperature);
    SetCarriedContents(outlet, GetPhaseList());
}

bool CSimuCompressorOfMultistage::PassOnInflow(ForkOutflow outflow)
{
    // Both callbacks capture this compressor: one renews the outlet's contents, the other shares
    // out a flow and reports whether it could.
    const ShareOut shareOut = [this](double inflow) { return ShareOutInflow(inflow); };
    return PassOnInflowAt(GetConnPointList(), outflow, [this] { HandOnInflow(); }, shareOut);
}

void CSimuCompressorOfMultistage::DoSimulationOnce(double)
{
    HandOnInflow();
}

// Renews the outlet's contents from the flows as they stand and sets neither flow nor pressure. It
// goes through the connection points directly, not the two inlets found by DoInitialize.
void CSimuCompressorOfMultistage::HandOnInflow()
{
    CSimuStreamLine* outlet = LineOf(OutletStream());
    if (!outlet)
        return;
    std::vector<CSimuStream*> flowing;
    bool dissolve = false;
    for (CSimuConnPoint* point : GetConnPointList()) {
        CSimuStream* stream = point->GetLinkStream();
        // Written as a negated comparison so that a NaN flow is skipped too; the owner is checked
        // because it is used below.
        if (point->GetStreamDirection() != 1 || !stream || !stream->GetOwner() || !(stream->MoleFlow() > 0.0))
            continue;
        flowing.push_back(stream);
        dissolve = dissolve || stream->GetOwner()->IsDissolveState() == 1;
    }
    // With nothing flowing in, the outlet line keeps its former contents.
    if (flowing.empty())
        return;
    if (flowing.size() == 1)
        TakeInletLine(*flowing.front()->GetOwner());
    else
        MixStreams(flowing);
    HandOnMixture(*outlet);
    if (dissolve)
        outlet->SetIsDissolveState(1);
    outlet->SetResultToChildObjects();
}

CSimuCompressorOfMultistage& CSimuCompressorOfMultistage::CopyParameters(CSimuCompressorOfMultistage& source)
{
    // The point labels are not carried over, being keyed by each compressor's own points.
    SetCaption(flow::CopiedCaption(source));
    m_parameters.CopyLawFrom(source.m_parameters);
    return *this;
}
