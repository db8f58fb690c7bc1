/*
 * Computes the flow through a chain of objects between two device points and hands the result to
 * those objects. DoCalVolumeFlow turns the pressure difference and resistance into a damped volume
 * flow and refreshes the line's state and contents; DoCalMoleFlow must follow, since it converts
 * that flow using the density of those contents. SetResultToChildObjects then distributes the
 * result along the chain. The trial methods run the same calculation and put the damping rates
 * back, so asking for a flow does not advance the line. While the line is not enabled, both steps
 * leave its flows alone.
 */
#include "engine/core/SimuStreamLine.h"

#include "engine/core/CarriedLine.h"
#include "engine/core/ObjectIdOf.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStreamAddPressureObject.h"
#include "engine/thermo/MixtureProperties.h"
#include "platform/afx/Archive.h"

#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CSimuStreamLine, CBaseSimuObject, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr double kStreamLineNegligible = 1e-10;
// Finite, so dividing by it needs no special case: 1 bar across it gives 1e-20 m³/h.
constexpr double kBlockedResistance = 1e20;
constexpr double kStreamLineNoPointPressure = 101325.0;
constexpr double kStreamLineColdTemperature = 20.0;
constexpr double kPascalPerBar = 100000.0;
constexpr double kSecondsPerHour = 3600.0;
// Damped flows smaller than this die out.
constexpr double kFlowCutOff = 0.001;
// Each tick the compensated rate covers this share of its gap to the target.
constexpr double kCompensationShare = 1.0 / 3.0;
constexpr std::int32_t kStreamLineArchiveVersion = 1;


double CutOff(double rate)
{
    return std::abs(rate) < kFlowCutOff ? 0.0 : rate;
}

// mole/s from m³/h with the density in kg/m³ and the molecular weight in
// g/mol.
double MoleFlowOf(double volumeFlow, double density, double molecularWeight)
{
    // Guards the division below. As an example, 3.6 m³/h at 1000 kg/m³ and 18 g/mol gives 3.6e6 /
    // 64800, about 55.6 mole/s.
    if (molecularWeight <= 0.0)
        return 0.0;
    return volumeFlow * density * 1000.0 / (molecularWeight * kSecondsPerHour);
}

} // namespace

CSimuStreamLine::CSimuStreamLine() : CBaseSimuObject(0) {}

CSimuStreamLine::CSimuStreamLine(DWORD id) : CBaseSimuObject(id) {}

CSimuStreamLine::~CSimuStreamLine()
{
    // Going through SetEnd detaches the line from its end points and clears their links to it, so
    // they keep no pointer to a destroyed line.
    SetFromConnPoint(nullptr);
    SetToConnPoint(nullptr);
}

void CSimuStreamLine::SetEnd(CSimuConnPoint*& end, CSimuConnPoint* point)
{
    CSimuConnPoint* old = end;
    // The end is replaced before the old point is examined, so the test at the bottom sees the
    // line's final ends: a point that still serves as the other end keeps its link.
    end = point;
    if (point)
        point->AttachLine(this);
    if (!old)
        return;
    old->DetachLine(this);
    // A point that is no end of this line any more does not lead to it.
    if (old != m_from && old != m_to && old->GetLinkStreamLine() == this)
        old->SetLinkStreamLine(nullptr);
}

// Only forgets the point and makes no call back to it, unlike SetEnd with null. Both ends are
// tested because one point may be both.
void CSimuStreamLine::ReleaseLinkWithPoint(CSimuConnPoint* point)
{
    if (m_from == point)
        m_from = nullptr;
    if (m_to == point)
        m_to = nullptr;
}

CSimuConnDevice* CSimuStreamLine::GetFromDevice() const
{
    return m_from ? m_from->GetOwner() : nullptr;
}

CSimuConnDevice* CSimuStreamLine::GetToDevice() const
{
    return m_to ? m_to->GetOwner() : nullptr;
}

void CSimuStreamLine::GetLinkID(DWORD& fromDeviceId, DWORD& toDeviceId, DWORD& fromPointId, DWORD& toPointId) const
{
    fromDeviceId = m_fromDeviceId;
    toDeviceId = m_toDeviceId;
    fromPointId = m_fromPointId;
    toPointId = m_toPointId;
}

void CSimuStreamLine::NotifyStreams()
{
    for (CSimuStreamObject* object : m_objects)
        object->SetOwner(this);
}

