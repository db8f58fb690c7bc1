#pragma once

// The rows the array center's pick dialog shows: row 0 is the header, row r
// (from 1) one item. Source mode lists the measured items, then the operated
// ones; sink mode only the operated ones.

#include "platform/afx/String.h"
#include "processdata/ProcessArrayItemPicker.h"

#include <vector>

class CProcessArrayPickList {
public:
    struct Row {
        CString caption;
        CString unit;
    };

    static constexpr const char* kNothingChosen = "请选择数据源！";

    // A null center gives an empty list.
    CProcessArrayPickList(CProcessArrayHoldane* center, ArrayPickMode mode);

    const std::vector<Row>& Rows() const { return m_rows; }
    // The item shown in grid row r, or null for the header or a row past the
    // end.
    CProcessDataItem* ItemAtRow(int row) const;

private:
    std::vector<CProcessDataItem*> m_items;
    std::vector<Row> m_rows;
};
