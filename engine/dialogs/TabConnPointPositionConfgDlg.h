#pragma once

// The page "设备连接点位置设置": one row per connection point of the
// device, in the order of its position map, with the point's relative
// position, its stream direction and its position name. Only the name can be
// changed, chosen among the names the device offers; each row keeps its
// point, so "应用" gives every row's name to that row's point whatever its
// coordinates. An assignment that breaks the device's role rule is refused
// with a message and written nowhere.

#include "engine/core/ConnPointPositionSet.h"
#include "engine/core/ConnPointRoleRule.h"
#include "engine/dialogs/DeviceSettingPage.h"
#include "platform/afx/String.h"

#include <vector>

class CDataGrid;

class CTabConnPointPositionConfgDlg : public CDeviceSettingPage {
public:
    // Shows the points of positions (which the page edits on Apply) with
    // the names offered for them; the names chosen must keep the rule.
    CTabConnPointPositionConfgDlg(ConnPointPositionSet& positions, std::vector<CString> names,
                                  CConnPointRoleRule rule = {}, QWidget* parent = nullptr);

    // Every row's name goes to that row's point; false (the user told why,
    // nothing written) when the names break the rule.
    bool Apply() override;
    // One row per point, with the name it holds.
    void ShowStored() override;

    CDataGrid& Grid() const { return *m_grid; }

private:
    ConnPointPositionSet& m_positions;
    CConnPointRoleRule m_rule;
    CDataGrid* m_grid;
};
