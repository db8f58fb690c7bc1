/*
 * Shows an engine switch as a box with a lamp and lets a double-click configure it. Create sets
 * the outline, builds the kit part and then has a new switch bound. Step stores the lamp's colour,
 * DrawnState reports it and OnDrawFlat paints it, so after the first step a drawing shows what was
 * last read, not the switch at that moment. A copy starts unbound and carries the caption in a
 * detached switch, which CopySettingsFrom later reads.
 */
#include "workbench/diagram/shapes/PMDSwitchShape.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuSwitch.h"
#include "workbench/diagram/PMDCurrentProject.h"
#include "workbench/diagram/PMDDetachedObject.h"
#include "workbench/diagram/shapes/NodeOutlines.h"
#include "workbench/diagram/shapes/ShapeDialogSupport.h"

IMPLEMENT_SERIAL(CPMDSwitchShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 0)

CPMDSwitchShape::CPMDSwitchShape()
{
    SetType(kKitType);
    SetPolyObject(TRUE);
    SetFlat(TRUE);
}

CPMDSwitchShape::CPMDSwitchShape(const CPMDSwitchShape& source)
    : CFODrawPortsShape(source), CPMDListedObjectShape(), CFOLiveShape(source)
{
    SetPolyObject(TRUE);
    // A switch's one setting a paste copies is its caption.
    if (CSimuSwitch* from = source.GetSwitch()) {
        // The caption goes into a separate object, so the copy does not need the source's switch
        // to find it later.
        std::unique_ptr<CBaseSimuObject> detached = MakeDetachedSimuObject(SIMUOBJECT_SWITCH);
        if (detached != nullptr) {
            detached->SetCaption(from->GetCaption());
            HoldSettingsCopy(std::move(detached));
        }
    }
}

BOOL CPMDSwitchShape::Create(CRect& rect, const CString& caption)
{
    SetPointArray(CornerOutline(rect));
    const BOOL created = CFODrawPortsShape::Create(rect, caption);
    InitSimuObject();
    return created;
}

std::unique_ptr<CFODrawShape> CPMDSwitchShape::Copy() const { return std::make_unique<CPMDSwitchShape>(*this); }

void CPMDSwitchShape::OnLButtonDblClk(UINT /*flags*/, const CPoint& /*point*/)
{
    if (CSimuSwitch* simuSwitch = GetSwitch()) ConfigureBoundObject(*this, *simuSwitch);
}

void CPMDSwitchShape::OnDrawFlat(CDC* dc)
{
    // The kit's body, then the outline filled again (its edge, stroked
    // twice, as dark as it always showed).
    CFODrawPortsShape::OnDrawFlat(dc);
    FillPoly(dc, GetPoints(), GetPointCount(), GetBkColor(), GetPatternColor(), GetBrushType());
    if (GetSwitch() == nullptr) return;
    SetNullPen(FALSE);
    SetLineWidth(1);
    // The saved state is restored after the ellipse, so the lamp's brush does not stay selected
    // for whatever is drawn next.
    dc->SaveDC();
    dc->SelectSolidBrush(ShownLampColor());
    dc->Ellipse(GetLampRect());
    dc->RestoreDC();
}

void CPMDSwitchShape::Serialize(CArchive& ar)
{
    CFODrawPortsShape::Serialize(ar);
    CPMDListedObjectShape::Serialize(ar);
}

CBaseSimuObject* CPMDSwitchShape::CreateSimuObject()
{
    CMarvoltSimuEngine* engine = GetCurrentSimuEngine();
    return engine != nullptr ? engine->CreateSimuSwitchByTypeID(SIMUOBJECT_SWITCH) : nullptr;
}

CSimuSwitch* CPMDSwitchShape::GetSwitch() const { return static_cast<CSimuSwitch*>(GetSimuObject()); }

void CPMDSwitchShape::CopySettingsFrom(const CPMDSwitchShape& copied)
{
    // The cast gives null both when the copy holds nothing and when it holds an object of another
    // class; either way this switch stays as it is.
    auto* from = dynamic_cast<CSimuSwitch*>(copied.GetCopiedSettings());
    CSimuSwitch* to = GetSwitch();
    if (from != nullptr && to != nullptr) to->CopyParameters(*from);
}

CRect CPMDSwitchShape::GetLampRect() const { return SwitchLampRect(GetSnapRect()); }

COLORREF CPMDSwitchShape::GetLampColor() const
{
    const CSimuSwitch* simuSwitch = GetSwitch();
    return simuSwitch != nullptr && simuSwitch->GetSwitchState() ? kLampOnColor : kLampOffColor;
}

void CPMDSwitchShape::Step() { m_shownColor = GetLampColor(); }

CDrawnState CPMDSwitchShape::DrawnState() const
{
    // An unbound lamp draws no lamp.
    CDrawnState state;
    // The binding counts as well as the colour: an unbound shape and a switch that is off both
    // give grey, but only the second has a lamp to paint.
    state << (GetSwitch() != nullptr ? 1 : 0) << static_cast<unsigned>(m_shownColor);
    return state;
}

bool CPMDSwitchShape::IsExpectedObject(CBaseSimuObject* object) const
{
    // GetSwitch casts without a check, so this test has to refuse an object that is not a
    // CSimuSwitch.
    return object->IsKindOf(RUNTIME_CLASS(CSimuSwitch));
}
