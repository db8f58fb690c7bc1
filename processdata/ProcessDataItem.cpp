/*
 * Gives the operations of a process value fixed defaults: getters return an empty string, a number
 * or a code, and setters discard their argument. A subclass overrides what it supports.
 */
#include "processdata/ProcessDataItem.h"

#include "platform/afx/Archive.h"
#include "processdata/ControlType.h"

IMPLEMENT_SERIAL(CProcessDataItem, CObject, VERSIONABLE_SCHEMA | 0)

void CProcessDataItem::Serialize(CArchive& ar)
{
    // Written as 0 and read back without being compared, yet it has to be consumed so that the
    // archive stands at the data that follows.
    std::int32_t version = 0;
    if (ar.IsStoring())
        ar << version;
    else
        ar >> version;
}

CString CProcessDataItem::GetValue() { return CString(); }
double CProcessDataItem::GetData() { return 0.0; }
double CProcessDataItem::GetCompositionData(int, int) { return 0.0; }
CString CProcessDataItem::GetCaption() { return CString(); }
void CProcessDataItem::SetCaption(CString) {}
void CProcessDataItem::SetUnityString(CString) {}
void CProcessDataItem::SetDescription(CString) {}
CString CProcessDataItem::GetUnitString() { return CString(); }
CString CProcessDataItem::GetDesciption() { return CString(); }
void CProcessDataItem::SetData(double) {}
// The value is dropped whatever the writer code; comparing the code with the control type is left
// to the overrides.
void CProcessDataItem::SetDataByType(double, int) {}
void CProcessDataItem::SetValue(CString) {}
DWORD CProcessDataItem::GetID() { return 0; }
void CProcessDataItem::SetID(DWORD) {}
void CProcessDataItem::SetDataItemType(int) {}
int CProcessDataItem::GetDataItemType() { return ITEM_MEASURED; }
// Together with the lower limit of 0.0 this makes the default range 0 to 100.
double CProcessDataItem::GetDataUpLimit() { return 100.0; }
double CProcessDataItem::GetDataLowLimit() { return 0.0; }
void CProcessDataItem::SetDataUpLimit(double) {}
void CProcessDataItem::SetDataLowLimit(double) {}
void CProcessDataItem::SetDataValueType(int) {}
int CProcessDataItem::GetDataValueType() { return VALUE_OTHER; }
int CProcessDataItem::GetControlType() { return CONTROL_INTERNAL; }
void CProcessDataItem::SetControlType(int) {}
