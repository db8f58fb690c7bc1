#pragma once

// The frame of the engine's small grid pickers: a three-column grid (row 0
// the header row, one row per choice) with OK and Cancel. A subclass fills
// the rows and reads the current row back when OK is pressed; OK always ends
// the dialog, with or without a usable row. Once filled, the columns widen
// to show every choice in full and the dialog widens with them, within the
// screen.

#include "platform/afx/PromptService.h"
#include "platform/ui/Dialog.h"

#include <array>
#include <cstddef>

class CDataGrid;
class QPushButton;

class CSimuGridPickDlg : public CDialog {
public:
    // Fills the grid (OnInitDialog), then runs modally: IDOK or IDCANCEL.
    int DoModal();

    CDataGrid& Grid() const { return *m_grid; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& CancelButton() const { return *m_cancel; }

    void accept() override;

protected:
    using ColumnHeaders = std::array<const char*, 3>;

    CSimuGridPickDlg(const char* title, const ColumnHeaders& headers, QWidget* parent);

    // Fills the rows from what the caller has set.
    virtual void OnInitDialog() = 0;
    // Called on OK with the grid's current row (below 1: no usable row).
    virtual void OnChooseRow(int row) = 0;
    // Makes the grid one header row and count data rows.
    void SetChoiceCount(std::size_t count);

private:
    // Widens the columns to their texts and the dialog to the grid.
    void FitToChoices();

    CDataGrid* m_grid;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
