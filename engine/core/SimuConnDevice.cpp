/*
 * Base of everything that can be connected to streams: it owns its connection points, stores and
 * restores them, and answers the engine's queries with neutral defaults that derived devices
 * override. A device is either built by Create, which makes properties and points through virtual
 * hooks, or filled by Serialize. Points are held by unique_ptr and handed out as raw pointers, so
 * a pointer obtained from a lookup is good only until that point is removed or the device goes.
 */
#include "engine/core/SimuConnDevice.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/ConnPointRoleRule.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuPropertyString.h"
#include "engine/core/SimuStream.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cstdint>

IMPLEMENT_SERIAL(CSimuConnDevice, CBaseSimuObject, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr double kDeviceDefaultTemperature = 20.0;
constexpr double kDeviceDefaultPressure = 101325.0;
// Lies below absolute zero in ℃, so it cannot be mistaken for a calculated temperature.
constexpr double kNoDeviceTemperature = -1000.0;
// The fewest bytes of a stored point: class reference, object part, position,
// direction and an empty property list.
constexpr std::uint64_t kMinPointRecordSize = 2 + 10 + 4 + 24 + 4 + 4;
// A position set entry: point ID and an empty text.
constexpr std::uint64_t kMinPositionRecordSize = 4 + 1;

} // namespace

CSimuConnDevice::CSimuConnDevice(DWORD id) : CBaseSimuObject(id) {}

CSimuConnDevice::~CSimuConnDevice()
{
    // Points go while the rest of the device still exists, not later during member destruction.
    ClearAllConnPoint();
}

void CSimuConnDevice::Serialize(CArchive& ar)
{
    CBaseSimuObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{1} << m_style << static_cast<std::int32_t>(m_points.size());
        for (const auto& point : m_points)
            ar << static_cast<const CObject*>(point.get());
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    // Version 0 records hold no style, so reading one there would take the point count for it; the
    // style then keeps its present value.
    if (version != 0)
        ar >> m_style;
    std::int32_t count = 0;
    ar >> count;
    // Tested against the smallest possible record before the loop: 10 points need at least 10 × 48
    // = 480 bytes.
    ar.CheckCount(count, kMinPointRecordSize);
    for (std::int32_t i = 0; i < count; ++i) {
        // Owned from the moment it is read, so an exception further on frees it.
        std::unique_ptr<CSimuConnPoint> point(ReadNewObject<CSimuConnPoint>(ar));
        if (!point)
            throw CArchiveException(CArchiveException::badClass, "a stored connection point is missing");
        point->SetOwner(this);
        m_points.push_back(std::move(point));
    }
}

// Kept apart from the constructor because virtual calls made there would not reach the derived
// overrides. Properties are made before they are registered, and the points come last.
void CSimuConnDevice::Create()
{
    CreateDefaultProperty();
    RegisterAllProperties();
    CreateDefaultComponent();
}

void CSimuConnDevice::CreateDefaultProperty()
{
    if (CBaseQuorvel* engine = GetSimuEngine())
        AddProperty(std::make_unique<CSimuPropertyString>(engine->GetnerateNewPropertyID(), 1, "位号", CaptionMember()));
}

void CSimuConnDevice::CreateDefaultComponent() {}

// The device keeps ownership; the caller gets a borrowed pointer, or null when there is no engine
// or it yields no point. The new point has its owner but no position or direction yet, which the
// caller sets.
CSimuConnPoint* CSimuConnDevice::CreateConnPoint()
{
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return nullptr;
    CSimuConnPoint* point = engine->CreateSimuConnPointByTypeID(SIMUOBJECT_CONNPOINT);
    if (!point)
        return nullptr;
    point->SetOwner(this);
    m_points.emplace_back(point);
    return point;
}

CSimuConnPoint* CSimuConnDevice::GetThroughConnPoint(CSimuConnPoint*)
{
    return nullptr;
}

MaterialSet* CSimuConnDevice::GetMaterialSet(CSimuConnPoint*)
{
    return nullptr;
}

int CSimuConnDevice::PhaseState(CSimuConnPoint*)
{
    return 0;
}

