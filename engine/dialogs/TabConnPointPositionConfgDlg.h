#pragma once

// The page "设备连接点位置设置": one row per connection point of the
// device, in the order of its position map, with the point's relative
// position, its stream direction and its position name. Only the name can be
// changed, chosen among the names the device offers; each row keeps its
// point, so "应用" gives every row's name to that row's point whatever its
// coordinates.

#include "engine/core/ConnPointPositionSet.h"
#include "engine/dialogs/DeviceSettingPage.h"
#include "platform/afx/String.h"

#include <vector>

class CDataGrid;

class CTabConnPointPositionConfgDlg : public CDeviceSettingPage {
public:
    // Shows the points of positions (which the page edits on Apply) with
    // the names offered for them.
    CTabConnPointPositionConfgDlg(ConnPointPositionSet& positions, std::vector<CString> names,
                                  QWidget* parent = nullptr);

    // Every row's name goes to that row's point.
    bool Apply() override;

    CDataGrid& Grid() const { return *m_grid; }

private:
    ConnPointPositionSet& m_positions;
    CDataGrid* m_grid;
};
