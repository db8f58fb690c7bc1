#pragma once

// "数据点相关配置": the limits of every measured and operated item of the
// data center and the control source of each operated item, the module
// whose writes the item accepts. "一键设置受控源" gives every operated
// item the chosen source. OK writes everything back; a limit cell that holds
// no number is named in a message and the dialog stays open.

#include "platform/ui/Dialog.h"
#include "workbench/SimuDataTagTable.h"

class CDataGrid;
class CProcessHoldane;
class QComboBox;
class QPushButton;

class CSimuDataTagConfigDlg : public CDialog {
public:
    static constexpr int IDD = 135;
    static constexpr int kCaptionCol = 0;
    static constexpr int kLowCol = 1;
    static constexpr int kHighCol = 2;
    static constexpr int kControlSourceCol = 3;

    // A null data center leaves the grids empty.
    explicit CSimuDataTagConfigDlg(CProcessHoldane* center, QWidget* parent = nullptr);

    // Writes the control source of that entry of the drop-down list into
    // every operated row.
    void OnControlSourceChosen(int index);

    CDataGrid& MeasuredGrid() const { return *m_measured; }
    CDataGrid& OperatedGrid() const { return *m_operated; }
    QComboBox& ControlSourceList() const { return *m_controlSources; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& CancelButton() const { return *m_cancel; }

    void accept() override;

private:
    static void SetUpGrid(CDataGrid& grid, bool operated);
    static void FillGrid(CDataGrid& grid, const std::vector<DataTagRow>& rows, bool operated);
    static std::vector<DataTagRow> ReadGrid(const CDataGrid& grid, bool operated);
    void ShowBadLimit(const CSimuDataTagTable::BadLimit& bad);

    CSimuDataTagTable m_table;
    CDataGrid* m_measured;
    CDataGrid* m_operated;
    QComboBox* m_controlSources;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
