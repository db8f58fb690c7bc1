#pragma once

// The frame of the settings pages that list materials in a grid: a group
// box around the grid with 增加 (a material chosen with the material
// picker) and 删除 (the current row) below it. Every material row keeps its
// material, so Apply rebuilds the page's data from the rows. The value
// pages show the material ID (hidden), the name and a fraction shown in
// percent; Apply refuses a value that is no number and then stores nothing.

#include "engine/dialogs/DeviceSettingPage.h"
#include "platform/afx/String.h"

#include <optional>

class CDataGrid;
class CSimuMaterial;
class QHBoxLayout;
class QPushButton;

class CMaterialGridPage : public CDeviceSettingPage {
public:
    enum Column { kID, kName, kValue, kColumnCount };

    void OnAdd();
    // Removes the current row; nothing on the header row.
    virtual void OnDelete();

    CDataGrid& Grid() const { return *m_grid; }
    QPushButton& AddButton() const { return *m_add; }
    QPushButton& DeleteButton() const { return *m_delete; }

    // The material of a row; null for the header row and rows of no material.
    static CSimuMaterial* RowMaterial(const CDataGrid& grid, int row);

protected:
    CMaterialGridPage(const char* title, QWidget* parent);

    // The picked material's row.
    virtual void AddMaterial(CSimuMaterial& material) = 0;

    // Columns ID (hidden), "组份" and "摩尔比(%)".
    void SetUpValueColumns();
    // Appends a row for the material with the cell texts after its ID.
    void AppendMaterialRow(CSimuMaterial& material, const CString& second, const CString& third);
    // The number in the value cell of a row; nothing (the user was told) when
    // it holds none.
    std::optional<double> ReadValue(int row) const;
    // The row of 增加 and 删除, for a page's own controls.
    QHBoxLayout& ButtonRow() const { return *m_buttons; }

private:
    CDataGrid* m_grid;
    QPushButton* m_add;
    QPushButton* m_delete;
    QHBoxLayout* m_buttons;
};