void CSimuStreamLine::ResetSystemCoolCondition()
{
    ClearMixPMaterialSet();
    m_moleFlow = 0.0;
    m_massFlow = 0.0;
    m_volumeFlow = 0.0;
    m_compensatedRate = 0.0;
    m_phaseState = MATERIAL_PHASE_LIQUID;
    m_temperature = kStreamLineColdTemperature;
    m_passingPhase = MATERIAL_PHASE_LIQUID;
    m_passingTemperature = kStreamLineColdTemperature;
    for (CSimuStreamObject* object : m_objects)
        object->ResetSystemCoolCondition();
}

// The resistances add up, and the whole sum is then divided by each object's factor for the
// direction. Resistances 2 and 3 with factors 0.5 and 1 give 5 / 0.5 = 10. One blocked object
// blocks the whole line.
double CSimuStreamLine::ResistanceWithFlowDirection(FLOWDIRECTION direction)
{
    double sum = 0.0;
    double factor = 1.0;
    for (CSimuStreamObject* object : m_objects) {
        if (object->IsBlocked())
            return kBlockedResistance;
        sum += object->Resistance();
        const double f = object->GetResistanceFactor(direction);
        // A factor of practically zero is left out, as dividing by it would blow up the result.
        if (std::abs(f) >= kStreamLineNegligible)
            factor /= f;
    }
    return sum * factor;
}

double CSimuStreamLine::Resistance()
{
    CSimuConnDevice* to = GetToDevice();
    // What the receiving device adds at its point comes on top, unscaled by the objects' factors.
    return ResistanceWithFlowDirection(FLOWDIRECTION_LINE) + (to ? to->additionResistance(m_to) : 0.0);
}

double CSimuStreamLine::AdditionPressure()
{
    double sum = 0.0;
    for (CSimuStreamAddPressureObject* source : m_pressureSources)
        sum += source->GetAdditionPressure();
    return sum;
}

double CSimuStreamLine::FromEndPressure()
{
    CSimuConnDevice* from = GetFromDevice();
    return from ? from->Pressure(m_from) : kStreamLineNoPointPressure;
}

double CSimuStreamLine::ToEndPressure()
{
    CSimuConnDevice* to = GetToDevice();
    return to ? to->Pressure(m_to) : kStreamLineNoPointPressure;
}

bool CSimuStreamLine::isBlocked()
{
    for (CSimuStreamObject* object : m_objects) {
        if (object->IsBlocked())
            return true;
    }
    return false;
}

double CSimuStreamLine::CarryDrivenMoleFlow(double moleFlow)
{
    // Switching the line off keeps DoCalVolumeFlow and DoCalMoleFlow from overwriting the imposed
    // flow. It stays off after the call. The caller should use the returned value, which is 0 when
    // the line is blocked.
    SetEnable(false);
    m_moleFlow = isBlocked() ? 0.0 : moleFlow;
    return m_moleFlow;
}

bool CSimuStreamLine::isValidMaterialFlow()
{
    CSimuConnDevice* from = GetFromDevice();
    CSimuConnDevice* to = GetToDevice();
    // Asks for the forward direction only: the from end must give and the to end must take. A
    // missing device at either end means no flow.
    return from && to && from->CanGiveAt(m_from) && to->CanTakeAt(m_to);
}

double CSimuStreamLine::GetVolumeFlowByDelPressure(double pressureDifference)
{
    // A negative difference gives 0, so pressure alone does not drive the line backwards. For
    // example, 20000 Pa over a resistance of 0.01 gives 0.2 / 0.01 = 20 m³/h.
    if (std::abs(pressureDifference) < kStreamLineNegligible || pressureDifference <= 0.0)
        return 0.0;
    if (!isValidMaterialFlow())
        return 0.0;
    return (std::abs(pressureDifference) / kPascalPerBar) / Resistance();
}

