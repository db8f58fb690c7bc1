#pragma once

// CPMDSwitchShape: a two-state switch of the model (CSimuSwitch) on the
// process diagram: a box with a round lamp in its lower right corner, green
// while the switch is on and grey while it is off. The lamp reads the switch
// at each step of the diagram (every tick) and shows what the last step
// read; the switch is operated elsewhere (DCS, control logic, PLC link). A
// double-click opens the switch's settings. No ports.

#include "platform/diagramkit/FODrawPortsShape.h"
#include "platform/diagramkit/FOLiveShape.h"
#include "workbench/diagram/shapes/PMDListedObjectShape.h"

class CSimuSwitch;

class CPMDSwitchShape : public CFODrawPortsShape, public CPMDListedObjectShape, public CFOLiveShape {
    DECLARE_SERIAL(CPMDSwitchShape)

public:
    static constexpr UINT kKitType = 1365;
    static constexpr COLORREF kLampOnColor = RGB(0, 255, 0);
    static constexpr COLORREF kLampOffColor = RGB(128, 128, 128);

    CPMDSwitchShape();
    // The kit part, bound to no switch, and a detached switch with the
    // source switch's caption.
    CPMDSwitchShape(const CPMDSwitchShape& source);

    // The box's corners as outline, kit creation, then a new engine switch.
    BOOL Create(CRect& rect, const CString& caption) override;
    std::unique_ptr<CFODrawShape> Copy() const override;
    // The switch's settings, whatever keys are held; nothing when unbound.
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;
    // The body, and the lamp while a switch is bound.
    void OnDrawFlat(CDC* dc) override;
    // Kit part, then the binding part.
    void Serialize(CArchive& ar) override;

    // A new switch, listed by the engine; null without an engine.
    CBaseSimuObject* CreateSimuObject() override;
    using CBaseProcessModelDiagramShape::CreateSimuObject;

    CSimuSwitch* GetSwitch() const;
    // A pasted lamp's switch takes the caption the copy holds followed by
    // "新的复制" and starts off; nothing when the copy holds none or this
    // lamp is unbound.
    void CopySettingsFrom(const CPMDSwitchShape& copied);
    // Where the lamp is painted, from the shape's box.
    CRect GetLampRect() const;
    // The lamp's colour now: on or off; the off colour when unbound.
    COLORREF GetLampColor() const;

protected:
    bool IsExpectedObject(CBaseSimuObject* object) const override;
    // Reads the switch.
    void Step() override;
    CDrawnState DrawnState() const override;

private:
    // The colour the last step read; before any step, the colour now.
    COLORREF ShownLampColor() const { return HasStepped() ? m_shownColor : GetLampColor(); }

    COLORREF m_shownColor = kLampOffColor;
};
