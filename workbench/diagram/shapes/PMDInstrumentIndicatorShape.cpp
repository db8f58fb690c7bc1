#include "workbench/diagram/shapes/PMDInstrumentIndicatorShape.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuIndicator.h"
#include "workbench/diagram/PMDCurrentProject.h"
#include "workbench/diagram/shapes/ShapeDialogSupport.h"
#include "workbench/diagram/shapes/TextShapeDrawing.h"

IMPLEMENT_SERIAL(CPMDInstrumentIndicatorShape, CFOStaticShape, VERSIONABLE_SCHEMA | 0)

CPMDInstrumentIndicatorShape::CPMDInstrumentIndicatorShape()
    : CPMDInstrumentIndicatorShape(kKitType, SIMUOBJECT_INDICATOR, "%0.2f")
{
}

CPMDInstrumentIndicatorShape::CPMDInstrumentIndicatorShape(UINT kitType, SIMUOBJECT_TYPE engineType,
                                                           const char* valueFormat)
    : m_engineType(engineType), m_valueFormat(valueFormat)
{
    SetType(kitType);
    SetPolyObject(TRUE);
    // Painted raised, through OnDraw3d.
    SetFlat(FALSE);
}

CPMDInstrumentIndicatorShape::CPMDInstrumentIndicatorShape(const CPMDInstrumentIndicatorShape& source)
    : CFOStaticShape(source), CPMDListedObjectShape(), m_engineType(source.m_engineType),
      m_valueFormat(source.m_valueFormat)
{
    SetPolyObject(TRUE);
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
    DrawTextOverOutline(*this, dc, GetReadingText());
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
    return static_cast<CSimuIndicator*>(GetSimuObject());
}

void CPMDInstrumentIndicatorShape::CopySettingsFrom(const CPMDInstrumentIndicatorShape& copied)
{
    CSimuIndicator* from = copied.GetIndicator();
    CSimuIndicator* to = GetIndicator();
    if (from != nullptr && to != nullptr) to->CopyParameters(*from);
}

CString CPMDInstrumentIndicatorShape::GetReadingText() const
{
    CSimuIndicator* indicator = GetIndicator();
    if (indicator == nullptr) return {};
    CString value;
    value.Format(m_valueFormat, indicator->GetData());
    return indicator->GetTag() + ": " + value + " " + indicator->GetUnitText();
}

bool CPMDInstrumentIndicatorShape::IsExpectedObject(CBaseSimuObject* object) const
{
    return object->IsKindOf(RUNTIME_CLASS(CSimuIndicator));
}