double CSimuStreamLine::DoDynamicCompensateFlow(double volumeFlow)
{
    // Without compensation the target is reached at once. The rate is stored even during a trial,
    // which is one reason the trial methods save and restore it.
    if (m_compensate != 1) {
        m_compensatedRate = volumeFlow;
        return volumeFlow;
    }
    // A real step closes a third of the gap: from 0 towards 9 the rate goes 3, 5, 6.33. The
    // cut-off touches only the returned value, so a small rate can still build up: towards 0.0015
    // the stored rates are 0.0005, 0.00083 and 0.00106, and the third is the first to be returned
    // as a flow.
    if (m_autoCalculation == 1) {
        m_previousCompensatedRate = m_compensatedRate;
        m_compensatedRate += (volumeFlow - m_compensatedRate) * kCompensationShare;
        return CutOff(m_compensatedRate);
    }
    // A trial repeats the last step with the new target and does not go one step further, and
    // stores nothing. After the step from 3 to 5 above, a trial with target 9 gives 5 again.
    return CutOff(m_previousCompensatedRate + (volumeFlow - m_previousCompensatedRate) * kCompensationShare);
}

double CSimuStreamLine::CompensatedRateNow()
{
    // A to end with no room stops the line at once: the damping would
    // otherwise go on pushing two more ticks' flow into a full vessel. So
    // does an end its device binds to nothing, whatever flow the line
    // carried before (a stored one).
    CSimuConnDevice* from = GetFromDevice();
    if (CSimuConnDevice* to = GetToDevice(); to && !to->CanTakeAt(m_to))
        return StopCompensation();
    if (from && !from->BindsConnPoint(m_from))
        return StopCompensation();
    // A blocked line is not stopped at once like the cases above: its target becomes 0 and the
    // damping lets the flow fade, for instance 9, 6, 4.
    double target = 0.0;
    if (!isBlocked())
        target = GetVolumeFlowByDelPressure(AdditionPressure() + FromEndPressure() - ToEndPressure());
    return DoDynamicCompensateFlow(target);
}

double CSimuStreamLine::StopCompensation()
{
    // A trial of a damped line must not disturb the stored rates.
    if (m_compensate == 1 && m_autoCalculation != 1)
        return 0.0;
    // Shifts the rates as a normal step does, so a later trial still measures from the rate before
    // the stop, while the next real step starts from 0.
    m_previousCompensatedRate = m_compensatedRate;
    m_compensatedRate = 0.0;
    return 0.0;
}

void CSimuStreamLine::DoCalVolumeFlow(double dt)
{
    if (!Enabled() || !m_from || !m_to)
        return;
    // The flow has to be known first, because its sign decides below which end supplies the
    // contents.
    m_volumeFlow = CompensatedRateNow() * dt;
    // Temperature and pressure follow the from end even when nothing flows; a supplying source
    // replaces them with its own in TakeMaterialFrom.
    if (CSimuConnDevice* from = GetFromDevice())
        TakeStateFrom(from, m_from);
    if (const End source = ContentsSourceFor(m_volumeFlow); source.device)
        TakeMaterialFrom(source.device, source.point);
}

CSimuStreamLine::End CSimuStreamLine::ContentsSourceFor(double volumeFlow) const
{
    // An empty result means the line keeps what it carries, either because nothing flows or
    // because the end the flow comes from is no source. Nothing is stored, so the trial
    // calculation uses the same choice.
    if (std::abs(volumeFlow) < kStreamLineNegligible)
        return {};
    CSimuConnDevice* from = GetFromDevice();
    CSimuConnDevice* to = GetToDevice();
    if (volumeFlow > 0.0 && from && from->isSource(nullptr))
        return {from, m_from};
    if (volumeFlow < 0.0 && to && to->isSource(nullptr))
        return {to, m_to};
    return {};
}

void CSimuStreamLine::TakeStateFrom(CSimuConnDevice* device, CSimuConnPoint* point)
{
    m_temperature = device->Temperature(point);
    m_pressure = device->Pressure(point);
}

void CSimuStreamLine::TakeMaterialFrom(CSimuConnDevice* device, CSimuConnPoint* point)
{
    // The phase must be set before the contents, because CopyMaterialSet reads it to decide
    // whether a single set can be used.
    m_phaseState = device->PhaseState(point);
    if (MaterialSet* composition = device->GetMaterialSet(point))
        CopyMaterialSet(composition);
    else
        CopyMixPMaterialSet(device->GetMixPMaterialSet(point));
    TakeStateFrom(device, point);
}

void CSimuStreamLine::CopyMaterialSet(MaterialSet* composition)
{
    // One set does not tell how material divides between phases, so for a mixed state the present
    // contents stay.
    if (IsSinglePhase(m_phaseState))
        SetPhaseMaterialSet(composition, 1.0, static_cast<MaterialPhaseState>(m_phaseState));
}

