/*
 * Holds one process value with its identity, limits and type codes behind the CProcessDataItem
 * interface. There are two ways to write the value: SetData stores it unconditionally, while
 * SetDataByType stores it only if the writer's code equals the control type. Neither compares the
 * value with the limits.
 */
#pragma once

// A data item of the plain array data center: it simply stores its value and
// attributes.

#include "processdata/ProcessDataItem.h"

class CProcessArrayDataItem : public CProcessDataItem {
    DECLARE_SERIAL(CProcessArrayDataItem)

public:
    // Loading creates an item with the defaults below and then lets Serialize fill it.
    CProcessArrayDataItem() = default;

    // The smallest record an item can take in an archive.
    static constexpr std::uint64_t kMinRecordSize = 46;

    void Serialize(CArchive& ar) override;

    CString GetValue() override;
    double GetData() override { return m_value; }
    CString GetCaption() override { return m_caption; }
    void SetCaption(CString caption) override { m_caption = caption; }
    void SetUnityString(CString unit) override { m_unit = unit; }
    void SetDescription(CString description) override { m_description = description; }
    CString GetUnitString() override { return m_unit; }
    CString GetDesciption() override { return m_description; }
    void SetData(double value) override { m_value = value; }
    void SetDataByType(double value, int writerCode) override;
    DWORD GetID() override { return m_id; }
    void SetID(DWORD id) override { m_id = id; }
    void SetDataItemType(int itemType) override { m_itemType = itemType; }
    int GetDataItemType() override { return m_itemType; }
    double GetDataUpLimit() override { return m_upLimit; }
    double GetDataLowLimit() override { return m_lowLimit; }
    void SetDataUpLimit(double limit) override { m_upLimit = limit; }
    void SetDataLowLimit(double limit) override { m_lowLimit = limit; }
    void SetDataValueType(int valueType) override { m_valueType = valueType; }
    int GetDataValueType() override { return m_valueType; }
    int GetControlType() override { return m_controlType; }
    void SetControlType(int controlType) override { m_controlType = controlType; }

    virtual bool hasChildProperty() { return false; }
    bool isReadOnly() const { return false; }

private:
    DWORD m_id = 0;
    CString m_caption;
    // Description, unit and value type are not in the record Serialize writes.
    CString m_description;
    bool m_stored = false; // kept for the file; nothing reads it
    double m_value = 0.0;
    CString m_unit;
    // The same number as VALUE_OTHER, until SetDataValueType is called.
    int m_valueType = 4;
    double m_upLimit = 100.0;
    double m_lowLimit = 0.0;
    // Equals CONTROL_INTERNAL, so a new item takes typed writes from that writer alone.
    int m_controlType = 1;
    // Equals ITEM_MEASURED.
    int m_itemType = 1;
};
