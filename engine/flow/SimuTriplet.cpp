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
#include <limits>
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

double ActiveNodePressure(const std::vector<PressureBranch>& branches)
{
    std::vector<flow::NodeBranch> active;
    for (const PressureBranch& branch : branches)
        if (branch.active)
            active.push_back({branch.farPressure, branch.resistance});
    return flow::NodePressure(active);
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
        if (std::fabs(flow) < flow::kZero) {
            if (stream && !stillLine && !contents->empty()) {
                if (line->isBlocked())
                    blockedLine = line;
                else
                    stillLine = line;
            }
            continue;
        }
        const double weight = totalFlow > 0.0 ? flow / totalFlow : 1.0;
        const int phase = stream ? stream->PhaseState() : line->GetPhaseState();
        if (IsSinglePhase(phase) && stream)
            MixInPhaseMaterialSet(stream->GetPhaseComposition(phase), static_cast<MaterialPhaseState>(phase), weight);
        else
            AddMixPMaterialSet(contents, weight);
        totalFlow += flow;
        const double streamTemperature = stream ? stream->Temperature() : line->GetTemperature();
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
    if (totalFlow > 0.0 && std::fabs(totalFlow) >= flow::kZero) {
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
        if (point->GetStreamDirection() != -1 || !line || line->isBlocked())
            continue;
        line->SetMixPMaterialSet(GetPhaseList());
        line->SetPhaseState(GetMixPMaterialPhaseState(GetPhaseList()));
        line->SetTemperature(m_temperature);
        line->SetPressure(m_pressure);
        line->SetResultToChildObjects();
        if (dissolve)
            line->SetIsDissolveState(1);
    }
}

bool CSimuTriplet::PassOnInflow(ForkOutflow outflow)
{
    return PassOnInflowAt(GetConnPointList(), outflow, [this] { TransferMaterial(); });
}

void CSimuTriplet::DeterminePressure()
{
    std::vector<PressureBranch> branches;
    for (CSimuConnPoint* point : GetConnPointList()) {
        CSimuStreamLine* line = point->GetLinkStreamLine();
        if (!point->GetLinkStream() || !line || line->isBlocked() || !line->isValidMaterialFlow())
            continue;
        const double density = line->GetFlowDensity();
        if (!(density >= kLeastDensity))
            continue;
        const double resistance = IsInletPoint(point) ? line->ResistanceWithFlowDirection(FLOWDIRECTION_LAST_STREAM)
                                                 : line->Resistance();
        branches.push_back({point, line, point->GetOtherEndPressure(), 1000.0 * resistance / density});
    }
    if (branches.empty())
        return;

    double node = ActiveNodePressure(branches);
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
            if (!FlowsTheWrongWay(branch, node))
                continue;
            const double gap = std::fabs(branch.farPressure - node);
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
            node = ActiveNodePressure(branches);
        if (std::none_of(branches.begin(), branches.end(),
                         [node](const PressureBranch& b) { return b.active && FlowsTheWrongWay(b, node); }))
            break;
    }
    if (std::isfinite(node))
        m_pressure = node;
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
