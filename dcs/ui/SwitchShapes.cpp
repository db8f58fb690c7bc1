/*
 * Gives the factory both switch shapes and turns the bound item's value into a lamp. The indicator
 * keeps its lamp state in a member, refreshed by each step and each drawing, so that a step can
 * tell whether the picture changed; the switch reads its value when it is drawn and writes it
 * through the faceplate. Both take IsSwitchedOn as the one test for "on".
 */
#include "dcs/ui/SwitchShapes.h"

#include "dcs/HaldrinState.h"
#include "dcs/UINameManager.h"
#include "dcs/ui/DCSShapeFactory.h"
#include "dcs/ui/DataSourceConfgDlg.h"
#include "dcs/ui/SwitchDlg.h"
#include "platform/diagramkit/FOPCanvasCore.h"
#include "processdata/ProcessDataItem.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CSwitchPanelShape, CDCSLampPanelShape)
IMPLEMENT_SERIAL(CSwitchInstrumentShape, CSwitchPanelShape, 0 | VERSIONABLE_SCHEMA)
IMPLEMENT_SERIAL(CSwitchShape, CSwitchPanelShape, 0 | VERSIONABLE_SCHEMA)

namespace {

// These two globals do their work in their constructors, as the program loads; no code here calls
// them by name.
const DCSShapeRegistration kIndicatorRegistration({kDCSSwitchInstrumentType,
                                                   []() -> std::unique_ptr<CFODrawShape> {
                                                       return std::make_unique<CSwitchInstrumentShape>();
                                                   },
                                                   "", "pmdres/DCSController/SwitchInstrument.png"});
const DCSShapeRegistration kSwitchRegistration({kDCSSwitchType, []() -> std::unique_ptr<CFODrawShape> {
                                                    return std::make_unique<CSwitchShape>();
                                                },
                                                "", "pmdres/DCSController/Switch.png"});

} // namespace

// Values from 1.0 up to just below 2.0 are on: 1.7 truncates to 1. The values 0.99, 2.0, -1.0 and
// NaN are off.
bool IsSwitchedOn(double value) { return std::trunc(value) == 1.0; }

void CSwitchPanelShape::Serialize(CArchive& ar)
{
    // The order is the record's layout, for storing and reading alike; swapping the two calls
    // would make saved pages unreadable.
    CDCSLampPanelShape::Serialize(ar);
    CBaseComponent::Serialize(ar);
}

CString CSwitchPanelShape::PanelCaption() const { return m_strTag + " "; }

CSwitchInstrumentShape::CSwitchInstrumentShape() { SetType(kDCSSwitchInstrumentType); }

std::unique_ptr<CFODrawShape> CSwitchInstrumentShape::Copy() const
{
    return std::make_unique<CSwitchInstrumentShape>(*this);
}

void CSwitchInstrumentShape::ReadLampState()
{
    CProcessDataItem* item = FindBoundItem(m_dwDataItemID);
    // Without a bound item, kUnboundValue goes through the same test as a real value.
    m_nLampState = IsSwitchedOn(item ? item->GetData() : kUnboundValue) ? 1 : 0;
}

bool CSwitchInstrumentShape::IsLampOn()
{
    ReadLampState();
    return m_nLampState == 1;
}

CDrawnState CSwitchInstrumentShape::DrawnState() const
{
    // Holds what the lamp's picture depends on. Anything more the shape comes to draw has to be
    // added, or a change in it would bring no repaint.
    CDrawnState state;
    state << m_nLampState << PanelCaption();
    return state;
}

void CSwitchInstrumentShape::OnLButtonDblClk(UINT flags, const CPoint& point)
{
    // An exact comparison: a plain double-click does nothing, as the indicator has no faceplate,
    // while one with Ctrl held carries a further flag and goes on to the data source.
    if (flags == MK_LBUTTON)
        return;
    ConfigDataSource(*this, QPoint(point.x, point.y));
    Invalidate();
}

CSwitchShape::CSwitchShape() { SetType(kDCSSwitchType); }

std::unique_ptr<CFODrawShape> CSwitchShape::Copy() const { return std::make_unique<CSwitchShape>(*this); }

bool CSwitchShape::IsLampOn()
{
    ReadValue();
    return IsSwitchedOn(m_dValue);
}

void CSwitchShape::OnLButtonDblClk(UINT flags, const CPoint& point)
{
    const QPoint at(point.x, point.y);
    if (flags != MK_LBUTTON) {
        ConfigDataSource(*this, at);
    } else {
        const CUINameManager* names = CHaldrinState::GetUINameManager();
        // The page name is that of the active page, as the shape does not ask its own page;
        // without a name manager it is empty.
        CSwitchDlg faceplate(at, this, names ? names->GetUIName(CHaldrinState::GetActiveFormViewId()) : CString());
        faceplate.DoModal();
    }
    // Repaints after OK and Cancel alike, since the dialog has read or changed the value by then.
    Invalidate();
}
