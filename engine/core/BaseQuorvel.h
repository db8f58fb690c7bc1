#pragma once

// The simulation engine's base: the project's data center and the owner of
// the whole model. It keeps every simulation object in registration lists,
// issues object and property IDs, maps property IDs to properties (so every
// module finds a model value by ID), creates objects by type id, removes the
// objects that the diagram no longer shows, applies the trainer's faults and
// opens the pick dialogs through which modules bind to model values.
//
// Ownership: an object handed to the engine (AddSimuStream, AddSimuDevice,
// AddSimuIndicator, AddSimuSwitch, or made by a factory that lists it)
// belongs to the engine from then on. The remove operations only take it off
// the lists (the diagram may add it again, for instance on undo); it is
// deleted by DoModelVerify or with the engine. Nobody else deletes it.
// While an object is off the object list its properties (its children's and
// connection points' included) leave the property map, so every module bound
// to one of them finds nothing, as it will once the object is deleted; adding
// the object again registers them again.

#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuObjectType.h"
#include "engine/core/SimuEngineDialogs.h"
#include "platform/afx/AfxTypes.h"
#include "processdata/ProcessHoldane.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CSimuConnDevice;
class CSimuConnPoint;
class CBaseSimuObject;
class CSimuEquationBank;
class CSimuMaterial;
class CSimuMaterialBank;
class CSimuProperty;
class CSimuStream;

class CBaseQuorvel : public CProcessHoldane {
    DECLARE_SERIAL(CBaseQuorvel)

public:
    using ObjectList = std::deque<CBaseSimuObject*>;
    using DeviceList = std::deque<CSimuConnDevice*>;
    using StreamList = std::deque<CSimuStream*>;
    using PropertyMap = std::map<DWORD, CSimuProperty*>;

    // The argument is not used (the concrete engine passes 0).
    explicit CBaseQuorvel(int unused = 0);
    ~CBaseQuorvel() override;
    CBaseQuorvel(const CBaseQuorvel&) = delete;
    CBaseQuorvel& operator=(const CBaseQuorvel&) = delete;

    // The registered property with that ID, or null. The properties of an
    // object off the object list (kept for undo) are not registered.
    CProcessDataItem* GetProcessDataItemByID(DWORD id) override;
    // The data item pick dialog; null when cancelled or when no dialog is
    // installed.
    CProcessDataItem* DoSelectDataSourceItem() override;
    CProcessDataItem* DoSelectDataSinkItem() override;
    // Appends (never clears): operated items of every object, measured items
    // of indicators only; children and child properties walked in order.
    void GetProcessDataItems(std::vector<CProcessDataItem*>& measured,
                             std::vector<CProcessDataItem*>& operated) override;

    virtual DWORD GenerateNewObjectID();
    virtual DWORD GetnerateNewPropertyID();

    // Each factory takes a new object ID first, also when it then refuses the
    // type id. A device is not listed (its shape lists it with AddSimuDevice;
    // until then the caller owns it); a connection point belongs to the
    // device that asked; streams, indicators and switches are listed at once.
    virtual CSimuConnDevice* CreateSimuDeviceByTypeID(SIMUOBJECT_TYPE type);
    virtual CSimuStream* CreateSimuStreamByTypeID(SIMUOBJECT_TYPE type);
    virtual CSimuConnPoint* CreateSimuConnPointByTypeID(SIMUOBJECT_TYPE type);
    virtual CBaseSimuObject* CreateSimuIndicatorByTypeID(SIMUOBJECT_TYPE type);
    virtual CBaseSimuObject* CreateSimuSwitchByTypeID(SIMUOBJECT_TYPE type);

    virtual CBaseSimuObject* GetSimuObjectByID(DWORD id);
    // Null when n is not below the count.
    virtual CBaseSimuObject* GetSimuObjectByIndex(DWORD n);
    virtual CSimuConnDevice* GetSimuDeviceByID(DWORD id);
    virtual CBaseSimuObject* GetSimuIndicatorByID(DWORD id);
    virtual CBaseSimuObject* GetSimuSwitchByID(DWORD id);
    virtual CSimuProperty* GetPropertyByID(DWORD id);

    // Takes the object's properties out of the property map as well.
    virtual void RemoveSimuObject(DWORD id);
    virtual void RemoveSimuIndicator(CBaseSimuObject* indicator);
    virtual void RemoveProperty(DWORD id);
    virtual void RemoveDevice(DWORD id);
    virtual void RemoveStream(DWORD id);
    virtual void RemoveSimuSwitch(CBaseSimuObject* switchObject);
    // Deletes every object of the object list and empties all lists.
    virtual void ClearUpAllObject();
    virtual void AddSimuStream(CSimuStream* stream);
    virtual void AddSimuDevice(CSimuConnDevice* device);
    virtual void AddSimuIndicator(CBaseSimuObject* indicator);
    virtual void AddSimuSwitch(CBaseSimuObject* switchObject);

    // Keeps the objects whose IDs are given and deletes every other listed
    // object; an empty vector deletes the whole model.
    virtual void DoModelVerify(std::vector<DWORD> keptIds);
    virtual void ClearFaultState();
    // parentId -1 (0xFFFFFFFF): the top-level object with that ID. Otherwise
    // the child at position id of that parent; nothing when it has none.
    virtual void SetFaultByIDandIndex(DWORD id, DWORD parentId, int faultIndex);

    // Links every stream to the points it stored by ID (after loading); an
    // end whose device or point is gone stays unlinked.
    virtual void RebuildDeviceStreamLink();
    // The stream's ends := from, to; both points' stream := the stream.
    // False when any is null.
    virtual bool LinkDeviceWithStream(CSimuConnPoint* from, CSimuConnPoint* to, CSimuStream* stream);

