#include "engine/flow/SimuTriplet.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuPropertyDouble.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/flow/FlowLaws.h"
#include "engine/flow/NodePressure.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

IMPLEMENT_SERIAL(CSimuTriplet, CSimuConnDevice, 0)

namespace {

const CSimuObjectTypeRegistration kTripletRegistration(SIMUOBJECT_TRIPLET, SimuObjectKind::Device,
                                                       &CreateSimuObject<CSimuTriplet>);

constexpr double kTripletAmbientTemperature = 20.0;
// Lines whose contents are lighter than this (kg/m³) are empty.
constexpr double kLeastDensity = 1e-5;
// The relative margin by which a far end must stand beyond the node.
constexpr double kPressureMargin = 1.000001;
constexpr double kBalanceTolerance = 0.0001;

bool IsInletPoint(const CSimuConnPoint* point)
{
    return point->GetStreamDirection() == 1;
}

// A line's resistance over its density, scaled by this, is its resistance
// as a branch of the node.
constexpr double kBranchResistanceScale = 1000.0;
// A branch carries (pressure difference / its resistance) = this many times
// its mass flow in kg/s: m³/h = bar / line resistance.
constexpr double kBranchFlowPerMassFlow = 100000.0 * 3600.0 / kBranchResistanceScale;

// A line around the node that takes part in settling its pressure.
struct PressureBranch {
    CSimuConnPoint* point;
    CSimuStreamLine* line;
    double farPressure;
    double resistance;
    bool active = true;
};

bool FlowsTheWrongWay(const PressureBranch& branch, double node)
{
    if (IsInletPoint(branch.point))
        return kPressureMargin * branch.farPressure < node;
    return branch.farPressure > kPressureMargin * node;
}

double ActiveNodePressure(const std::vector<PressureBranch>& branches, double fixedInflow)
{
    std::vector<flow::NodeBranch> active;
    for (const PressureBranch& branch : branches)
        if (branch.active)
            active.push_back({branch.farPressure, branch.resistance});
    return flow::NodePressure(active, fixedInflow);
}

// The node settled among the usable lines around it, the driven lines
// flowing in bringing their flow into it whatever its pressure: the branches
// (those dropped for flowing the wrong way inactive) and the pressure.
struct SettledNode {
    std::vector<PressureBranch> branches;
    double pressure = 0.0;
};

// Nothing without a usable line or with no finite pressure; lines that would
// flow the wrong way are dropped, the worst first. What the driven lines
// bring raises the node no higher than the highest pressure at the far end
// of a line around it: nothing presses harder into it. With no line left
// pressing into it, what its outlets lead into may let the node down from
// the pressure it stands at, but not raise it (a full vessel answers a
// pressure no feed pushes against): nothing then.
std::optional<SettledNode> SettleNode(const std::vector<CSimuConnPoint*>& points, double standing)
{
    SettledNode node;
    std::vector<PressureBranch>& branches = node.branches;
    double fixedInflow = 0.0; // in the branches' units
    double highest = -std::numeric_limits<double>::infinity();
    for (CSimuConnPoint* point : points) {
        CSimuStreamLine* line = point->GetLinkStreamLine();
        if (!point->GetLinkStream() || !line || line->isBlocked() || !line->isValidMaterialFlow())
            continue;
        highest = std::max(highest, point->GetOtherEndPressure());
        if (IsInletPoint(point) && IsDrivenLine(*line)) {
            fixedInflow += kBranchFlowPerMassFlow * std::max(0.0, line->MassFlow());
            continue;
        }
        const double density = line->GetFlowDensity();
        if (!(density >= kLeastDensity))
            continue;
        const double resistance = IsInletPoint(point) ? line->ResistanceWithFlowDirection(FLOWDIRECTION_LAST_STREAM)
                                                 : line->Resistance();
        branches.push_back(
            {point, line, point->GetOtherEndPressure(), kBranchResistanceScale * resistance / density});
    }
    if (branches.empty())
        return std::nullopt;

    const auto settle = [&] { return std::min(ActiveNodePressure(branches, fixedInflow), highest); };
    double& pressure = node.pressure;
    pressure = settle();
    // Every pass drops at least one line, so this ends.
    for (std::size_t pass = 0; pass <= branches.size(); ++pass) {
        PressureBranch* worst = nullptr;
        double worstScore = -1.0;
        bool dropped = false;
        for (PressureBranch& branch : branches) {
            if (!branch.active)
                continue;
            if (IsInletPoint(branch.point)) {
                CSimuConnPoint* far = branch.line->GetFromConnPoint();
                CSimuConnDevice* farDevice = far ? far->GetOwner() : nullptr;
                if (!farDevice || !farDevice->CanGiveAt(far)) {
                    branch.active = false;
                    dropped = true;
                    continue;
                }
            }
            if (!FlowsTheWrongWay(branch, pressure))
                continue;
            const double gap = std::fabs(branch.farPressure - pressure);
            const double score = branch.resistance > 0.0 ? gap / branch.resistance
                                                         : std::numeric_limits<double>::infinity();
            if (score > worstScore) {
                worstScore = score;
                worst = &branch;
            }
        }
        if (worst) {
            worst->active = false;
            dropped = true;
        }
        if (std::none_of(branches.begin(), branches.end(), [](const PressureBranch& b) { return b.active; }))
            break;
        if (dropped)
            pressure = settle();
        if (std::none_of(branches.begin(), branches.end(),
                         [&](const PressureBranch& b) { return b.active && FlowsTheWrongWay(b, pressure); }))
            break;
    }
    const bool pressed = fixedInflow > 0.0 || std::any_of(branches.begin(), branches.end(), [](const PressureBranch& b) {
                             return b.active && IsInletPoint(b.point);
                         });
    if (!std::isfinite(pressure) || (!pressed && pressure > standing))
        return std::nullopt;
    return node;
}

// The share of an inflow each branch carries off at the node's pressure (0
// for those flowing in and those dropped): lines without resistance open at
// that pressure take it all, alike; else each by its drop (beyond the
// margin) over its resistance; with no drop behind any, as the node raised
// just above its pressure gives it, those open at it by their conductance.
// All 0 where no outlet is open.
std::vector<double> OutletShares(const SettledNode& node)
{
    const auto open = [&](const PressureBranch& branch) {
        return branch.active && !IsInletPoint(branch.point) && !FlowsTheWrongWay(branch, node.pressure);
    };
    const std::function<double(const PressureBranch&)> rules[] = {
        [](const PressureBranch& branch) { return branch.resistance > 0.0 ? 0.0 : 1.0; },
        [&](const PressureBranch& branch) {
            const bool below = node.pressure > kPressureMargin * branch.farPressure;
            return branch.resistance > 0.0 && below ? (node.pressure - branch.farPressure) / branch.resistance : 0.0;
        },
        [](const PressureBranch& branch) { return branch.resistance > 0.0 ? 1.0 / branch.resistance : 0.0; },
    };
    std::vector<double> shares(node.branches.size(), 0.0);
    for (const auto& rule : rules) {
        double total = 0.0;
        for (std::size_t n = 0; n < shares.size(); ++n) {
            shares[n] = open(node.branches[n]) ? rule(node.branches[n]) : 0.0;
            total += shares[n];
        }
        if (total > 0.0 && std::isfinite(total)) {
            for (double& share : shares)
                share /= total;
            return shares;
        }
    }
    std::fill(shares.begin(), shares.end(), 0.0);
    return shares;
}

} // namespace