double CSimuStreamLine::ContentsMoleFlow(const MixPMaterialSet& contents, double temperature, double pressure,
                                         double volumeFlow) const
{
    if (contents.empty())
        return 0.0;
    const double density = GetMixPMaterialSetDensity(&contents, m_dissolve, temperature, pressure);
    return MoleFlowOf(volumeFlow, density, GetMixPMaterialSetMolecularWeight(&contents));
}

double CSimuStreamLine::MoleFlowOfItsContents() const
{
    // Works from the present contents and volume flow, not from the stored mole flow, and changes
    // neither.
    if (std::abs(m_volumeFlow) < kStreamLineNegligible)
        return 0.0;
    return ContentsMoleFlow(m_phaseList, m_temperature, m_pressure, m_volumeFlow);
}

void CSimuStreamLine::DoCalMoleFlow()
{
    if (!Enabled())
        return;
    // An empty line carries nothing whatever its volume flow says. The damped rate is cleared too,
    // so the next step starts from 0, and the zero flows are still handed to the objects.
    if (m_phaseList.empty()) {
        m_moleFlow = 0.0;
        m_massFlow = 0.0;
        m_compensatedRate = 0.0;
        SetResultToChildObjects();
        return;
    }
    const double density = GetMixPMaterialSetDensity(&m_phaseList, m_dissolve, m_temperature, m_pressure);
    const double molecularWeight = GetMixPMaterialSetMolecularWeight(&m_phaseList);
    m_moleFlow
        = std::abs(m_volumeFlow) < kStreamLineNegligible ? 0.0 : MoleFlowOf(m_volumeFlow, density, molecularWeight);
    // Grams become kilograms: 18 g/mol at 50 mole/s is 0.9 kg/s.
    m_massFlow = molecularWeight * m_moleFlow / 1000.0;
    SetResultToChildObjects();
}

void CSimuStreamLine::SetResultToChildObjects()
{
    m_passingTemperature = m_temperature;
    m_passingPhase = m_phaseState;
    // What is handed on: the line's contents, until an object that exchanges
    // heat hands on its own (copied, since the object then takes it over
    // into itself).
    MixPMaterialSet* passing = &m_phaseList;
    MixPMaterialSet exchanged;
    double moleFlow = m_moleFlow;
    double massFlow = m_massFlow;
    bool blockedSeen = false;
    for (CSimuStreamObject* object : m_objects) {
        object->SetMoleFlow(moleFlow);
        object->SetMassFlow(massFlow);
        // Each object gets the flow as it arrives, and its scale applies to the objects after it.
        // With a line factor of 0.5 and a last-stream factor of 1, an arriving 10 is passed on as
        // 20. A line factor near zero leaves the flow unscaled.
        const double lineFactor = object->GetResistanceFactor(FLOWDIRECTION_LINE);
        const double scale = std::abs(lineFactor) >= kStreamLineNegligible
                                 ? object->GetResistanceFactor(FLOWDIRECTION_LAST_STREAM) / lineFactor
                                 : 1.0;
        moleFlow *= scale;
        massFlow *= scale;
        // With nothing flowing, the line's pressure reaches objects only up to the first blocked
        // one; that one and those behind it keep their own. Temperature, phase and contents are
        // left alone all along the line.
        if (std::abs(massFlow) < kStreamLineNegligible) {
            if (blockedSeen)
                continue;
            if (object->IsBlocked())
                blockedSeen = true;
            else
                object->SetPressure(m_pressure);
            continue;
        }
        // From such an object onwards its own phase, temperature and contents replace the line's,
        // for itself and for those after it. If it has no contents yet, what was being passed
        // carries on.
        if (object->IsFromHeatExchangeEquipment()) {
            m_passingPhase = object->PhaseState();
            if (MixPMaterialSet* own = object->MixPhaseMaterialSet(); own && !own->empty()) {
                exchanged = *own;
                passing = &exchanged;
            }
            m_passingTemperature = object->Temperature();
        }
        object->SetTemperature(m_passingTemperature);
        object->SetPhaseState(m_passingPhase);
        object->SetPressure(m_pressure);
        object->SetMixPhaseMaterialSet(*passing);
    }
}

double CSimuStreamLine::GetFromEndPressureByVolFlow(double volumeFlow)
{
    // The pressure law solved for the from end: 20 m³/h over a resistance of 0.01 with no added
    // pressure needs 20000 Pa more than the to end, so 121325 Pa against 101325 Pa.
    return Resistance() * volumeFlow * kPascalPerBar - AdditionPressure() + ToEndPressure();
}