double CSimuConnDevice::Temperature(CSimuConnPoint*)
{
    return kDeviceDefaultTemperature;
}

double CSimuConnDevice::Pressure(CSimuConnPoint*)
{
    return kDeviceDefaultPressure;
}

double CSimuConnDevice::GetGasValidVolume()
{
    return 0.0;
}

double CSimuConnDevice::GetGasOutFlowByP(double, double)
{
    return 0.0;
}

void CSimuConnDevice::SetVaporPressure(double) {}

void CSimuConnDevice::SetDevicePressureByPosition(int, double) {}

double CSimuConnDevice::GetDevicePressureByPosition(int)
{
    return kDeviceDefaultPressure;
}

double CSimuConnDevice::GetPressureUnderNoGas()
{
    return 0.0;
}

// One set of contents serves every point; a device with separate sides has to override this.
MixPMaterialSet* CSimuConnDevice::GetMixPMaterialSet(CSimuConnPoint*)
{
    return GetPhaseList();
}

void CSimuConnDevice::DoSimulationOnce(double) {}

void CSimuConnDevice::DoParameterConfigure() {}

void CSimuConnDevice::DoTestingConfigure() {}

bool CSimuConnDevice::isSource(CSimuConnPoint*)
{
    return false;
}

bool CSimuConnDevice::isSink(CSimuConnPoint*)
{
    return false;
}

bool CSimuConnDevice::isFork()
{
    return false;
}

bool CSimuConnDevice::isHeatExchangeEquipment(CSimuConnPoint*)
{
    return false;
}

bool CSimuConnDevice::hasMaterial(CSimuConnPoint*)
{
    return false;
}

bool CSimuConnDevice::hasStorageSpace(CSimuConnPoint*)
{
    return true;
}

// A device without role names binds every point; only with names does the rule decide.
bool CSimuConnDevice::BindsConnPoint(CSimuConnPoint* point) const
{
    const ConnPointPositionSet* names = PointRoleNames();
    return names == nullptr || PointRoleRule().Binds(*this, *names, point);
}

const CConnPointRoleRule& CSimuConnDevice::PointRoleRule() const
{
    // Static because a reference to it is returned, and it must outlive the call.
    static const CConnPointRoleRule kNoRoles;
    return kNoRoles;
}

double CSimuConnDevice::additionResistance(CSimuConnPoint*)
{
    return 0.0;
}

void CSimuConnDevice::RegisterSelfToStreamLine(CSimuStreamLine*) {}

void CSimuConnDevice::RegisterSelfToSimuEngine(CMarvoltSimuEngine*) {}

void CSimuConnDevice::ResetSystemCoolCondition() {}

double CSimuConnDevice::CalCurTemperature(double)
{
    return kNoDeviceTemperature;
}

bool CSimuConnDevice::IsConnPointConnectStream()
{
    return std::any_of(m_points.begin(), m_points.end(), [](const auto& p) { return p->GetLinkStream() != nullptr; });
}

void CSimuConnDevice::DoAfterModifyConnPoint() {}

void CSimuConnDevice::SetDeviceForm(int) {}

// Unlike CreateConnPoint, this leaves the point's owner untouched, so the caller sets it. The
// point must not be null, as the searches dereference every entry.
void CSimuConnDevice::AddConnPoint(std::unique_ptr<CSimuConnPoint> point)
{
    m_points.push_back(std::move(point));
}

// A point the device does not hold is ignored. Removal shifts the indexes of the points after it:
// with three points, removing index 0 turns index 2 into 1. The caller's pointer is dead
// afterwards.
void CSimuConnDevice::RemoveConnPoint(CSimuConnPoint* point)
{
    // Deleting the point takes it off its stream's end.
    std::erase_if(m_points, [point](const auto& p) { return p.get() == point; });
}

void CSimuConnDevice::ClearAllConnPoint()
{
    m_points.clear();
}

CSimuConnPoint* CSimuConnDevice::GetConnPointByID(DWORD id) const
{
    // Zero stands for no ID, so it never matches, even if a point carries it.
    if (id == 0)
        return nullptr;
    const auto it = std::find_if(m_points.begin(), m_points.end(), [id](const auto& p) { return p->GetID() == id; });
    return it == m_points.end() ? nullptr : it->get();
}

