// The engine's part of the project file and the re-linking after loading.

#include "engine/core/MarvoltSimuEngine.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuIndicator.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/core/SimuSwitch.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace {

// Version 0 has neither bank nor switches, 1 has the bank, 2 both.
constexpr std::int32_t kEngineVersion = 2;
constexpr std::int32_t kLinePartVersion = 0;
// The fewest bytes a stored object takes: a reference to one read before.
constexpr std::uint64_t kMinObjectRecordSize = 2;

// The count goes first because ReadObjects needs it to know how many objects follow. Dereferencing
// and taking the address again turns raw and owning pointers alike into a plain CObject pointer,
// so the device lists and m_lines share this one template.
template <typename List>
void WriteObjects(CArchive& ar, const List& objects)
{
    ar << static_cast<std::int32_t>(objects.size());
    for (const auto& object : objects)
        ar << static_cast<const CObject*>(&*object);
}

// Reads a count and that many objects of class T (or a subclass), handing
// each to add.
template <typename T, typename Add>
void ReadObjects(CArchive& ar, Add add)
{
    std::int32_t count = 0;
    ar >> count;
    // Checked before the loop, so that a damaged count is not trusted to drive the reads.
    ar.CheckCount(count, kMinObjectRecordSize);
    for (std::int32_t i = 0; i < count; ++i) {
        T* object = nullptr;
        ar >> object;
        // A null reference ends the load here, so no add callback has to deal with one. Objects
        // handed over earlier stay where add put them.
        if (!object)
            throw CArchiveException(CArchiveException::badIndex, "a stored engine object is missing");
        add(object);
    }
}

// Walks the property tree depth first and only ever raises propertyId: entering with 40, a
// property 38 with a child 52 leaves 52.
void RaiseToProperty(CSimuProperty* property, DWORD& propertyId)
{
    propertyId = std::max(propertyId, property->GetID());
    for (CSimuProperty* child : property->GetChildPropertySet())
        RaiseToProperty(child, propertyId);
}

// The highest object and property IDs of an object, its points and its
// children.
void RaiseToObject(CBaseSimuObject* object, DWORD& objectId, DWORD& propertyId)
{
    objectId = std::max(objectId, object->GetID());
    for (CSimuProperty* property : object->GetPropertySet())
        RaiseToProperty(property, propertyId);
    for (CBaseSimuObject* child : object->GetChildSimuObjectSet())
        RaiseToObject(child, objectId, propertyId);
    // Connection points are kept in a list of their own on the device, so they are walked in
    // addition to the child objects.
    if (auto* device = dynamic_cast<CSimuConnDevice*>(object)) {
        for (CSimuConnPoint* point : device->GetConnPointList())
            RaiseToObject(point, objectId, propertyId);
    }
}

} // namespace

void CMarvoltSimuEngine::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        SaveModel(ar);
    else
        LoadModel(ar);
}

// The parts carry no tags, so their order and integer widths must match what LoadModel reads. A
// change here needs the same change there, and a new kEngineVersion if older files are to stay
// readable.
void CMarvoltSimuEngine::SaveModel(CArchive& ar)
{
    WriteHoldanePart(ar);
    ar << kEngineVersion;
    GetSimuMaterialBank()->Serialize(ar);
    // Comes after the bank is written, so whatever it adds to the bank is not in the part just
    // stored; LoadModel makes the same call after reading.
    EnsureBuiltInContents(GetSimuMaterialBank(), GetEquationBank());
    ar << static_cast<std::int32_t>(GetSimuStatus()) << GetLastObjectID() << GetLastPropertyID();
    WriteObjects(ar, GetSimuDeviceList());
    WriteObjects(ar, GetSimuStreamList());
    WriteObjects(ar, GetIndicatorList());
    WriteObjects(ar, GetSwitchList());
    ar << kLinePartVersion;
    WriteObjects(ar, m_lines);
}