CSimuTriplet::CSimuTriplet() : CSimuTriplet(CString("三通")) {}

CSimuTriplet::CSimuTriplet(DWORD id) : CSimuTriplet(id, "三通") {}

CSimuTriplet::CSimuTriplet(DWORD id, CString caption) : CSimuConnDevice(id)
{
    SetCaption(std::move(caption));
}

CSimuTriplet::CSimuTriplet(CString caption)
{
    SetCaption(std::move(caption));
}

void CSimuTriplet::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    if (CBaseQuorvel* engine = GetSimuEngine())
        AddProperty(std::make_unique<CSimuPropertyDouble>(engine->GetnerateNewPropertyID(), kPressureBindIndex, "压力",
                                                          &m_pressure))
            ->SetUnitString("Pa");
}

void CSimuTriplet::CreateDefaultComponent()
{
    flow::AddDefaultPort(*this, 0.0, 0.5, 1);
    flow::AddDefaultPort(*this, 0.5, 1.0, -1);
    flow::AddDefaultPort(*this, 1.0, 0.5, -1);
}

void CSimuTriplet::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0} << m_pressure << m_temperature;
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_pressure >> m_temperature;
    LoadPropertiesAndBindToData(ar);
}

void CSimuTriplet::DoConfigure()
{
    flow::OpenPropertyEditor(*this, nullptr);
}

