#pragma once

// One process value (a tag). The interface holds no data: every operation has
// a fixed default, and concrete items (array items, engine properties)
// override them. Every module reads a value with GetData and writes it with
// SetDataByType, naming itself as the writer.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"

class CProcessDataItem : public CObject {
    DECLARE_SERIAL(CProcessDataItem)

public:
    CProcessDataItem() = default;

    void Serialize(CArchive& ar) override;

    // The order of these operations is part of the interface between the
    // libraries; new operations go after SetControlType.
    virtual CString GetValue();
    virtual double GetData();
    virtual double GetCompositionData(int componentId, int phase);
    virtual CString GetCaption();
    virtual void SetCaption(CString caption);
    virtual void SetUnityString(CString unit);
    virtual void SetDescription(CString description);
    virtual CString GetUnitString();
    virtual CString GetDesciption();
    // Stores the value unconditionally (cold reset).
    virtual void SetData(double value);
    // Stores the value only when writerCode equals the control type.
    virtual void SetDataByType(double value, int writerCode);
    virtual void SetValue(CString text);
    virtual DWORD GetID();
    virtual void SetID(DWORD id);
    virtual void SetDataItemType(int itemType);
    virtual int GetDataItemType();
    virtual double GetDataUpLimit();
    virtual double GetDataLowLimit();
    virtual void SetDataUpLimit(double limit);
    virtual void SetDataLowLimit(double limit);
    virtual void SetDataValueType(int valueType);
    virtual int GetDataValueType();
    virtual int GetControlType();
    virtual void SetControlType(int controlType);
};
