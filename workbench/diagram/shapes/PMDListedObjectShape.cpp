/*
 * Keeps a shape's link to its engine object: placing binds what CreateSimuObject makes, loading
 * goes by the stored record, and SetSimuObject turns null or an object of an unexpected class into
 * no binding.
 */
#include "workbench/diagram/shapes/PMDListedObjectShape.h"

#include "engine/core/BaseSimuObject.h"
#include "platform/afx/Archive.h"

CPMDListedObjectShape::~CPMDListedObjectShape() = default;

void CPMDListedObjectShape::InitSimuObject() { SetSimuObject(CreateSimuObject()); }

void CPMDListedObjectShape::Serialize(CArchive& ar)
{
    SerializeBoundRecord(ar);
    if (ar.IsLoading()) BindStoredObject();
}

void CPMDListedObjectShape::SetSimuObject(CBaseSimuObject* object)
{
    m_pObject = object != nullptr && IsExpectedObject(object) ? object : nullptr;
}

DWORD CPMDListedObjectShape::GetSimuObjectID() const { return m_pObject != nullptr ? m_pObject->GetID() : 0; }
