#pragma once

// CAlarmSwitchShape: the module-wide alarm switch on a DCS page: its
// picture, the caption "AlarmEnable " and a round lamp, green while alarms
// are enabled and grey while they are off. A double-click opens the switch
// dialog. The switch itself is the module's and is stored with it.

#include "dcs/ui/DCSLampPanelShape.h"

constexpr UINT kDCSAlarmSwitchType = 6019;

class CAlarmSwitchShape : public CDCSLampPanelShape {
    DECLARE_SERIAL(CAlarmSwitchShape)

public:
    CAlarmSwitchShape();
    CAlarmSwitchShape(const CAlarmSwitchShape& source) = default;

    std::unique_ptr<CFODrawShape> Copy() const override;
    void OnLButtonDblClk(UINT flags, const CPoint& point) override;

protected:
    bool IsLampOn() override;
    CString PanelCaption() const override;
};