double CSimuTriplet::Temperature(CSimuConnPoint*)
{
    return m_temperature;
}

double CSimuTriplet::Pressure(CSimuConnPoint*)
{
    return m_pressure;
}

MixPMaterialSet* CSimuTriplet::GetMixPMaterialSet(CSimuConnPoint*)
{
    return GetPhaseList();
}

// The tee mixes what comes in at the points set to take in and hands it on
// at those set to carry off, so a line drawn the other way through a point
// passes nothing: what it brought would be neither mixed nor handed on.
bool CSimuTriplet::hasMaterial(CSimuConnPoint* point)
{
    return point->GetStreamDirection() == -1;
}

bool CSimuTriplet::hasStorageSpace(CSimuConnPoint* point)
{
    return IsInletPoint(point);
}

double CSimuTriplet::additionResistance(CSimuConnPoint*)
{
    return 0.0;
}

CSimuConnPoint* CSimuTriplet::GetThroughConnPoint(CSimuConnPoint*)
{
    return nullptr;
}

void CSimuTriplet::RegisterSelfToStreamLine(CSimuStreamLine*) {}

void CSimuTriplet::RegisterSelfToSimuEngine(CMarvoltSimuEngine* engine)
{
    if (!engine)
        return;
    engine->RegisterPressureSplit(this);
    engine->RegisterMainEquipment(this);
}

void CSimuTriplet::ResetSystemCoolCondition()
{
    m_pressure = flow::kAmbientPressure;
    m_temperature = kTripletAmbientTemperature;
    ClearMixPMaterialSet();
}

void CSimuTriplet::DoSimulationOnce(double)
{
    TransferMaterial();
}

void CSimuTriplet::TransferMaterial()
{
    bool dissolve = false;
    if (MixInflows(dissolve))
        HandOnMixture(dissolve);
}

bool CSimuTriplet::MixInflows(bool& dissolve)
{
    ClearMixPMaterialSet();
    double totalFlow = 0.0;
    double enthalpy = 0.0;
    CSimuStreamLine* stillLine = nullptr;
    CSimuStreamLine* blockedLine = nullptr;
    // The temperature of the one stream flowing in, which needs no mixing.
    std::optional<double> alone;
    dissolve = false;

    for (CSimuConnPoint* point : GetConnPointList()) {
        CSimuStreamLine* line = point->GetLinkStreamLine();
        if (!IsInletPoint(point) || !line)
            continue;
        CSimuStream* stream = point->GetLinkStream();
        if (line->IsDissolveState() == 1)
            dissolve = true;
        // The stream's contents while it carries anything, else the line's.
        const bool streamFlows = stream && std::fabs(stream->MoleFlow()) >= flow::kZero;
        MixPMaterialSet* contents = streamFlows ? stream->GetPhaseList() : line->GetPhaseList();
        const double flow = line->MoleFlow();
        if (flow == 0.0) {
            if (stream && !stillLine && !contents->empty()) {
                if (line->isBlocked())
                    blockedLine = line;
                else
                    stillLine = line;
            }
            continue;
        }
        // The flow's share of all that flowed in so far; what was mixed
        // before keeps the rest, so the phases' shares sum to what the
        // inflows carry however small the flow (the normalisation's
        // tolerance would keep a trickle's share on top of the whole).
        const double weight = totalFlow > 0.0 ? flow / (totalFlow + flow) : 1.0;
        if (totalFlow > 0.0)
            for (PhaseMaterialSet& mixed : *GetPhaseList())
                mixed.fraction *= 1.0 - weight;
        // A stream of one phase joins that phase; one whose phase state names
        // a phase it does not carry alone (a line a device writes) joins with
        // all it carries, as its enthalpy counts it.
        const int phase = stream ? stream->PhaseState() : line->GetPhaseState();
        const MixPMaterialSet* carried = stream ? stream->GetPhaseList() : nullptr;
        if (IsSinglePhase(phase) && carried && carried->size() == 1 && (*carried)[0].phase == phase)
            MixInPhaseMaterialSet(stream->GetPhaseComposition(phase), static_cast<MaterialPhaseState>(phase), weight);
        else
            AddMixPMaterialSet(contents, weight);
        const double streamTemperature = stream ? stream->Temperature() : line->GetTemperature();
        alone = totalFlow > 0.0 ? std::nullopt : std::optional<double>(streamTemperature);
        totalFlow += flow;
        enthalpy += flow * GetMixPMaterialSetEnthalpy(streamTemperature, contents);
    }

    if (GetPhaseList()->empty()) {
        CSimuStreamLine* resting = stillLine ? stillLine : blockedLine;
        if (!resting)
            return false;
        SetMixPMaterialSet(resting->GetPhaseList());
        CSimuConnPoint* from = resting->GetFromConnPoint();
        if (from && from->GetOwner())
            m_temperature = from->GetOwner()->Temperature(from);
    }
    if (alone && totalFlow > 0.0) {
        m_temperature = *alone;
    } else if (totalFlow > 0.0 && std::fabs(totalFlow) >= flow::kZero) {
        const double guess = m_temperature == kNoTemperature ? kTripletAmbientTemperature : m_temperature;
        const double mixed = CalMixPMaterialSetTbyH(GetPhaseList(), enthalpy / totalFlow, guess);
        if (mixed != kNoTemperature && std::isfinite(mixed))
            m_temperature = mixed;
    }
    return true;
}

