/*
 * Answers questions about the material, temperature, phase and pressure at a port by passing them
 * on: to the owner device for the device side, to the attached stream or its line for the stream
 * side. The port holds plain pointers to all of these and uses fixed fallbacks while one is
 * missing. Streams and lines that end here enter themselves in two lists, which the destructor
 * walks so that none keeps a pointer to a deleted port. The saved record carries position,
 * direction and properties; owner, stream and line are not in it and have to be set again after
 * loading.
 */
#include "engine/core/SimuConnPoint.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuPropertyPercent.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

IMPLEMENT_SERIAL(CSimuConnPoint, CBaseSimuObject, VERSIONABLE_SCHEMA | 0)

namespace {

const CSimuObjectTypeRegistration kConnPointRegistration(SIMUOBJECT_CONNPOINT, SimuObjectKind::ConnPoint,
                                                         &CreateSimuObject<CSimuConnPoint>);

constexpr double kNoOwnerPressure = 101325.0;
constexpr double kNoLinePressure = 1e20;
constexpr double kNegligibleMassFlow = 1e-10;

// Removes the first match and keeps the order of the rest; an item that is not in the list is
// ignored. An item attached twice therefore has to be detached twice.
template <typename T>
void EraseOne(std::vector<T*>& list, T* item)
{
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}

} // namespace

CSimuConnPoint::CSimuConnPoint(DWORD id) : CBaseSimuObject(id) {}

// Both loops iterate the member lists themselves, so ForgetPoint and ReleaseLinkWithPoint must not
// call DetachStream or DetachLine on this point: the erase would invalidate the running iterator.
CSimuConnPoint::~CSimuConnPoint()
{
    for (CSimuStream* stream : m_endOfStreams)
        stream->ForgetPoint(this);
    for (CSimuStreamLine* line : m_endOfLines)
        line->ReleaseLinkWithPoint(this);
}

void CSimuConnPoint::DetachStream(CSimuStream* stream)
{
    EraseOne(m_endOfStreams, stream);
}

void CSimuConnPoint::DetachLine(CSimuStreamLine* line)
{
    EraseOne(m_endOfLines, line);
}

// Property IDs come from the engine, so a point created while none is published gets no
// properties. Each property receives the address of its coordinate and thus works on the member
// directly.
void CSimuConnPoint::CreateDefaultProperty()
{
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    const struct {
        UINT bindIndex;
        const char* caption;
        double* member;
    } positions[] = {{1, "X轴", &m_x}, {2, "Y轴", &m_y}, {3, "Z轴", &m_z}};
    for (const auto& position : positions)
        AddProperty(std::make_unique<CSimuPropertyPercent>(engine->GetnerateNewPropertyID(), position.bindIndex,
                                                           position.caption, position.member));
}

// Loading must read the fields in exactly the order they are stored: base part, version, position,
// direction, properties. The direction travels as a 32-bit integer to keep the record's width
// fixed.
void CSimuConnPoint::Serialize(CArchive& ar)
{
    CBaseSimuObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0} << m_x << m_y << m_z << static_cast<std::int32_t>(m_direction);
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    std::int32_t direction = 0;
    ar >> version >> m_x >> m_y >> m_z >> direction;
    m_direction = direction;
    LoadPropertiesAndBindToData(ar);
}

// Looks along the stream to its far end: an inlet asks for the from point, any other direction for
// the to point. An inlet fed by a device captioned "P1" reads "从:P1".
CString CSimuConnPoint::GetCaption()
{
    if (m_stream) {
        CSimuConnPoint* otherEnd = m_direction == 1 ? m_stream->GetFromConnPoint() : m_stream->GetToConnPoint();
        if (otherEnd && otherEnd->GetOwner())
            return (m_direction == 1 ? "从:" : "去:") + otherEnd->GetOwner()->GetCaption();
    }
    // Also reached with a stream attached, when its far end is open or the point there has no
    // owner.
    CString caption;
    caption.Format("%u", GetID());
    return caption;
}

void CSimuConnPoint::GetXYZPosition(double& x, double& y, double& z) const
{
    x = m_x;
    y = m_y;
    z = m_z;
}

void CSimuConnPoint::SetXYZPosition(double x, double y, double z)
{
    m_x = x;
    m_y = y;
    m_z = z;
}

// The lists of attached streams and lines stay as they are, because those registrations were made
// for the other point's address. Copying them would make this destructor notify streams and lines
// that never attached themselves here.
CSimuConnPoint& CSimuConnPoint::operator=(const CSimuConnPoint& other)
{
    m_x = other.m_x;
    m_y = other.m_y;
    m_z = other.m_z;
    m_direction = other.m_direction;
    m_owner = other.m_owner;
    m_stream = other.m_stream;
    m_line = other.m_line;
    m_visited = other.m_visited;
    return *this;
}

double CSimuConnPoint::Pressure()
{
    return m_owner ? m_owner->Pressure(this) : kNoOwnerPressure;
}

double CSimuConnPoint::Temperature(int side)
{
    if (side == kDeviceSide)
        return m_owner ? m_owner->Temperature(this) : 0.0;
    return m_stream ? m_stream->Temperature() : 0.0;
}

// Unlike Temperature, the stream side falls back to the owner when no stream is attached; 0 is
// left for a point that has neither.
int CSimuConnPoint::PhaseState(int side)
{
    if (side != kDeviceSide && m_stream)
        return m_stream->PhaseState();
    return m_owner ? m_owner->PhaseState(this) : 0;
}

MaterialSet* CSimuConnPoint::GetMaterialSet(int side)
{
    if (side == kDeviceSide)
        return m_owner ? m_owner->GetMaterialSet(this) : nullptr;
    if (!m_stream)
        return nullptr;
    // Null for a mixture: only a single phase names a composition.
    return m_stream->GetPhaseComposition(m_stream->PhaseState());
}

MixPMaterialSet* CSimuConnPoint::GetMixPMaterialSet(int side)
{
    if (side == kDeviceSide)
        return m_owner ? m_owner->GetMixPMaterialSet(this) : nullptr;
    if (!m_stream)
        return nullptr;
    // The absolute value makes reverse flow count as flow. Below 1e-10 either way the stream's own
    // phase list is passed over and the line's contents answer instead.
    if (std::abs(m_stream->MassFlow()) < kNegligibleMassFlow)
        return m_line ? m_line->GetPhaseList() : nullptr;
    return m_stream->GetPhaseList();
}

// The added pressure helps the flow towards the to end, so it raises what an inlet sees and lowers
// what an outlet has to overcome. With 50000 Pa added, a from end at 200000 looks like 250000 to
// the inlet, and a to end at 300000 looks like 250000 to the outlet.
double CSimuConnPoint::GetOtherEndPressure()
{
    if (!m_line)
        return kNoLinePressure;
    if (m_direction == 1)
        return m_line->FromEndPressure() + m_line->AdditionPressure();
    return m_line->ToEndPressure() - m_line->AdditionPressure();
}
