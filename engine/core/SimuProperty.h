#pragma once

// A model parameter or state that is also a process data item. A property
// holds no value of its own: its subclasses are bound to a member of the
// owner object and read and write it through the data-item operations. The
// engine finds every property by its engine-wide ID; the bind index
// identifies it within its owner, which is how stored properties find their
// place again when a project is loaded.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "processdata/ProcessDataItem.h"

#include <cstddef>
#include <vector>

class CArchive;
class CBaseSimuObject;

class CSimuProperty : public CProcessDataItem {
    DECLARE_SERIAL(CSimuProperty)

public:
    // The fewest bytes one stored property takes (its fields and trailer).
    static constexpr std::size_t kMinRecordSize = 41;

    CSimuProperty() = default;
    CSimuProperty(DWORD id, UINT bindIndex, CString name);
    // Leaves the engine's property map, so its ID never leads to a deleted
    // property.
    ~CSimuProperty() override;
    CSimuProperty(const CSimuProperty&) = delete;
    CSimuProperty& operator=(const CSimuProperty&) = delete;

    void Serialize(CArchive& ar) override;

    // "owner caption-name", or the bare name without owner; a measure point
    // "its set's caption-name" ("精馏塔-液位-01section Bottom").
    CString GetCaption() override;
    CString GetUnitString() override;
    // Stores through SetData only when the writer code is the control type.
    void SetDataByType(double value, int writerCode) override;
    DWORD GetID() override { return m_id; }
    // A registered property stays registered under its new ID.
    void SetID(DWORD id) override;
    void SetDataItemType(int itemType) override { m_itemType = itemType; }
    int GetDataItemType() override { return m_itemType; }
    double GetDataUpLimit() override { return m_upLimit; }
    double GetDataLowLimit() override { return m_lowLimit; }
    void SetDataUpLimit(double limit) override { m_upLimit = limit; }
    void SetDataLowLimit(double limit) override { m_lowLimit = limit; }
    int GetControlType() override { return m_controlType; }
    void SetControlType(int controlType) override { m_controlType = controlType; }

    virtual bool hasChildProperty();
    // The child properties in order; empty for classes without children.
    virtual std::vector<CSimuProperty*> GetChildPropertySet();

    // The data that follows a composition or set property in its owner's
    // record (its children); nothing for the other classes.
    virtual void SaveExtraData(CArchive& ar);
    virtual void LoadExtraData(CArchive& ar);

    // Takes a stored property's description: read-only flag, ID, name, unit,
    // limits, item and control type. The value binding stays.
    void TakeDescriptionFrom(const CSimuProperty& stored);

    const CString& GetName() const { return m_name; }
    void SetName(CString name) { m_name = std::move(name); }
    const CString& GetUnit() const { return m_unit; }
    void SetUnitString(CString unit) { m_unit = std::move(unit); }
    UINT GetBindDataID() const { return m_bindIndex; }
    CBaseSimuObject* GetOwner() const { return m_owner; }
    void SetOwner(CBaseSimuObject* owner) { m_owner = owner; }
    // The set a measure point belongs to (its temperature, pressure or level
    // set), which names it; not owned.
    void SetParentSet(CSimuProperty* set) { m_parentSet = set; }
    bool isReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

protected:
    // The int each subclass writes after the common fields (read and ignored).
    static void SerializeTrailer(CArchive& ar);

private:
    DWORD m_id = 0;
    UINT m_bindIndex = 0;
    CString m_name;
    CString m_unit;
    bool m_readOnly = false;
    CBaseSimuObject* m_owner = nullptr;
    CSimuProperty* m_parentSet = nullptr;
    double m_upLimit = 100.0;
    double m_lowLimit = 0.0;
    int m_controlType = 1;
    int m_itemType = 1;
};