    virtual bool DoInitialize();
    virtual void DoSimulationOnce(double dt);
    // The component bank editor.
    virtual void DoMaterialSetConfg();

    // The component bank and the built-in reactions, owned by the engine.
    CSimuMaterialBank* GetSimuMaterialBank() const { return m_materialBank.get(); }
    CSimuEquationBank* GetEquationBank() const { return m_equationBank.get(); }
    // The bank's component with that material ID, null when it has none.
    CSimuMaterial* GetSimuMaterial(UINT materialID) const;

    // map[its ID] := the property, replacing what was there.
    void RegisterProperty(CSimuProperty* property);
    // Erases the property's entry, unless the ID now names another property.
    void DeRegisterProperty(CSimuProperty* property);
    const PropertyMap& GetPropertyMap() const { return m_properties; }

    const ObjectList& GetSimuObjectList() const { return m_objects; }
    const DeviceList& GetSimuDeviceList() const { return m_devices; }
    const StreamList& GetSimuStreamList() const { return m_streams; }
    const ObjectList& GetIndicatorList() const { return m_indicators; }
    const ObjectList& GetManipulatorList() const { return m_manipulators; }
    const ObjectList& GetSwitchList() const { return m_switches; }
    std::size_t GetSimuObjectCount() const { return m_objects.size(); }
    std::size_t GetSimuDeviceCount() const { return m_devices.size(); }
    std::size_t GetSimuStreamCount() const { return m_streams.size(); }
    std::size_t GetSimuIndicatorCount() const { return m_indicators.size(); }

    // The last IDs issued (the engine's archive stores and restores them).
    DWORD GetLastObjectID() const { return m_lastObjectId; }
    void SetLastObjectID(DWORD id) { m_lastObjectId = id; }
    DWORD GetLastPropertyID() const { return m_lastPropertyId; }
    void SetLastPropertyID(DWORD id) { m_lastPropertyId = id; }

    // 0 until the first step after creation or a cold reset, then 1.
    int GetSimuStatus() const { return m_runStatus; }
    void SetSimuStatus(int status) { m_runStatus = status; }

    // The pick dialogs for an instrument's source (optionally compositions
    // only); null when cancelled or when no dialog is installed.
    CProcessDataItem* DoSelectSourceItemForInstrument();
    CProcessDataItem* DoSelectSourceItemForMaterialInstrument();
    // The device browser. On OK parentId receives the owner's ID (-1 for a
    // top-level object); on cancel it is untouched.
    CBaseSimuObject* DoSelectTag(LONG& parentId);

    // An object took another ID (set, or its record read): the ID index of
    // GetSimuObjectByID is built again from the list at its next use.
    void OnObjectRenumbered() { m_objectIndexStale = true; }

protected:
    // Appends to the object list (no duplicate test), takes ownership and
    // registers the object's properties.
    virtual void AddSimuObject(CBaseSimuObject* object);
    // Appends to the manipulator list only (nothing else fills it).
    void AddManipulator(CBaseSimuObject* manipulator) { m_manipulators.push_back(manipulator); }

    // A new object of that type id and kind, not yet Created; takes a new
    // object ID whether or not the type id is accepted.
    std::unique_ptr<CBaseSimuObject> MakeSimuObject(int type, SimuObjectKind kind, int* deviceForm = nullptr);

    // The listed devices by ID (the first listed one where IDs repeat), for
    // relinking a loaded model in one pass.
    struct DeviceIndex {
        std::unordered_map<DWORD, CSimuConnDevice*> byId;
        // That point of that device, null when either is missing.
        CSimuConnPoint* FindConnPoint(DWORD deviceId, DWORD pointId) const;
    };
    DeviceIndex IndexDevicesByID() const;


private:
    CProcessDataItem* SelectDataItem(DataItemPickMode mode, bool compositionOnly);
    template <typename T>
    T* AddListed(std::deque<T*>& list, std::unique_ptr<CBaseSimuObject> object);
    template <typename T>
    void AddToList(std::deque<T*>& list, T* object);
    template <typename T>
    void RemoveFromList(std::deque<T*>& list, T* object);
    // Takes every listed object whose ID is not kept off the list.
    template <typename T>
    void KeepOnly(std::deque<T*>& list, const std::unordered_set<DWORD>& keptIds);
    bool IsIndicator(CBaseSimuObject* object) const;
    void DeleteObject(CBaseSimuObject* object);

    ObjectList m_objects;
    // The first listed object of each ID, for GetSimuObjectByID: kept as
    // objects are added, built again from the list after one was taken off
    // or renumbered.
    std::unordered_map<DWORD, CBaseSimuObject*> m_objectsById;
    bool m_objectIndexStale = true;
    DeviceList m_devices;
    StreamList m_streams;
    ObjectList m_indicators;
    ObjectList m_manipulators;
    PropertyMap m_properties;
    DWORD m_lastObjectId = 0;
    DWORD m_lastPropertyId = 0;
    ObjectList m_switches;
    int m_runStatus = 0;
    // Which object stands in which of the lists above (devices, streams,
    // indicators, switches): an object is listed once per list.
    struct ListedHash {
        std::size_t operator()(const std::pair<const void*, const void*>& entry) const
        {
            return std::hash<const void*>()(entry.first) ^ (std::hash<const void*>()(entry.second) << 1);
        }
    };
    std::unordered_set<std::pair<const void*, const void*>, ListedHash> m_listed;
    // Every object the engine was given, listed or not.
    std::unordered_map<CBaseSimuObject*, std::unique_ptr<CBaseSimuObject>> m_owned;
    std::unique_ptr<CSimuMaterialBank> m_materialBank;
    std::unique_ptr<CSimuEquationBank> m_equationBank;
};