void CMarvoltSimuEngine::LoadModel(CArchive& ar)
{
    // The tick count is stored first but applied only at the end of the load.
    const LONG ticks = ReadHoldanePart(ar);
    std::int32_t version = 0;
    ar >> version;
    if (version < 0 || version > kEngineVersion)
        throw CArchiveException(CArchiveException::badSchema, "the engine part was written by a newer program");
    // A version 0 file goes straight on to the status; reading a bank there would consume the
    // bytes of the parts behind it.
    if (version != 0)
        GetSimuMaterialBank()->Serialize(ar);
    EnsureBuiltInContents(GetSimuMaterialBank(), GetEquationBank());

    std::int32_t status = 0;
    DWORD storedObjectId = 0;
    DWORD storedPropertyId = 0;
    ar >> status >> storedObjectId >> storedPropertyId;
    SetLastObjectID(storedObjectId);
    SetLastPropertyID(storedPropertyId);

    ReadObjects<CSimuConnDevice>(ar, [this](CSimuConnDevice* device) { AddSimuDevice(device); });
    ReadObjects<CSimuStream>(ar, [this](CSimuStream* stream) { AddSimuStream(stream); });
    // Needs the devices and the streams both in their lists, so it cannot move above either read.
    RebuildDeviceStreamLink();
    ReadObjects<CSimuIndicator>(ar, [this](CSimuIndicator* indicator) { AddSimuIndicator(indicator); });
    // In version 0 and 1 files the line part follows the indicators directly.
    if (version > 1)
        ReadObjects<CSimuSwitch>(ar, [this](CSimuSwitch* simuSwitch) { AddSimuSwitch(simuSwitch); });
    // Stored IDs are a lower limit only: with 100 stored and an object numbered 120, issuing
    // continues above 120; with 80 as the highest object it continues above 100.
    ContinueIssuedIDsAbove(storedObjectId, storedPropertyId);

    std::int32_t linePartVersion = 0;
    ar >> linePartVersion;
    // Remembers the lines read so far, because m_lines owns its entries and a line entered twice
    // would be deleted twice.
    std::unordered_set<CSimuStreamLine*> read;
    ReadObjects<CSimuStreamLine>(ar, [&](CSimuStreamLine* line) {
        // A repeated line is a reference to one already owned.
        if (!read.insert(line).second)
            throw CArchiveException(CArchiveException::badIndex, "a stored stream line is repeated");
        m_lines.emplace_back(line);
    });
    // Goes before the rebuild, which hands m_lines to the line builder and should find the loaded
    // lines already tied to their points.
    RebuildStreamLineLink();
    // A pipe loop found here does not fail the load: the answer is dropped, and DoInitialize
    // rebuilds again and reports it.
    RebuildRegistrations();
    SetSimuStatus(status);
    SetTicks(ticks);
}

void CMarvoltSimuEngine::ContinueIssuedIDsAbove(DWORD objectId, DWORD propertyId)
{
    // The map is ordered by ID, so its last entry holds the highest; an empty map has no last
    // entry to read.
    if (!GetPropertyMap().empty())
        propertyId = std::max(propertyId, GetPropertyMap().rbegin()->first);
    for (CBaseSimuObject* object : GetSimuObjectList())
        RaiseToObject(object, objectId, propertyId);
    SetLastObjectID(objectId);
    SetLastPropertyID(propertyId);
}

void CMarvoltSimuEngine::RebuildStreamLineLink()
{
    // Built once for all lines, after the devices are loaded.
    const DeviceIndex devices = IndexDevicesByID();
    for (const auto& line : m_lines) {
        DWORD fromDeviceId = 0;
        DWORD toDeviceId = 0;
        DWORD fromPointId = 0;
        DWORD toPointId = 0;
        line->GetLinkID(fromDeviceId, toDeviceId, fromPointId, toPointId);
        CSimuConnPoint* from = devices.FindConnPoint(fromDeviceId, fromPointId);
        CSimuConnPoint* to = devices.FindConnPoint(toDeviceId, toPointId);
        if (from)
            from->SetLinkStreamLine(line.get());
        if (to)
            to->SetLinkStreamLine(line.get());
        // The line's ends are set even when a point was not found, which leaves that end null;
        // only points that exist are linked back.
        line->SetFromConnPoint(from);
        line->SetToConnPoint(to);
    }
}