CSimuConnPoint* CSimuConnDevice::GetConnPointByIndex(std::size_t n) const
{
    return n < m_points.size() ? m_points[n].get() : nullptr;
}

CSimuStream* CSimuConnDevice::GetLinkStream(std::size_t n) const
{
    CSimuConnPoint* point = GetConnPointByIndex(n);
    return point ? point->GetLinkStream() : nullptr;
}

// The vector is a copy, so adding or removing points does not disturb a loop over it, though its
// pointers to removed points dangle.
std::vector<CSimuConnPoint*> CSimuConnDevice::GetConnPointList() const
{
    std::vector<CSimuConnPoint*> list;
    list.reserve(m_points.size());
    for (const auto& point : m_points)
        list.push_back(point.get());
    return list;
}

namespace {

// Compares coordinates exactly, without tolerance: a point at 0.5000001 does not sit at a port at
// 0.5.
bool SitsAt(const ConnPortPosition& port, const CSimuConnPoint& point)
{
    return port.x == point.X() && port.y == point.Y() && port.z == point.Z();
}

} // namespace

// Zero means no port matches or the point is null. IsAtPort gives a plain yes or no where a port
// might itself be numbered 0.
UINT CSimuConnDevice::GetIOIndex(CSimuConnPoint* point) const
{
    if (!point)
        return 0;
    for (const auto& [index, port] : m_ports) {
        if (SitsAt(port, *point))
            return index;
    }
    return 0;
}

bool CSimuConnDevice::IsAtPort(CSimuConnPoint* point) const
{
    return point && std::ranges::any_of(m_ports, [point](const auto& entry) { return SitsAt(entry.second, *point); });
}

void CSimuConnDevice::DoRegisterCompostion(CSimuProperty* composition, MaterialSet* set)
{
    // The kind check makes the static_cast below valid; a null or differently typed property is
    // passed over silently.
    if (!composition || !composition->IsKindOf(RUNTIME_CLASS(CSimuPropertyComposition)))
        return;
    static_cast<CSimuPropertyComposition*>(composition)->SyncWithMaterialSet(set);
}

// Stores point IDs, since addresses mean nothing after loading. Each key is dereferenced, so the
// set may hold only living points; LiveConnPointPositions yields such a set.
void CSimuConnDevice::SaveConnPointPositionSet(ConnPointPositionSet positions, CArchive& ar)
{
    if (ar.IsLoading())
        throw CArchiveException(CArchiveException::readOnly, "the position set is saved into a loading archive");
    ar << static_cast<std::int32_t>(positions.size());
    for (const auto& [point, role] : positions)
        ar << point->GetID() << role;
}

void CSimuConnDevice::LoadConnPointPositionSet(ConnPointPositionSet& positions, CArchive& ar)
{
    if (ar.IsStoring())
        throw CArchiveException(CArchiveException::writeOnly, "the position set is loaded from a storing archive");
    std::int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, kMinPositionRecordSize);
    for (std::int32_t i = 0; i < count; ++i) {
        DWORD id = 0;
        CString role;
        ar >> id >> role;
        // IDs resolve against the points the device holds now, so those must be loaded first. An
        // entry whose ID is not found is dropped, and entries already in the set stay unless
        // overwritten.
        if (CSimuConnPoint* point = GetConnPointByID(id))
            positions[point] = role;
    }
}

// Keys are compared by address and never dereferenced, so the set may still name deleted points.
// If A and B have roles and B was removed, only A's entry comes back.
ConnPointPositionSet CSimuConnDevice::LiveConnPointPositions(const ConnPointPositionSet& positions) const
{
    ConnPointPositionSet live;
    for (const auto& [point, role] : positions) {
        const auto owned =
            std::find_if(m_points.begin(), m_points.end(), [labelled = point](const auto& p) { return p.get() == labelled; });
        if (owned != m_points.end())
            live[owned->get()] = role;
    }
    return live;
}
