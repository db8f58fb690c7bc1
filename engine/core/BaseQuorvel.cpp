/*
 * Holds the simulation's objects and finds them and their properties by ID. AddToList and
 * AddSimuObject put an object on its typed list, on m_objects, in the property map and into
 * m_owned, whose pointer deletes it. Taking an object off the lists leaves it in m_owned, so it
 * can be added again; DeleteObject ends its life and must come after the removal.
 * GetSimuObjectByID uses an index that is rebuilt on demand once m_objectIndexStale is set. When
 * streams and devices are listed, RebuildDeviceStreamLink turns the streams' stored IDs into
 * pointers.
 */
#include "engine/core/BaseQuorvel.h"

#include "engine/core/BaseSimuObject.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStream.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "processdata/ControlType.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

IMPLEMENT_SERIAL(CBaseQuorvel, CProcessHoldane, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr DWORD kNoParent = 0xFFFFFFFFu;

// The first listed object with that ID, null when none.
template <typename T>
T* FindByID(const std::deque<T*>& list, DWORD id)
{
    const auto it = std::find_if(list.begin(), list.end(), [id](T* o) { return o->GetID() == id; });
    return it == list.end() ? nullptr : *it;
}

// Erases the first listed object with that ID and answers it, null when none.
template <typename T>
T* EraseFirstByID(std::deque<T*>& list, DWORD id)
{
    const auto it = std::find_if(list.begin(), list.end(), [id](T* o) { return o->GetID() == id; });
    if (it == list.end())
        return nullptr;
    T* erased = *it;
    list.erase(it);
    return erased;
}

// A property's data items: itself, or in its place its children, walked the
// same way.
void CollectItems(CSimuProperty* property, bool offerMeasured, std::vector<CProcessDataItem*>& measured,
                  std::vector<CProcessDataItem*>& operated)
{
    // A property with children only stands for the group: its own item type is not looked at.
    // Operated leaves are taken either way, measured ones only with offerMeasured.
    if (property->hasChildProperty()) {
        for (CSimuProperty* child : property->GetChildPropertySet())
            CollectItems(child, offerMeasured, measured, operated);
        return;
    }
    const int itemType = property->GetDataItemType();
    if (itemType == ITEM_OPERATED)
        operated.push_back(property);
    else if (itemType == ITEM_MEASURED && offerMeasured)
        measured.push_back(property);
}

void CollectObjectItems(CBaseSimuObject* object, bool offerMeasured, std::unordered_set<CBaseSimuObject*>& walked,
                        std::vector<CProcessDataItem*>& measured, std::vector<CProcessDataItem*>& operated)
{
    // The set is shared by the whole collection, so an object that is both listed and another's
    // child gives its items once. The first visit settles offerMeasured for it.
    if (!walked.insert(object).second)
        return;
    for (CSimuProperty* property : object->GetPropertySet())
        CollectItems(property, offerMeasured, measured, operated);
    for (CBaseSimuObject* child : object->GetChildSimuObjectSet())
        CollectObjectItems(child, offerMeasured, walked, measured, operated);
}

// Every property of the object: its own with their child properties, those
// of its children and, on a device, those of its connection points.
void VisitObjectProperties(CBaseSimuObject* object, const std::function<void(CSimuProperty*)>& visit)
{
    // Calling itself needs the named std::function type. Unlike CollectItems it visits a parent
    // property as well as its children, so both get an entry in the ID map.
    const std::function<void(CSimuProperty*)> visitWithChildren = [&](CSimuProperty* property) {
        visit(property);
        if (property->hasChildProperty()) {
            for (CSimuProperty* child : property->GetChildPropertySet())
                visitWithChildren(child);
        }
    };
    for (CSimuProperty* property : object->GetPropertySet())
        visitWithChildren(property);
    for (CBaseSimuObject* child : object->GetChildSimuObjectSet())
        VisitObjectProperties(child, visit);
    if (auto* device = dynamic_cast<CSimuConnDevice*>(object)) {
        for (CSimuConnPoint* point : device->GetConnPointList())
            VisitObjectProperties(point, visit);
    }
}

} // namespace

CBaseQuorvel::CBaseQuorvel(int)
    : m_materialBank(std::make_unique<CSimuMaterialBank>()), m_equationBank(std::make_unique<CSimuEquationBank>())
{
}

CBaseQuorvel::~CBaseQuorvel()
{
    // Objects go before the banks, so a destructor that still reaches a bank finds it. Clearing
    // m_owned afterwards deletes the objects that were off the model but still owned, such as one
    // kept for undo.
    ClearUpAllObject();
    m_owned.clear();
    m_materialBank.reset();
    m_equationBank.reset();
    if (GetSimuEngine() == this)
        SetSimuEngine(nullptr);
}