double CSimuStreamLine::GetFromEndPressureByMoleFlow(double moleFlow)
{
    // Reverses MoleFlowOf. Without contents, or with a zero density or weight, the volume flow
    // stays 0 and the answer contains no friction loss.
    double volumeFlow = 0.0;
    if (!m_phaseList.empty()) {
        const double density = GetMixPMaterialSetDensity(&m_phaseList, m_dissolve, m_temperature, m_pressure);
        const double molecularWeight = GetMixPMaterialSetMolecularWeight(&m_phaseList);
        if (density != 0.0 && molecularWeight != 0.0)
            volumeFlow = molecularWeight * moleFlow * kSecondsPerHour / 1000.0 / density;
    }
    return GetFromEndPressureByVolFlow(volumeFlow);
}

double CSimuStreamLine::GetFlowDensity()
{
    CSimuConnDevice* from = GetFromDevice();
    // Not a pure query: an empty line first fills itself from a source at its from end, which also
    // sets its phase, temperature and pressure.
    if (m_phaseList.empty() && from && from->isSource(nullptr))
        TakeMaterialFrom(from, m_from);
    if (m_phaseList.empty())
        return 0.0;
    return GetMixPMaterialSetDensity(&m_phaseList, m_dissolve, m_temperature, m_pressure);
}

// Tells the share of a phase the line would hold after taking from its source, without taking
// anything. Where the from end is no source or offers no usable contents, the line's present share
// is the answer.
double CSimuStreamLine::PhaseFractionToCome(MaterialPhaseState phase)
{
    CSimuConnDevice* from = GetFromDevice();
    if (from == nullptr || !from->isSource(nullptr))
        return GetPhaseFraction(phase);
    if (from->GetMaterialSet(m_from) != nullptr) {
        // A single-phase set; a mixed line keeps what it carries (CopyMaterialSet).
        const int state = from->PhaseState(m_from);
        if (!IsSinglePhase(state))
            return GetPhaseFraction(phase);
        return state == phase ? 1.0 : 0.0;
    }
    const MixPMaterialSet* given = from->GetMixPMaterialSet(m_from);
    if (given == nullptr)
        return GetPhaseFraction(phase);
    // Several entries may have the same phase, so they are summed, and the total need not be 1:
    // shares of 2 out of 8 give 0.25.
    double share = 0.0;
    double total = 0.0;
    for (const PhaseMaterialSet& entry : *given) {
        total += entry.fraction;
        if (entry.phase == phase)
            share += entry.fraction;
    }
    return total > 0.0 ? share / total : 0.0;
}

bool CSimuStreamLine::hasMaterialInOtherEnd(CSimuConnPoint* point)
{
    // Both ends must exist, and a point that is neither end gets false. Otherwise the device at
    // the opposite end decides whether it can give.
    if (!point || !m_from || !m_to)
        return false;
    if (point == m_to)
        return GetFromDevice() && GetFromDevice()->CanGiveAt(m_from);
    if (point == m_from)
        return GetToDevice() && GetToDevice()->CanGiveAt(m_to);
    return false;
}

// Mirrors DoCalVolumeFlow and TakeMaterialFrom on local values, so a change to how those choose
// state or contents has to be repeated here.
double CSimuStreamLine::SentMoleFlowToFromDevice(double dt)
{
    // The volume flow step as it would go, storing nothing: the damped rate
    // with the damping kept, the state of the from end and the contents the
    // line would take.
    if (!Enabled() || !m_from || !m_to)
        return ContentsMoleFlow(m_phaseList, m_temperature, m_pressure, m_volumeFlow);
    const double volumeFlow = TrialRate() * dt;
    double temperature = m_temperature;
    double pressure = m_pressure;
    if (CSimuConnDevice* from = GetFromDevice()) {
        temperature = from->Temperature(m_from);
        pressure = from->Pressure(m_from);
    }
    const End source = ContentsSourceFor(volumeFlow);
    if (!source.device)
        return ContentsMoleFlow(m_phaseList, temperature, pressure, volumeFlow);
    // Lives outside the branches because the pointer below may refer to it until the return. If
    // the source offers neither form of contents, it stays empty and the result is 0.
    MixPMaterialSet single;
    const MixPMaterialSet* given = &single;
    if (MaterialSet* composition = source.device->GetMaterialSet(source.point)) {
        // A single-phase set; a mixed line keeps what it carries (CopyMaterialSet).
        if (const int state = source.device->PhaseState(source.point); IsSinglePhase(state))
            single.push_back({state, composition, 1.0});
        else
            given = &m_phaseList;
    } else if (const MixPMaterialSet* list = source.device->GetMixPMaterialSet(source.point)) {
        given = list;
    }
    return ContentsMoleFlow(*given, source.device->Temperature(source.point), source.device->Pressure(source.point),
                            volumeFlow);
}

