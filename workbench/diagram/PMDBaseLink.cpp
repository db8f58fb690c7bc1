/*
 * Keeps a pipe drawn between two ports in step with a stream in the engine. A new link asks the
 * current engine for a stream, while a loaded one binds again to the object its record names. From
 * then on, changes of the link's ends are passed to the stream's connection points. Without an
 * engine the link has no stream and remains a mere drawing.
 */
#include "workbench/diagram/PMDBaseLink.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "platform/afx/Archive.h"
#include "workbench/diagram/PMDCurrentProject.h"
#include "workbench/diagram/PMDDataModel.h"
#include "workbench/diagram/PMDPortShape.h"
#include "workbench/diagram/shapes/ShapeDialogSupport.h"

IMPLEMENT_SERIAL(CPMDBaseLink, CFOTurnCornerLinkShape, VERSIONABLE_SCHEMA | 0)

namespace {

// The cast gives null both for a null port and for a port of another class, so an open end yields
// no connection point.
CSimuConnPoint* PointOf(CFOPortShape* port)
{
    const auto* pmdPort = dynamic_cast<const CPMDPortShape*>(port);
    return pmdPort ? pmdPort->GetConnPoint() : nullptr;
}

} // namespace

CPMDBaseLink::CPMDBaseLink()
{
    SetType(PMD_COMP_PIPE);
}

// The source's stream is not taken over, so a copy does not share it.
CPMDBaseLink::CPMDBaseLink(const CPMDBaseLink& source) : CFOTurnCornerLinkShape(source) {}

CPMDBaseLink::~CPMDBaseLink() = default;

std::unique_ptr<CFODrawShape> CPMDBaseLink::Copy() const
{
    return std::unique_ptr<CFODrawShape>(new CPMDBaseLink(*this));
}

BOOL CPMDBaseLink::Create(const std::vector<CPoint>& points, CFOPortShape* from, CFOPortShape* to)
{
    // The result is the base class's alone: a missing engine does not make the creation fail.
    const BOOL created = CFOTurnCornerLinkShape::Create(points, from, to);
    InitSimuObject();
    return created;
}

void CPMDBaseLink::SetFromPort(CFOPortShape* port)
{
    CFOTurnCornerLinkShape::SetFromPort(port);
    if (m_pStream != nullptr)
        m_pStream->SetFromConnPoint(PointOf(port));
}

void CPMDBaseLink::SetToPort(CFOPortShape* port)
{
    CFOTurnCornerLinkShape::SetToPort(port);
    if (m_pStream != nullptr)
        m_pStream->SetToConnPoint(PointOf(port));
}

void CPMDBaseLink::OnLButtonDblClk(UINT /*flags*/, const CPoint& /*point*/)
{
    if (m_pStream != nullptr)
        ConfigureBoundObject(*this, *m_pStream);
}

void CPMDBaseLink::Serialize(CArchive& ar)
{
    CFOTurnCornerLinkShape::Serialize(ar);
    // The bound record follows the base part in both directions; binding needs it read first.
    SerializeBoundRecord(ar);
    if (!ar.IsStoring())
        BindStoredObject();
}

void CPMDBaseLink::InitSimuObject()
{
    SetSimuObject(CreateSimuObject());
    // The shape is entered in the model even when no stream could be made.
    if (CPMDDataModel* model = GetCurrentPMDDataModel())
        model->AddBoundShape(this);
}

CBaseSimuObject* CPMDBaseLink::GetSimuObject() const
{
    return m_pStream;
}

void CPMDBaseLink::SetSimuObject(CBaseSimuObject* object)
{
    // An object that is not a stream leaves the link unbound.
    m_pStream = dynamic_cast<CSimuStream*>(object);
}

DWORD CPMDBaseLink::GetSimuObjectID() const
{
    // 0 stands for a link without a stream.
    return m_pStream ? m_pStream->GetID() : 0;
}

CBaseSimuObject* CPMDBaseLink::CreateSimuObject()
{
    CMarvoltSimuEngine* engine = GetCurrentSimuEngine();
    return engine ? engine->CreateSimuStreamByTypeID(SIMUOBJECT_STREAM) : nullptr;
}
