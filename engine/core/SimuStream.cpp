/*
 * Models a single pipe as a passive carrier: its stream line writes flows, temperature, phase,
 * pressure and contents into it and asks it for its resistance. The pressures at the ends are
 * asked of the end devices when needed. End pointers change through SetEnd, which tells the
 * points, or through ForgetPoint, which does not. Contents arrive through the composition
 * follower, which is also given the composition property. Archives hold the IDs of the ends and
 * not the pointers, so the stored IDs can differ from the live links between saves.
 */
#include "engine/core/SimuStream.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/ObjectIdOf.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuPropertyBool.h"
#include "engine/core/SimuPropertyDouble.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/core/SimuPropertyString.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/thermo/MixtureProperties.h"
#include "platform/afx/Archive.h"

#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CSimuStream, CBaseSimuObject, VERSIONABLE_SCHEMA | 0)

namespace {

const CSimuObjectTypeRegistration kStreamRegistration(SIMUOBJECT_STREAM, SimuObjectKind::Stream,
                                                      &CreateSimuObject<CSimuStream>);

constexpr const char* kStreamDefaultCaption = "管道";
constexpr double kStreamNoPointPressure = 101325.0;
constexpr double kStreamColdTemperature = 20.0;
constexpr UINT kCompositionBindIndex = 7;


} // namespace

CSimuStream::CSimuStream() : CBaseSimuObject(0, kStreamDefaultCaption) {}

CSimuStream::CSimuStream(DWORD id) : CBaseSimuObject(id, kStreamDefaultCaption) {}

CSimuStream::~CSimuStream()
{
    // A point may link to another stream by now, so its link is cleared only if it still leads
    // here.
    for (CSimuConnPoint* point : {m_from, m_to}) {
        if (point && point->GetLinkStream() == this)
            point->SetLinkStream(nullptr);
    }
    SetFromConnPoint(nullptr);
    SetToConnPoint(nullptr);
}

void CSimuStream::SetEnd(CSimuConnPoint*& end, CSimuConnPoint* point)
{
    // The old point is told before the pointer changes and the new one after, so setting the same
    // point again ends with it attached.
    if (end)
        end->DetachStream(this);
    end = point;
    if (point)
        point->AttachStream(this);
}

// Only drops the pointers and makes no call on the point, unlike SetEnd, since the point is the
// one going away. Both ends are tested because one point may be both.
void CSimuStream::ForgetPoint(CSimuConnPoint* point)
{
    if (m_from == point)
        m_from = nullptr;
    if (m_to == point)
        m_to = nullptr;
}

void CSimuStream::CreateDefaultProperty()
{
    // Property IDs come from the engine, so without one no properties are made and
    // m_compositionProperty stays null. The methods that use it directly therefore test it first.
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    const auto id = [engine] { return engine->GetnerateNewPropertyID(); };
    AddProperty(std::make_unique<CSimuPropertyString>(id(), 1, "位号", CaptionMember()), "", false);
    AddProperty(std::make_unique<CSimuPropertyBool>(id(), 2, "有效性", EnabledMember()), "", false);
    AddProperty(std::make_unique<CSimuPropertyDouble>(id(), 3, "流量", &m_moleFlow), "mole/s", true);
    AddProperty(std::make_unique<CSimuPropertyDouble>(id(), 4, "质量流量", &m_massFlow), "kg/s", true);
    AddProperty(std::make_unique<CSimuPropertyDouble>(id(), 5, "温度", &m_temperature), "℃", true);
    AddProperty(std::make_unique<CSimuPropertyDouble>(id(), 6, "压力", &m_outPressure), "Pa", true);
    // AddProperty takes over ownership, and the pointer kept here is only borrowed. The cast holds
    // because the object passed in is of exactly this type.
    m_compositionProperty = static_cast<CSimuPropertyListComposition*>(AddProperty(
        std::make_unique<CSimuPropertyListComposition>(id(), kCompositionBindIndex, "组份", GetPhaseList()),
        "水 Water", true));
    AddProperty(std::make_unique<CSimuPropertyDouble>(id(), 8, "长度", &m_length), "m", false);
    AddProperty(std::make_unique<CSimuPropertyDouble>(id(), 9, "半径", &m_radius), "m", false);
    AddProperty(std::make_unique<CSimuPropertyDouble>(id(), 10, "C", &m_roughness), "", false);
}

// Refreshes the IDs from the live links just before they are written; a stream relinked later
// keeps the old IDs until the next save.
void CSimuStream::StoreLinkIDs()
{
    m_fromPointId = IdOf(m_from);
    m_toPointId = IdOf(m_to);
    m_fromDeviceId = IdOf(GetFromDevice());
    m_toDeviceId = IdOf(GetToDevice());
}

