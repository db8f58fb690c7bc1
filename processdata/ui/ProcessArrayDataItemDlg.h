#pragma once

// The pick dialog of the array data center ("数据源"): a grid of the
// center's items, one row per item below the header row; OK takes the item
// of the current row.

#include "platform/ui/Dialog.h"
#include "processdata/ProcessArrayItemPicker.h"
#include "processdata/ProcessArrayPickList.h"

class CDataGrid;
class QPushButton;

class CProcessArrayDataItemDlg : public CDialog {
public:
    static constexpr int IDD = 6000;

    // A null center shows an empty grid.
    CProcessArrayDataItemDlg(CProcessArrayHoldane* center, ArrayPickMode mode, QWidget* parent = nullptr);

    // The item of the row chosen with OK, or null.
    CProcessDataItem* GetChosenItem() const { return m_chosen; }

    CDataGrid& Grid() const { return *m_grid; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& CancelButton() const { return *m_cancel; }

    // Without a current item row the user is asked to choose one and the
    // dialog stays open.
    void accept() override;

private:
    void FillGrid();

    CProcessArrayPickList m_list;
    CDataGrid* m_grid;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    CProcessDataItem* m_chosen = nullptr;
};
