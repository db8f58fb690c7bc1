/*
 * Links a diagram shape to its engine object by ID: storing refreshes the kept ID from the bound
 * object, while loading just reads it back. The object is looked up separately, so a derived class
 * reads its whole record first and then calls BindStoredObject.
 */
#include "workbench/diagram/PMDBaseShape.h"

#include "engine/core/BaseSimuObject.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "platform/afx/Archive.h"
#include "workbench/diagram/PMDCurrentProject.h"
#include "workbench/diagram/PMDDataModel.h"

#include <cstdint>

CPMDBaseShape::~CPMDBaseShape()
{
    if (m_pBoundModel != nullptr)
        m_pBoundModel->RemoveBoundShape(this);
}

void CPMDBaseShape::Serialize(CArchive& ar)
{
    std::int32_t version = 0;
    if (ar.IsStoring()) {
        if (const CBaseSimuObject* object = GetSimuObject())
            m_dwSimuObjectID = object->GetID();
        ar << version << m_dwSimuObjectID;
        return;
    }
    ar >> version >> m_dwSimuObjectID;
}

void CPMDBaseShape::SerializeBoundRecord(CArchive& ar)
{
    // The qualified call avoids dispatching to the derived Serialize, which may itself call this
    // method and would then recurse without end.
    CPMDBaseShape::Serialize(ar);
    std::int32_t version = 0;
    if (ar.IsStoring())
        ar << version;
    else
        ar >> version;
}

DWORD CPMDBaseShape::GetSimuObjectID() const
{
    return m_dwSimuObjectID;
}

CBaseSimuObject* CPMDBaseShape::CreateSimuObject()
{
    return nullptr;
}

void CPMDBaseShape::BindStoredObject()
{
    CMarvoltSimuEngine* engine = GetCurrentSimuEngine();
    SetSimuObject(engine ? engine->GetSimuObjectByID(m_dwSimuObjectID) : nullptr);
    if (CPMDDataModel* model = GetCurrentPMDDataModel())
        model->AddBoundShape(this);
}
