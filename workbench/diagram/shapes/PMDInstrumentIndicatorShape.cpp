/*
 * Ties a diagram shape to an engine indicator and paints its tag, value and unit. Create makes the
 * engine object once the kit part exists. Step then takes a reading into the step members, and
 * from then on painting and DrawnState work from those members, not from the indicator. A copy
 * starts unbound and holds its source's settings in a detached indicator, from which
 * CopySettingsFrom fills the instrument of a bound shape.
 */
#include "workbench/diagram/shapes/PMDInstrumentIndicatorShape.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuIndicator.h"
#include "engine/core/SimuIndicatorOfMaterial.h"
#include "workbench/diagram/PMDCurrentProject.h"
#include "workbench/diagram/PMDDetachedObject.h"
#include "workbench/diagram/shapes/ShapeDialogSupport.h"
#include "workbench/diagram/shapes/TextShapeDrawing.h"

IMPLEMENT_SERIAL(CPMDInstrumentIndicatorShape, CFOStaticShape, VERSIONABLE_SCHEMA | 0)

CPMDInstrumentIndicatorShape::CPMDInstrumentIndicatorShape()
    : CPMDInstrumentIndicatorShape(kKitType, SIMUOBJECT_INDICATOR, 2)
{
}

CPMDInstrumentIndicatorShape::CPMDInstrumentIndicatorShape(UINT kitType, SIMUOBJECT_TYPE engineType,
                                                           int decimals)
    : m_engineType(engineType), m_decimals(decimals), m_stepValue(decimals)
{
    SetType(kitType);
    SetPolyObject(TRUE);
    // Painted raised, through OnDraw3d.
    SetFlat(FALSE);
}

// The listed-object part is default-constructed, not copied, so two shapes never share one engine
// object through copying. Settings are read from the source's bound indicator; an unbound source
// gives a copy that holds none.
CPMDInstrumentIndicatorShape::CPMDInstrumentIndicatorShape(const CPMDInstrumentIndicatorShape& source)
    : CFOStaticShape(source), CPMDListedObjectShape(), CPMDItemBinder(source), CFOLiveShape(source),
      m_engineType(source.m_engineType), m_decimals(source.m_decimals), m_stepValue(source.m_decimals)
{
    SetPolyObject(TRUE);
    CSimuIndicator* from = source.GetIndicator();
    std::unique_ptr<CBaseSimuObject> detached = from != nullptr ? MakeDetachedSimuObject(m_engineType) : nullptr;
    if (auto* to = dynamic_cast<CSimuIndicator*>(detached.get())) {
        CopyIndicatorSettings(*from, *to);
        // Sets the plain caption again after the settings copy, which appends the copy suffix.
        // CopySettingsFrom runs the same settings copy later, so without this line a pasted
        // instrument would carry the suffix twice.
        to->SetCaption(from->GetCaption());
        HoldSettingsCopy(std::move(detached));
    }
}

BOOL CPMDInstrumentIndicatorShape::Create(CRect& rect, const CString& caption)
{
    const BOOL created = CFOStaticShape::Create(rect, caption);
    InitSimuObject();
    return created;
}

std::unique_ptr<CFODrawShape> CPMDInstrumentIndicatorShape::Copy() const
{
    return std::make_unique<CPMDInstrumentIndicatorShape>(*this);
}

void CPMDInstrumentIndicatorShape::OnLButtonDblClk(UINT /*flags*/, const CPoint& /*point*/)
{
    if (CSimuIndicator* indicator = GetIndicator()) ConfigureBoundObject(*this, *indicator);
}

void CPMDInstrumentIndicatorShape::OnDraw3d(CDC* dc)
{
    CFOStaticShape::OnDraw3d(dc);
    DrawTextOverOutline(*this, dc, GetShownText());
}

void CPMDInstrumentIndicatorShape::Serialize(CArchive& ar)
{
    CFOStaticShape::Serialize(ar);
    CPMDListedObjectShape::Serialize(ar);
}

CBaseSimuObject* CPMDInstrumentIndicatorShape::CreateSimuObject()
{
    CMarvoltSimuEngine* engine = GetCurrentSimuEngine();
    return engine != nullptr ? engine->CreateSimuIndicatorByTypeID(m_engineType) : nullptr;
}