void CBaseQuorvel::DoMaterialSetConfg()
{
    m_materialBank->DoConfigure();
}

CSimuMaterial* CBaseQuorvel::GetSimuMaterial(UINT materialID) const
{
    return m_materialBank->GetMaterialByID(materialID);
}

CProcessDataItem* CBaseQuorvel::GetProcessDataItemByID(DWORD id)
{
    return GetPropertyByID(id);
}

CProcessDataItem* CBaseQuorvel::DoSelectDataSourceItem()
{
    return SelectDataItem(DataItemPickMode::AnyItem, false);
}

CProcessDataItem* CBaseQuorvel::DoSelectDataSinkItem()
{
    return SelectDataItem(DataItemPickMode::AnyItem, false);
}

CProcessDataItem* CBaseQuorvel::DoSelectSourceItemForInstrument()
{
    return SelectDataItem(DataItemPickMode::InstrumentSource, false);
}

CProcessDataItem* CBaseQuorvel::DoSelectSourceItemForMaterialInstrument()
{
    return SelectDataItem(DataItemPickMode::InstrumentSource, true);
}

CProcessDataItem* CBaseQuorvel::SelectDataItem(DataItemPickMode mode, bool compositionOnly)
{
    CSimuEngineDialogs* dialogs = CSimuEngineDialogs::Installed();
    if (!dialogs)
        return nullptr;
    const std::optional<DWORD> chosen =
        dialogs->SelectDataItem(mode, compositionOnly, std::vector<CBaseSimuObject*>(m_objects.begin(), m_objects.end()));
    return chosen ? GetProcessDataItemByID(*chosen) : nullptr;
}

CBaseSimuObject* CBaseQuorvel::DoSelectTag(LONG& parentId)
{
    CSimuEngineDialogs* dialogs = CSimuEngineDialogs::Installed();
    if (!dialogs)
        return nullptr;
    const std::optional<SimuTagChoice> choice =
        dialogs->BrowseTag(std::vector<CBaseSimuObject*>(m_objects.begin(), m_objects.end()));
    if (!choice)
        return nullptr;
    // Written as soon as a choice exists, even if the result is null afterwards. With no dialogs
    // or no choice the caller's value stays.
    parentId = choice->parentId;
    if (choice->chosen == -1)
        return nullptr;
    // With parentId -1, chosen is an object ID; otherwise it is a position among the parent's
    // children. Parent 12 and chosen 2 give the third child of object 12.
    if (choice->parentId == -1)
        return GetSimuObjectByID(static_cast<DWORD>(choice->chosen));
    CBaseSimuObject* parent = GetSimuObjectByID(static_cast<DWORD>(choice->parentId));
    if (!parent || choice->chosen < 0 || static_cast<std::size_t>(choice->chosen) >= parent->GetChildCount())
        return nullptr;
    return parent->GetChildSimuObjectSet()[static_cast<std::size_t>(choice->chosen)];
}

void CBaseQuorvel::GetProcessDataItems(std::vector<CProcessDataItem*>& measured,
                                       std::vector<CProcessDataItem*>& operated)
{
    std::unordered_set<CBaseSimuObject*> walked;
    for (CBaseSimuObject* object : m_objects)
        CollectObjectItems(object, IsIndicator(object), walked, measured, operated);
}

bool CBaseQuorvel::IsIndicator(CBaseSimuObject* object) const
{
    // m_listed holds pairs of list address and object, so one set answers membership for several
    // lists without a scan. A change to a typed list must be matched there.
    return m_listed.contains({&m_indicators, object});
}

DWORD CBaseQuorvel::GenerateNewObjectID()
{
    return ++m_lastObjectId;
}

DWORD CBaseQuorvel::GetnerateNewPropertyID()
{
    return ++m_lastPropertyId;
}

std::unique_ptr<CBaseSimuObject> CBaseQuorvel::MakeSimuObject(int type, SimuObjectKind kind, int* deviceForm)
{
    // The ID is drawn before the type is checked, so a refused type uses one up: with
    // m_lastObjectId at 7, an unknown type takes 8 and the next object gets 9.
    const DWORD id = GenerateNewObjectID();
    const SimuObjectTypeEntry* entry = CSimuObjectFactory::Find(type);
    // The callers cast the result to the class of the kind they asked for without a check, so a
    // type of another kind must be refused here.
    if (!entry || entry->kind != kind)
        return nullptr;
    if (deviceForm)
        *deviceForm = entry->deviceForm;
    return entry->create(id);
}