void CSimuTriplet::HandOnMixture(bool dissolve)
{
    for (CSimuConnPoint* point : GetConnPointList()) {
        CSimuStreamLine* line = point->GetLinkStreamLine();
        // A line shut behind a valve still carries its dying flow off.
        if (point->GetStreamDirection() != -1 || !line || (line->isBlocked() && line->MoleFlow() == 0.0))
            continue;
        SetCarriedContents(*line, GetPhaseList());
        line->SetTemperature(m_temperature);
        line->SetPressure(m_pressure);
        line->SetResultToChildObjects();
        if (dissolve)
            line->SetIsDissolveState(1);
    }
}

bool CSimuTriplet::PassOnInflow(ForkOutflow outflow)
{
    return PassOnInflowAt(
        GetConnPointList(), outflow, [this] { TransferMaterial(); },
        [this](double inflow) { return ShareOutInflow(inflow); });
}

void CSimuTriplet::DeterminePressure()
{
    if (const std::optional<SettledNode> node = SettleNode(GetConnPointList(), m_pressure))
        m_pressure = node->pressure;
}

bool CSimuTriplet::ShareOutInflow(double inflow)
{
    const std::optional<SettledNode> node = SettleNode(GetConnPointList(), m_pressure);
    if (!node)
        return false;
    const std::vector<double> shares = OutletShares(*node);
    if (std::none_of(shares.begin(), shares.end(), [](double share) { return share > 0.0; }))
        return false;
    m_pressure = node->pressure;
    for (std::size_t n = 0; n < shares.size(); ++n) {
        if (!(shares[n] > 0.0))
            continue;
        CSimuStreamLine* line = node->branches[n].line;
        line->SetPressure(m_pressure);
        SetCarriedMoleFlow(*line, inflow * shares[n]);
    }
    return true;
}

bool CSimuTriplet::IsFlowBalanced()
{
    double in = 0.0;
    double out = 0.0;
    for (CSimuConnPoint* point : GetConnPointList()) {
        CSimuStreamLine* line = point->GetLinkStreamLine();
        if (!point->GetLinkStream() || !line)
            continue;
        (IsInletPoint(point) ? in : out) += line->MassFlow();
    }
    return std::fabs(in - out) < kBalanceTolerance;
}

CSimuTriplet& CSimuTriplet::CopyParameters(CSimuTriplet& source)
{
    SetCaption(flow::CopiedCaption(source));
    m_pressure = source.Pressure(nullptr);
    return *this;
}
