#pragma once

// CBaseComponent: the binding of a DCS shape (switch, switch indicator,
// valve operation) to one process data item: the item's caption, the
// shape's DCS tag, the item's ID and the last value. It reads the value
// through the DCS module's data center and writes an operator's value back
// as the simulated DCS (writer code 6), so an item another module writes
// keeps its value and the component shows that.

#include "dcs/DCSBoundShape.h"
#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"

class CArchive;
class CProcessDataItem;

// The item a DCS shape is bound to: null without a data center, for an ID
// it does not hold, or once the item's device left the model.
CProcessDataItem* FindBoundItem(DWORD id);

class CBaseComponent : public CDCSBoundShape {
public:
    CBaseComponent() = default;
    virtual ~CBaseComponent() = default;

    // Version 0 (ignored on reading), caption, tag, item ID, value. A shape
    // that stores its kit part as well calls this for the mix-in's fields.
    virtual void Serialize(CArchive& ar);
    // What an unbound shape shows: a bound item that goes (its device
    // deleted) leaves no value of it behind.
    static constexpr double kUnboundValue = 0.0;

    // m_dValue from the bound item; kUnboundValue without data center or
    // item.
    virtual void ReadValue();
    // m_dValue to the bound item as the simulated DCS, then m_dValue is what
    // the item really holds; nothing without data center or item.
    virtual void WriteValue();

    // The caption of the bound item ("目标对象").
    CString m_strCaption;
    // The shape's DCS tag ("DCS位号").
    CString m_strTag;
    DWORD m_dwDataItemID = 0;
    double m_dValue = 0.0;

protected:
    CBaseComponent(const CBaseComponent&) = default;
    CBaseComponent& operator=(const CBaseComponent&) = default;

    // No item, its caption and value gone; the tag stays.
    void Unbind() override;
};