double CSimuStreamLine::SentMoleFlowToFromDevice(double, double density, double molecularWeight, double)
{
    // The caller's density and weight are used in place of the contents. A line that is off or
    // lacks an end answers from its stored volume flow.
    const double volumeFlow = Enabled() && m_from && m_to ? TrialRate() : m_volumeFlow;
    return MoleFlowOf(volumeFlow, density, molecularWeight);
}

double CSimuStreamLine::TrialRate()
{
    // Both rates are saved because the calculation can write them even in trial mode, when
    // compensation is off. The mode ends at 1 regardless of what it was, so this must not run
    // inside another trial.
    const double compensatedRate = m_compensatedRate;
    const double previousCompensatedRate = m_previousCompensatedRate;
    m_autoCalculation = 0;
    const double rate = CompensatedRateNow();
    m_autoCalculation = 1;
    m_compensatedRate = compensatedRate;
    m_previousCompensatedRate = previousCompensatedRate;
    return rate;
}

// Runs the two real steps in trial mode and then undoes them. For a line that is not enabled both
// steps return at once, so the result is its present mole flow.
double CSimuStreamLine::TrialMoleFlow(double dt)
{
    CCarriedLine carried(*this);
    const double volumeFlow = m_volumeFlow;
    const double compensatedRate = m_compensatedRate;
    const double previousCompensatedRate = m_previousCompensatedRate;
    const double pressure = m_pressure;
    m_autoCalculation = 0;
    DoCalVolumeFlow(dt);
    DoCalMoleFlow();
    m_autoCalculation = 1;
    const double trial = m_moleFlow;
    carried.Restore();
    m_volumeFlow = volumeFlow;
    m_compensatedRate = compensatedRate;
    m_previousCompensatedRate = previousCompensatedRate;
    m_pressure = pressure;
    // The trial steps already gave their result to the objects, so the restored values must be
    // handed out again, once all the fields are back.
    SetResultToChildObjects();
    return trial;
}

void CSimuStreamLine::StoreLinkIDs()
{
    // The archive holds IDs in place of pointers, so they are brought up to date with the present
    // ends first.
    m_fromPointId = IdOf(m_from);
    m_toPointId = IdOf(m_to);
    m_fromDeviceId = IdOf(GetFromDevice());
    m_toDeviceId = IdOf(GetToDevice());
}

void CSimuStreamLine::Serialize(CArchive& ar)
{
    CBaseSimuObject::Serialize(ar);
    if (ar.IsStoring()) {
        StoreLinkIDs();
        ar << kStreamLineArchiveVersion << m_fromPointId << m_toPointId << m_fromDeviceId << m_toDeviceId;
        ar << m_moleFlow << m_temperature << m_volumeFlow << m_compensatedRate << m_massFlow;
        ar << static_cast<std::int32_t>(m_phaseState) << static_cast<std::int32_t>(m_dissolve) << m_pressure;
        SaveMixPMaterialSet(ar);
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    std::int32_t phaseState = 0;
    std::int32_t dissolve = 0;
    ar >> version >> m_fromPointId >> m_toPointId >> m_fromDeviceId >> m_toDeviceId;
    ar >> m_moleFlow >> m_temperature >> m_volumeFlow >> m_compensatedRate >> m_massFlow >> phaseState;
    // Version 0 archives have no such value, so it must not be read from them and stays 0.
    if (version >= 1)
        ar >> dissolve;
    ar >> m_pressure;
    // The previous rate is not archived. Starting it at the loaded rate makes a trial before the
    // first step begin from that rate.
    m_previousCompensatedRate = m_compensatedRate;
    m_phaseState = phaseState;
    m_dissolve = dissolve;
    LoadMixPMaterialSet(ar);
    LoadPropertiesAndBindToData(ar);
}