template <typename T>
T* CBaseQuorvel::AddListed(std::deque<T*>& list, std::unique_ptr<CBaseSimuObject> object)
{
    if (!object)
        return nullptr;
    // Create comes before the listing because AddSimuObject registers the properties the object
    // has at that moment. The released pointer is then owned by m_owned.
    object->Create();
    T* created = static_cast<T*>(object.release());
    AddToList(list, created);
    return created;
}

CSimuConnDevice* CBaseQuorvel::CreateSimuDeviceByTypeID(SIMUOBJECT_TYPE type)
{
    int deviceForm = -1;
    std::unique_ptr<CBaseSimuObject> object = MakeSimuObject(type, SimuObjectKind::Device, &deviceForm);
    if (!object)
        return nullptr;
    // Unlike a stream, the device is not listed here: the caller holds it until AddSimuDevice puts
    // it in the model. A form from the factory entry is set before Create; a negative one is
    // skipped.
    auto* device = static_cast<CSimuConnDevice*>(object.release());
    if (deviceForm >= 0)
        device->SetDeviceForm(deviceForm);
    device->Create();
    return device;
}

CSimuStream* CBaseQuorvel::CreateSimuStreamByTypeID(SIMUOBJECT_TYPE type)
{
    return AddListed(m_streams, MakeSimuObject(type, SimuObjectKind::Stream));
}

CSimuConnPoint* CBaseQuorvel::CreateSimuConnPointByTypeID(SIMUOBJECT_TYPE type)
{
    std::unique_ptr<CBaseSimuObject> object = MakeSimuObject(type, SimuObjectKind::ConnPoint);
    if (!object)
        return nullptr;
    object->Create();
    return static_cast<CSimuConnPoint*>(object.release());
}

CBaseSimuObject* CBaseQuorvel::CreateSimuIndicatorByTypeID(SIMUOBJECT_TYPE type)
{
    return AddListed(m_indicators, MakeSimuObject(type, SimuObjectKind::Indicator));
}

CBaseSimuObject* CBaseQuorvel::CreateSimuSwitchByTypeID(SIMUOBJECT_TYPE type)
{
    return AddListed(m_switches, MakeSimuObject(type, SimuObjectKind::Switch));
}

CBaseSimuObject* CBaseQuorvel::GetSimuObjectByID(DWORD id)
{
    if (m_objectIndexStale) {
        m_objectsById.clear();
        // Of two objects with the same ID, emplace keeps the first, the one a scan of m_objects
        // would find, so index and list agree.
        for (CBaseSimuObject* object : m_objects)
            m_objectsById.emplace(object->GetID(), object);
        m_objectIndexStale = false;
    }
    const auto it = m_objectsById.find(id);
    if (it != m_objectsById.end() && it->second->GetID() == id)
        return it->second;
    // Not indexed so (an object renumbered where nobody said so): the list
    // answers, and the index is built again when it knew better.
    CBaseSimuObject* listed = FindByID(m_objects, id);
    // Take an object indexed under 5 and renumbered 9. Asking for 9 misses the index but the scan
    // finds it; asking for 5 meets an entry that no longer fits. Either marks the index stale for
    // the next call to rebuild. An ID that neither knows leaves the index alone.
    if (listed != nullptr || it != m_objectsById.end())
        m_objectIndexStale = true;
    return listed;
}

CBaseSimuObject* CBaseQuorvel::GetSimuObjectByIndex(DWORD n)
{
    return n < m_objects.size() ? m_objects[n] : nullptr;
}

CSimuConnDevice* CBaseQuorvel::GetSimuDeviceByID(DWORD id)
{
    return FindByID(m_devices, id);
}

CBaseQuorvel::DeviceIndex CBaseQuorvel::IndexDevicesByID() const
{
    // A snapshot for bulk lookups: it does not follow later adds, removals or renumbering, so it
    // must not be kept across them.
    DeviceIndex index;
    for (CSimuConnDevice* device : m_devices)
        index.byId.emplace(device->GetID(), device);
    return index;
}

CSimuConnPoint* CBaseQuorvel::DeviceIndex::FindConnPoint(DWORD deviceId, DWORD pointId) const
{
    const auto it = byId.find(deviceId);
    return it == byId.end() ? nullptr : it->second->GetConnPointByID(pointId);
}

CBaseSimuObject* CBaseQuorvel::GetSimuIndicatorByID(DWORD id)
{
    return FindByID(m_indicators, id);
}

CBaseSimuObject* CBaseQuorvel::GetSimuSwitchByID(DWORD id)
{
    return FindByID(m_switches, id);
}

