/*
 * Registers the alarm switch shape with the DCS shapes and ties its lamp to the module's switch,
 * of which the shape keeps no copy.
 */
#include "dcs/ui/AlarmSwitchShape.h"

#include "dcs/HaldrinState.h"
#include "dcs/ui/AlarmSwitchDlg.h"
#include "dcs/ui/DCSShapeFactory.h"

IMPLEMENT_SERIAL(CAlarmSwitchShape, CDCSLampPanelShape, 0 | VERSIONABLE_SCHEMA)

namespace {

// The constructor of this static object registers the type during static initialisation, with a
// function that makes the shape.
const DCSShapeRegistration kAlarmSwitchRegistration({kDCSAlarmSwitchType, []() -> std::unique_ptr<CFODrawShape> {
                                              return std::make_unique<CAlarmSwitchShape>();
                                          },
                                          "", "pmdres/DCSController/Switch.png"});

} // namespace

CAlarmSwitchShape::CAlarmSwitchShape() { SetType(kDCSAlarmSwitchType); }

std::unique_ptr<CFODrawShape> CAlarmSwitchShape::Copy() const { return std::make_unique<CAlarmSwitchShape>(*this); }

bool CAlarmSwitchShape::IsLampOn() { return CHaldrinState::GetAlarmEnable() == 1; }

CString CAlarmSwitchShape::PanelCaption() const { return "AlarmEnable "; }

void CAlarmSwitchShape::OnLButtonDblClk(UINT /*flags*/, const CPoint& /*point*/)
{
    CAlarmSwitchDlg dialog;
    dialog.DoModal();
    // Repainted whatever DoModal returned, since the switch is written while the dialog is still
    // open.
    Invalidate();
}
