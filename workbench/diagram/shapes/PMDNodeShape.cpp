/*
 * Gives node shapes their common life: an outline filled as a polygon, an engine device, and ports
 * tied to that device. Create and Serialize both finish the kit part and the device part before
 * touching the port bindings, because binding needs the ports and the device together. Painting
 * uses only the outline points and brush settings, never the device.
 */
#include "workbench/diagram/shapes/PMDNodeShape.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "platform/afx/Archive.h"
#include "workbench/diagram/PMDCurrentProject.h"
#include "workbench/diagram/shapes/ShapeDialogSupport.h"

#include <cstdint>

IMPLEMENT_DYNAMIC(CPMDNodeShape, CFODrawPortsShape)

namespace {

constexpr std::int32_t kNodeShapeVersion = 0;

} // namespace

CPMDNodeShape::CPMDNodeShape(UINT kitType, SIMUOBJECT_TYPE engineType) : m_engineType(engineType)
{
    SetType(kitType);
    SetPolyObject(TRUE);
    MakeOwnDevice();
}

// The device part is default-constructed, so the copy does not share the source's device;
// KeepSettingsOf carries over the settings instead.
CPMDNodeShape::CPMDNodeShape(const CPMDNodeShape& source)
    : CFODrawPortsShape(source), CPMDDeviceShape(), m_engineType(source.m_engineType)
{
    SetPolyObject(TRUE);
    KeepSettingsOf(source, m_engineType, source.GetType());
}

BOOL CPMDNodeShape::Create(CRect& rect, const CString& caption)
{
    // The outline comes from the box as passed in, before the kit's creation receives the same
    // rectangle by reference.
    SetPointArray(MakeOutline(rect));
    const BOOL created = CFODrawPortsShape::Create(rect, caption);
    InitSimuObject();
    BindPortsInOrder(this, GetDevice());
    return created;
}

void CPMDNodeShape::Serialize(CArchive& ar)
{
    CFODrawPortsShape::Serialize(ar);
    CPMDDeviceShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kNodeShapeVersion;
        return;
    }
    std::int32_t version = 0;
    // The version is not tested, but it must be read: whatever follows this shape in the archive
    // starts after these four bytes.
    ar >> version;
    RebindPorts(this, GetDevice());
}

void CPMDNodeShape::OnDrawFlat(CDC* dc) { FillOutline(dc); }

void CPMDNodeShape::OnDraw3d(CDC* dc) { FillOutline(dc); }

void CPMDNodeShape::OnLButtonDblClk(UINT /*flags*/, const CPoint& /*point*/) { ConfigureDevice(); }

void CPMDNodeShape::OnDrawShadow(CDC* dc) { FillShadowPoly(dc, GetPoints(), GetPointCount()); }

CBaseSimuObject* CPMDNodeShape::CreateSimuObject()
{
    CMarvoltSimuEngine* engine = GetCurrentSimuEngine();
    return engine != nullptr ? engine->CreateSimuDeviceByTypeID(m_engineType) : nullptr;
}

void CPMDNodeShape::RebuildPorts() { RebuildPortsFromConnPoints(this); }

void CPMDNodeShape::FillOutline(CDC* dc)
{
    FillPoly(dc, GetPoints(), GetPointCount(), GetBkColor(), GetPatternColor(), GetBrushType());
}

void CPMDNodeShape::ConfigureDevice()
{
    if (CSimuConnDevice* device = GetDevice()) ConfigureBoundObject(*this, *device);
}