CSimuProperty* CBaseQuorvel::GetPropertyByID(DWORD id)
{
    const auto it = m_properties.find(id);
    return it == m_properties.end() ? nullptr : it->second;
}

void CBaseQuorvel::RemoveSimuObject(DWORD id)
{
    // Off the model, its items are found no more: a user bound to one shows
    // what it shows once the object is deleted.
    if (CBaseSimuObject* removed = EraseFirstByID(m_objects, id)) {
        // The object stays in m_owned, and a device or stream stays on its typed list until
        // RemoveDevice or RemoveStream.
        m_objectIndexStale = true;
        VisitObjectProperties(removed, [this](CSimuProperty* property) { DeRegisterProperty(property); });
    }
}

void CBaseQuorvel::RemoveDevice(DWORD id)
{
    // An unknown ID yields a null pointer, whose pair is not in m_listed, so nothing is erased.
    // The device stays in m_objects until RemoveSimuObject.
    m_listed.erase({&m_devices, EraseFirstByID(m_devices, id)});
}

void CBaseQuorvel::RemoveStream(DWORD id)
{
    m_listed.erase({&m_streams, EraseFirstByID(m_streams, id)});
}

template <typename T>
void CBaseQuorvel::RemoveFromList(std::deque<T*>& list, T* object)
{
    const auto it = std::find(list.begin(), list.end(), object);
    if (it == list.end())
        return;
    RemoveSimuObject(object->GetID());
    list.erase(it);
    m_listed.erase({&list, object});
}

void CBaseQuorvel::RemoveSimuIndicator(CBaseSimuObject* indicator)
{
    RemoveFromList(m_indicators, indicator);
}

void CBaseQuorvel::RemoveSimuSwitch(CBaseSimuObject* switchObject)
{
    RemoveFromList(m_switches, switchObject);
}

void CBaseQuorvel::RemoveProperty(DWORD id)
{
    m_properties.erase(id);
}

void CBaseQuorvel::DeleteObject(CBaseSimuObject* object)
{
    // Erasing the owning entry destroys the object but leaves the lists untouched, so it must be
    // off them first.
    m_owned.erase(object);
}

void CBaseQuorvel::ClearUpAllObject()
{
    ObjectList doomed;
    // The lists are emptied before the first delete, so a destructor that calls back finds no
    // half-deleted objects in them. Objects off the model but still in m_owned survive this call.
    doomed.swap(m_objects);
    m_objectIndexStale = true;
    m_devices.clear();
    m_streams.clear();
    m_indicators.clear();
    m_manipulators.clear();
    m_switches.clear();
    m_listed.clear();
    for (CBaseSimuObject* object : doomed)
        DeleteObject(object);
}

template <typename T>
void CBaseQuorvel::AddToList(std::deque<T*>& list, T* object)
{
    // The insert doubles as the duplicate check: a second add to the same list changes nothing.
    // Removal erases the pair, which lets an undone delete add the object again.
    if (!m_listed.insert({&list, object}).second)
        return;
    list.push_back(object);
    AddSimuObject(object);
}

void CBaseQuorvel::AddSimuStream(CSimuStream* stream)
{
    AddToList(m_streams, stream);
}

void CBaseQuorvel::AddSimuDevice(CSimuConnDevice* device)
{
    AddToList(m_devices, device);
}

void CBaseQuorvel::AddSimuIndicator(CBaseSimuObject* indicator)
{
    AddToList(m_indicators, indicator);
}

void CBaseQuorvel::AddSimuSwitch(CBaseSimuObject* switchObject)
{
    AddToList(m_switches, switchObject);
}

void CBaseQuorvel::AddSimuObject(CBaseSimuObject* object)
{
    m_objects.push_back(object);
    if (!m_objectIndexStale)
        m_objectsById.emplace(object->GetID(), object);
    // Back in the model (undo of a delete), its items are found again.
    VisitObjectProperties(object, [this](CSimuProperty* property) { RegisterProperty(property); });
    // An object coming back after RemoveSimuObject is already owned. Without the check, emplace
    // would be handed a second unique_ptr for it, and the end of that pointer would delete the
    // object in use.
    if (!m_owned.contains(object))
        m_owned.emplace(object, std::unique_ptr<CBaseSimuObject>(object));
}

template <typename T>
void CBaseQuorvel::KeepOnly(std::deque<T*>& list, const std::unordered_set<DWORD>& keptIds)
{
    std::erase_if(list, [&](T* object) {
        if (keptIds.contains(object->GetID()))
            return false;
        // A pair left behind would outlive the object, and a new one allocated at the same address
        // would pass for a duplicate in AddToList.
        m_listed.erase({&list, object});
        return true;
    });
}

