#pragma once

// "连接点配置": the connection points of one device shape. Each grid row is
// one port of the shape and the engine point bound to it: its caption,
// X across and Z up the shape (Y lives only in the engine), and "IN" or
// "OUT". Rows can be added and deleted where the caller allows it. Edits
// stay in the grid until "应用" writes them to the device and rebuilds the
// shape's ports from the device's points; the grid is then filled again
// from the shape, so every later edit reaches the point it shows. "关闭"
// drops what was not applied.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

#include <optional>

class CDataGrid;
class CFODrawPortsShape;
class CPMDDeviceShape;
class CSimuConnDevice;
class QPushButton;

class CPMDShapeConnPointConfgDlg : public CDialog {
public:
    static constexpr int IDD = 309;

    // The grid's columns; 0 and 1 are hidden.
    static constexpr int kIdCol = 0;
    static constexpr int kStateCol = 1;
    static constexpr int kCaptionCol = 2;
    static constexpr int kXCol = 3;
    static constexpr int kYCol = 4;
    static constexpr int kZCol = 5;
    static constexpr int kDirectionCol = 6;

    // Row states of the state column.
    static constexpr int kExisting = 0;
    static constexpr int kAdded = 1;
    static constexpr int kMarkedForDeletion = -1;
    static constexpr int kDeleted = -2;

    explicit CPMDShapeConnPointConfgDlg(QWidget* parent = nullptr);

    // Set by the caller before the dialog runs.
    void SetShape(CFODrawPortsShape* shape) { m_shape = shape; }
    void SetDeviceShape(CPMDDeviceShape* deviceShape) { m_deviceShape = deviceShape; }
    void SetAddRemoveEnabled(BOOL enabled) { m_addRemoveEnabled = enabled != FALSE; }

    // OnInitDialog, then the modal loop.
    int exec() override;
    // Hides "增加" and "删除" where points may not come and go, and fills
    // the grid from the shape's ports.
    void OnInitDialog();

    void OnAdd();
    void OnDelete();
    void OnApply();

    CDataGrid& Grid() const { return *m_grid; }
    QPushButton& AddButton() const { return *m_add; }
    QPushButton& DeleteButton() const { return *m_delete; }
    QPushButton& ApplyButton() const { return *m_apply; }
    QPushButton& CloseButton() const { return *m_close; }

private:
    struct RowValues {
        double x;
        double y;
        double z;
    };

    void SetUpGrid();
    void FillGrid();
    int RowState(int row) const;
    CSimuConnDevice* Device() const;
    // The row's positions clamped to their ranges, or nothing (after a
    // message naming the cell) when a cell holds no number.
    std::optional<RowValues> ReadRow(int row) const;
    void ApplyRow(int row, const RowValues& values, CSimuConnDevice& device);

    CFODrawPortsShape* m_shape = nullptr;
    CPMDDeviceShape* m_deviceShape = nullptr;
    bool m_addRemoveEnabled = true;
    CDataGrid* m_grid;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_apply;
    QPushButton* m_close;
};