CSimuIndicator* CPMDInstrumentIndicatorShape::GetIndicator() const
{
    // The unchecked cast relies on SetSimuObject keeping only what IsExpectedObject accepts, so an
    // override of that test must accept nothing but kinds of CSimuIndicator. Null passes through
    // as null.
    return static_cast<CSimuIndicator*>(GetSimuObject());
}

void CPMDInstrumentIndicatorShape::CopySettingsFrom(const CPMDInstrumentIndicatorShape& copied)
{
    auto* from = dynamic_cast<CSimuIndicator*>(copied.GetCopiedSettings());
    CSimuIndicator* to = GetIndicator();
    if (from != nullptr && to != nullptr) CopyIndicatorSettings(*from, *to);
}

void CPMDInstrumentIndicatorShape::CopyIndicatorSettings(CSimuIndicator& from, CSimuIndicator& to)
{
    to.CopyParameters(from);
    const auto* fromMaterial = dynamic_cast<const CSimuIndicatorOfMaterial*>(&from);
    auto* toMaterial = dynamic_cast<CSimuIndicatorOfMaterial*>(&to);
    // Material and phase are copied only when both ends are material indicators; for other pairs
    // CopyParameters has already done the whole job.
    if (fromMaterial == nullptr || toMaterial == nullptr) return;
    toMaterial->SetMaterialName(fromMaterial->GetMaterialName());
    toMaterial->SetPhase(fromMaterial->GetPhase());
}

void CPMDInstrumentIndicatorShape::Unbind()
{
    if (CSimuIndicator* indicator = GetIndicator()) {
        indicator->SetSimuGlobalProperty_ID(0);
        indicator->SetTargetProperty(nullptr);
    }
}

CString CPMDInstrumentIndicatorShape::GetReadingText() const
{
    CSimuIndicator* indicator = GetIndicator();
    return indicator != nullptr ? TextOf(indicator->GetData()) : CString();
}

CString CPMDInstrumentIndicatorShape::GetShownText() const
{
    // After the first step the indicator is no longer asked: a shape bound or unbound since then
    // keeps the text of its last step until the next one.
    if (HasStepped()) return m_bStepBound ? JoinedText(m_stepTag, m_stepValue.Text(), m_stepUnit) : CString();
    const CSimuIndicator* indicator = GetIndicator();
    return indicator != nullptr ? TextOf(indicator->GetReading()) : CString();
}

CString CPMDInstrumentIndicatorShape::TextOf(double reading) const
{
    CSimuIndicator* indicator = GetIndicator();
    if (indicator == nullptr) return {};
    return JoinedText(indicator->GetTag(), FOFixedText(reading, m_decimals), indicator->GetUnitText());
}

CString CPMDInstrumentIndicatorShape::JoinedText(const CString& tag, const CString& value, const CString& unit)
{
    // The separators are added even around empty parts: tag "TI101", value "85.13" and no unit
    // give "TI101: 85.13 " with a trailing space.
    return tag + ": " + value + " " + unit;
}

void CPMDInstrumentIndicatorShape::Step()
{
    CSimuIndicator* indicator = GetIndicator();
    m_bStepBound = indicator != nullptr;
    // The previous tag, value and unit stay in place when unbound; the cleared flag alone blanks
    // the shown text and changes DrawnState.
    if (!m_bStepBound) return;
    m_stepValue.Of(indicator->GetData());
    m_stepTag = indicator->GetTag();
    m_stepUnit = indicator->GetUnitText();
}

CDrawnState CPMDInstrumentIndicatorShape::DrawnState() const
{
    CDrawnState state;
    // Lists everything GetShownText uses after a step. A new shown item must be added here too, or
    // a change in it would leave the state equal to the old one.
    state << (m_bStepBound ? 1 : 0) << m_stepTag << m_stepValue.Text() << m_stepUnit;
    return state;
}

bool CPMDInstrumentIndicatorShape::IsExpectedObject(CBaseSimuObject* object) const
{
    // IsKindOf also accepts derived classes. The object is dereferenced unchecked, which holds
    // because SetSimuObject tests for null first.
    return object->IsKindOf(RUNTIME_CLASS(CSimuIndicator));
}