void CBaseQuorvel::DoModelVerify(std::vector<DWORD> keptIdList)
{
    const std::unordered_set<DWORD> keptIds(keptIdList.begin(), keptIdList.end());
    KeepOnly(m_devices, keptIds);
    KeepOnly(m_indicators, keptIds);
    KeepOnly(m_streams, keptIds);
    KeepOnly(m_switches, keptIds);
    // Deletion comes last because the filters still call GetID. With objects 3, 5 and 8 and kept
    // IDs 3 and 8, object 5 leaves the lists first and is deleted after. Manipulators are filtered
    // by pointer.
    std::unordered_set<CBaseSimuObject*> doomed;
    for (CBaseSimuObject* object : m_objects) {
        if (!keptIds.contains(object->GetID()))
            doomed.insert(object);
    }
    std::erase_if(m_objects, [&](CBaseSimuObject* object) { return doomed.contains(object); });
    m_objectIndexStale = true;
    std::erase_if(m_manipulators, [&](CBaseSimuObject* object) { return doomed.contains(object); });
    for (CBaseSimuObject* object : doomed)
        DeleteObject(object);
}

void CBaseQuorvel::ClearFaultState()
{
    for (CBaseSimuObject* object : m_objects)
        object->SetFaultIndex(-1);
}

void CBaseQuorvel::SetFaultByIDandIndex(DWORD id, DWORD parentId, int faultIndex)
{
    CBaseSimuObject* target = nullptr;
    // Without a parent, id is an object ID; with one, it is a zero-based child position, so id 2
    // under parent 12 means its third child. A missing object or a position past the last child
    // changes nothing.
    if (parentId == kNoParent) {
        target = GetSimuObjectByID(id);
    } else if (CBaseSimuObject* parent = GetSimuObjectByID(parentId); parent && id < parent->GetChildCount()) {
        target = parent->GetChildSimuObjectSet()[id];
    }
    if (target)
        target->SetFaultIndex(faultIndex);
}

bool CBaseQuorvel::DoInitialize()
{
    return true;
}

void CBaseQuorvel::DoSimulationOnce(double) {}

// Devices and streams must be listed before this runs. The device index is built once, since
// looking up both ends of each stream by GetSimuDeviceByID would scan the list every time.
void CBaseQuorvel::RebuildDeviceStreamLink()
{
    // One end: the point the stream stored, on the device it stored, or
    // null; a device ID of 0 leaves the end as it is.
    const DeviceIndex devices = IndexDevicesByID();
    const auto relink = [&devices](CSimuStream* stream, DWORD deviceId, DWORD pointId, auto setEnd) {
        if (deviceId == 0)
            return;
        CSimuConnPoint* point = devices.FindConnPoint(deviceId, pointId);
        if (point)
            point->SetLinkStream(stream);
        // Runs for a null point too, so a pointer from an earlier link does not stay when its
        // device or point is gone.
        setEnd(point);
    };
    for (CSimuStream* stream : m_streams) {
        DWORD fromDevice = 0;
        DWORD toDevice = 0;
        DWORD fromPoint = 0;
        DWORD toPoint = 0;
        stream->GetLinkID(fromDevice, toDevice, fromPoint, toPoint);
        relink(stream, fromDevice, fromPoint, [stream](CSimuConnPoint* p) { stream->SetFromConnPoint(p); });
        relink(stream, toDevice, toPoint, [stream](CSimuConnPoint* p) { stream->SetToConnPoint(p); });
    }
}

bool CBaseQuorvel::LinkDeviceWithStream(CSimuConnPoint* from, CSimuConnPoint* to, CSimuStream* stream)
{
    // Checked before anything is set, so a refusal leaves no half-made link. Stream and points
    // must name each other, hence the four calls.
    if (!from || !to || !stream)
        return false;
    stream->SetFromConnPoint(from);
    stream->SetToConnPoint(to);
    from->SetLinkStream(stream);
    to->SetLinkStream(stream);
    return true;
}

void CBaseQuorvel::RegisterProperty(CSimuProperty* property)
{
    m_properties.insert_or_assign(property->GetID(), property);
}

void CBaseQuorvel::DeRegisterProperty(CSimuProperty* property)
{
    // Only the property holding the entry may remove it: if another was registered under the same
    // ID since, it must stay findable.
    const auto it = m_properties.find(property->GetID());
    if (it != m_properties.end() && it->second == property)
        m_properties.erase(it);
}
