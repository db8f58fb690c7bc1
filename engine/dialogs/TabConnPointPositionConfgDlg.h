#pragma once

// The page "设备连接点位置设置": one row per connection point of the
// device, in the order of its position map, with the point's relative
// position, its stream direction and its position name. Only the name can be
// changed, chosen among the names the device offers; each row keeps its
// point, so "应用" gives every row's name to that row's point whatever its
// coordinates are.

#include "engine/core/ConnPointPositionSet.h"
#include "engine/dialogs/DeviceSettingPage.h"
#include "platform/afx/String.h"

#include <vector>

class CDataGrid;

class CTabConnPointPositionConfgDlg : public CDeviceSettingPage {
public:
    enum Column { kNumber, kX, kY, kZ, kDirection, kName, kColumnCount };

    // Shows the points of positions (which the page edits on Apply) with
    // the names offered for them.
    CTabConnPointPositionConfgDlg(ConnPointPositionSet& positions, std::vector<CString> names,
                                  QWidget* parent = nullptr);

    // Every row's name goes to that row's point.
    void Apply() override;

    CDataGrid& Grid() const { return *m_grid; }

private:
    void SetUpColumns();
    void FillRows();

    ConnPointPositionSet& m_positions;
    std::vector<CString> m_names;
    CDataGrid* m_grid;
};
