#pragma once

// The base of every object of the simulation model: devices, connection
// points, streams, stream lines, indicators, switches and components. It
// carries the object ID the engine issues, the caption, the object's
// properties (its parameters and states as data items), the child objects of
// composite devices, the enabled flag and the index of the fault a trainer
// has set on it.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"

#include <memory>
#include <vector>

class CArchive;
class CSimuProperty;

class CBaseSimuObject : public CObject {
    DECLARE_SERIAL(CBaseSimuObject)

public:
    explicit CBaseSimuObject(DWORD id);
    CBaseSimuObject(DWORD id, CString caption);
    ~CBaseSimuObject() override;
    CBaseSimuObject(const CBaseSimuObject&) = delete;
    CBaseSimuObject& operator=(const CBaseSimuObject&) = delete;

    // Version, ID, caption and enabled flag; every class of the model writes
    // this part first.
    void Serialize(CArchive& ar) override;

    virtual CString GetCaption();
    virtual bool DoInitialize();
    virtual void DoCalVolumeFlow(double dt);
    // Opens the object's settings dialog; the base has none.
    virtual void DoConfigure();
    // Called once after construction with a new ID: builds the class's
    // properties and enters them in the engine's property map.
    virtual void Create();
    virtual bool Enabled();
    virtual CString GetFaultDesByIndex(int index);
    virtual std::vector<CString> GetAllFaultDesList();
    // -1 clears the fault here and on every child.
    virtual void SetFaultIndex(int index);

    DWORD GetID() const { return m_id; }
    // The published engine's ID index is told (OnObjectRenumbered).
    void SetID(DWORD id);
    void SetCaption(CString caption) { m_caption = std::move(caption); }
    void SetEnable(bool enabled) { m_enabled = enabled; }
    // -1 while no fault is set.
    int GetFaultIndex() const { return m_faultIndex; }

    // Null when n is not below the count.
    CSimuProperty* GetPropertyByIndex(std::size_t n) const;
    std::vector<CSimuProperty*> GetPropertySet() const;
    std::size_t GetPropertyCount() const { return m_properties.size(); }

    // Children belong to the composite class that made them.
    bool hasChild() const { return !m_children.empty(); }
    const std::vector<CBaseSimuObject*>& GetChildSimuObjectSet() const { return m_children; }
    std::size_t GetChildCount() const { return m_children.size(); }
    void AddChildObject(CBaseSimuObject* child) { m_children.push_back(child); }

    // Enters every own property in the engine's property map (replacing what
    // was there); does nothing while no engine is published.
    void RegisterAllProperties();

protected:
    CBaseSimuObject() = default;

    // The members the tag and validity properties are bound to.
    CString* CaptionMember() { return &m_caption; }
    bool* EnabledMember() { return &m_enabled; }

    // Builds the class's properties, each with a new property ID and its bind
    // index; the base has none.
    virtual void CreateDefaultProperty();

    // Appends the property and makes this object its owner.
    CSimuProperty* AddProperty(std::unique_ptr<CSimuProperty> property);
    // The same, giving the property its unit text and read-only flag first.
    CSimuProperty* AddProperty(std::unique_ptr<CSimuProperty> property, const char* unit, bool readOnly);
    // The first property with that bind index, null when none.
    CSimuProperty* GetBindDataProperty(UINT bindIndex) const;

    // The property list at the end of a class's record.
    void SaveAllProperties(CArchive& ar);
    // Builds the class's properties afresh and gives each the stored
    // description (ID, texts, limits, types) of the stored property with the
    // same bind index; the values stay bound to this object's members.
    void LoadPropertiesAndBindToData(CArchive& ar);

private:
    DWORD m_id = 0;
    CString m_caption;
    std::vector<std::unique_ptr<CSimuProperty>> m_properties;
    std::vector<CBaseSimuObject*> m_children;
    bool m_enabled = true;
    int m_faultIndex = -1;
};