void CSimuStream::Serialize(CArchive& ar)
{
    CBaseSimuObject::Serialize(ar);
    if (ar.IsStoring()) {
        StoreLinkIDs();
        // The leading 0 is the version field. The order and widths here must match the loading
        // branch exactly, with the phase stored as 32 bits whatever the size of int.
        ar << std::int32_t{0} << m_fromPointId << m_toPointId << m_fromDeviceId << m_toDeviceId;
        ar << m_inPressure << m_temperature << m_outPressure << m_outTemperature << m_moleFlow << m_reserved
           << m_massFlow << static_cast<std::int32_t>(m_phaseState) << m_length << m_radius << m_roughness;
        SaveMixPMaterialSet(ar);
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    std::int32_t phaseState = 0;
    ar >> version >> m_fromPointId >> m_toPointId >> m_fromDeviceId >> m_toDeviceId;
    ar >> m_inPressure >> m_temperature >> m_outPressure >> m_outTemperature >> m_moleFlow >> m_reserved >>
        m_massFlow >> phaseState >> m_length >> m_radius >> m_roughness;
    m_phaseState = phaseState;
    LoadMixPMaterialSet(ar);
    LoadPropertiesAndBindToData(ar);
}

void CSimuStream::DoConfigure()
{
    if (CSimuEngineDialogs* dialogs = CSimuEngineDialogs::Installed())
        dialogs->EditProperties(*this, this);
}

double CSimuStream::Resistance()
{
    // The remembered roughness and radius start as NaN, which is unequal to everything, so the
    // first call computes the factor. The length is not part of it and takes effect at once. With
    // the defaults (C 10000, radius 0.4, length 10) the factor is about 8.47e6 and the resistance
    // about 1.23e-4.
    if (m_roughness != m_shapeFactorRoughness || m_radius != m_shapeFactorRadius) {
        m_shapeFactor = std::pow(m_roughness, 1.85) * std::pow(2.0 * m_radius, 4.87);
        m_shapeFactorRoughness = m_roughness;
        m_shapeFactorRadius = m_radius;
    }
    return 10.67 * m_length * 9.8 / m_shapeFactor;
}

bool CSimuStream::IsBlocked()
{
    return false;
}

void CSimuStream::SetPressure(double pressure)
{
    m_inPressure = pressure;
    m_outPressure = pressure;
}

void CSimuStream::SetMixPhaseMaterialSet(MixPMaterialSet& phases)
{
    // Goes through the follower and not a plain copy, so that entries the composition property is
    // bound to stay in place.
    m_compositionFollower.Follow(*this, &phases, m_compositionProperty);
}

bool CSimuStream::IsFromHeatExchangeEquipment()
{
    CSimuConnDevice* device = GetFromDevice();
    return device && device->isHeatExchangeEquipment(m_from);
}

void CSimuStream::ResetSystemCoolCondition()
{
    ClearMixPMaterialSet();
    // The contents were just emptied without going through the follower, so it has to be told
    // before its next Follow.
    m_compositionFollower.Invalidate();
    m_inPressure = kStreamNoPointPressure;
    m_outPressure = kStreamNoPointPressure;
    m_temperature = kStreamColdTemperature;
    m_outTemperature = kStreamColdTemperature;
    m_phaseState = 0;
    m_visited = false;
    m_moleFlow = 0.0;
    m_massFlow = 0.0;
    m_reserved = 0.0;
    if (CSimuPropertyListComposition* composition = m_compositionProperty)
        composition->ClearListCompositionProperties();
}

CSimuConnDevice* CSimuStream::GetFromDevice() const
{
    return m_from ? m_from->GetOwner() : nullptr;
}

CSimuConnDevice* CSimuStream::GetToDevice() const
{
    return m_to ? m_to->GetOwner() : nullptr;
}

CSimuConnPoint* CSimuStream::GetAnotherPoint(CSimuConnPoint* point) const
{
    // The null test matters: a null argument would otherwise match a missing end and return the
    // opposite point.
    if (point && point == m_from)
        return m_to;
    if (point && point == m_to)
        return m_from;
    return nullptr;
}

void CSimuStream::ReleaseLinkWithPoint(CSimuConnPoint* point)
{
    if (!point)
        return;
    // A point that is both ends is released from the from end only; a second call clears the to
    // end.
    if (point == m_from)
        SetEnd(m_from, nullptr);
    else if (point == m_to)
        SetEnd(m_to, nullptr);
}

void CSimuStream::GetLinkID(DWORD& fromDeviceId, DWORD& toDeviceId, DWORD& fromPointId, DWORD& toPointId) const
{
    fromDeviceId = m_fromDeviceId;
    toDeviceId = m_toDeviceId;
    fromPointId = m_fromPointId;
    toPointId = m_toPointId;
}

double CSimuStream::InPressure() const
{
    // The fallback pressure also applies to a point that has no owning device.
    CSimuConnDevice* device = GetFromDevice();
    return device ? device->Pressure(m_from) : kStreamNoPointPressure;
}

double CSimuStream::OutPressure() const
{
    CSimuConnDevice* device = GetToDevice();
    return device ? device->Pressure(m_to) : kStreamNoPointPressure;
}

double CSimuStream::Enthalpy() const
{
    return GetMixPMaterialSetEnthalpy(m_temperature, GetPhaseList());
}

double CSimuStream::OutEnthalpy() const
{
    return GetMixPMaterialSetEnthalpy(m_outTemperature, GetPhaseList());
}

double CSimuStream::Cp() const
{
    return GetMixPMaterialSetCp(m_temperature, GetPhaseList());
}

void CSimuStream::RegisterSelfToStreamLine(CSimuStreamLine* line)
{
    line->AddStreamObject(this);
    // The line is only ever switched off here, never on, so one disabled stream is enough and the
    // order in which streams register does not matter.
    if (!Enabled())
        line->SetEnable(false);
}

void CSimuStream::DoRegisterCompostion()
{
    if (CSimuPropertyListComposition* composition = m_compositionProperty)
        composition->SyncWithPhaseList(GetPhaseList());
}
