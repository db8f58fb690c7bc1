#pragma once

// CPMDInstrumentIndicatorShape: a field instrument of the model
// (CSimuIndicator) on the process diagram, a line of live text: the
// instrument's tag, its reading and its unit ("TI101: 85.13 ℃"). The reading
// is taken from the instrument at every step of the diagram (every tick,
// whether the diagram is shown or not), so the instrument's "仪表数据"
// follows the process and shows its faults; painting shows what the last
// step took. A double-click opens the instrument's settings.
// The composition instrument (CPMDInstrumentIndicatorOfMaterialShape)
// differs only in its engine type, the class it binds and the format. The
// instrument reads the item of its project with its target ID: pasted into
// another project it reads none.

#include "engine/core/SimuObjectType.h"
#include "platform/diagramkit/FOLiveShape.h"
#include "platform/diagramkit/FOShownNumber.h"
#include "platform/diagramkit/FOStaticShape.h"
#include "workbench/diagram/PMDItemBinder.h"
#include "workbench/diagram/shapes/PMDListedObjectShape.h"

class CSimuIndicator;

class CPMDInstrumentIndicatorShape : public CFOStaticShape,
                                     public CPMDListedObjectShape,
                                     public CPMDItemBinder,
                                     public CFOLiveShape {
    DECLARE_SERIAL(CPMDInstrumentIndicatorShape)

public:
    static constexpr UINT kKitType = 1325;

    CPMDInstrumentIndicatorShape();
    // The kit part, bound to no instrument, and a detached instrument with
    // the source instrument's settings as a paste copies them, and its
    // caption.
    CPMDInstrumentIndicatorShape(const CPMDInstrumentIndicatorShape& source);

    // The kit's creation, then a new engine instrument.
    BOOL Create(CRect& rect, const CString& caption) override;
    std::unique_ptr<CFODrawShape> Copy() const override;
    // The instrument's settings, whatever keys are held; nothing when
    // unbound.
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;
    // The kit's body, then the outline filled again with the shown text
    // over it (TextShapeDrawing.h).
    void OnDraw3d(CDC* dc) override;
    // Kit part, then the binding part.
    void Serialize(CArchive& ar) override;

    // A new instrument, listed by the engine; null without an engine.
    CBaseSimuObject* CreateSimuObject() override;
    using CBaseProcessModelDiagramShape::CreateSimuObject;

    CSimuIndicator* GetIndicator() const;
    // A pasted shape's instrument takes the settings the copy holds
    // (CopyIndicatorSettings); nothing when it holds none or this shape is
    // unbound.
    void CopySettingsFrom(const CPMDInstrumentIndicatorShape& copied);
    // Caption "<caption>新的复制", tag, target, range, fault type, unit, and
    // a composition instrument's material and phase.
    static void CopyIndicatorSettings(CSimuIndicator& from, CSimuIndicator& to);
    // The instrument reads no item (target ID 0); its other settings stay.
    void Unbind() override;
    // Tag + ": " + reading + " " + unit, the reading taken now (faults
    // applied); empty while unbound.
    CString GetReadingText() const;
    // What the shape shows: the text its last step took; before any step,
    // the text of the instrument's stored reading (no reading is taken).
    CString GetShownText() const;

protected:
    // For the composition instrument.
    CPMDInstrumentIndicatorShape(UINT kitType, SIMUOBJECT_TYPE engineType, int decimals);

    bool IsExpectedObject(CBaseSimuObject* object) const override;
    // Takes the reading, and the tag and unit shown with it; the reading's
    // text is formatted only when the reading changed.
    void Step() override;
    CDrawnState DrawnState() const override;

private:
    // Tag + ": " + the value + " " + unit; empty while unbound.
    CString TextOf(double reading) const;
    static CString JoinedText(const CString& tag, const CString& value, const CString& unit);

    SIMUOBJECT_TYPE m_engineType;
    // The reading's decimals.
    int m_decimals;
    // What the last step took: whether the shape was bound, the reading's
    // text, the tag and the unit.
    bool m_bStepBound = false;
    CFOShownNumber m_stepValue;
    CString m_stepTag;
    CString m_stepUnit;
};
