#pragma once

// The data grid of the dialogs: rows and columns of cell texts with header
// rows, fixed columns, per-column width, alignment, format, drop-down list,
// cell button and check box, hidden rows and columns, a value kept with each
// row, cell colours and pictures, merged cells, the current row and row
// selection. Rows and columns count from 0 and row 0 is the header row as
// long as the grid has fixed rows; the first fixed row is drawn as the
// column header. Cells are always text; numbers read back with
// GetValueMatrix.

#include "platform/afx/String.h"
#include "platform/grid/GridTypes.h"

#include <QTableView>

#include <functional>
#include <set>

class CGridItemDelegate;
class CGridItemModel;
class QPixmap;

class CDataGrid : public QTableView {
    Q_OBJECT

public:
    struct Colors {
        COLORREF background;
        COLORREF fixedBackground;
        COLORREF selectionBackground;
        COLORREF gridLines;
    };

    explicit CDataGrid(QWidget* parent = nullptr);
    ~CDataGrid() override;

    // Size. New rows and columns are empty; the fixed ones always stay.
    int GetRows() const;
    void SetRows(int rows);
    int GetCols() const;
    void SetCols(int cols);
    int GetFixedRows() const;
    void SetFixedRows(int rows);
    int GetFixedCols() const;
    void SetFixedCols(int cols);

    // Cells. Outside the grid reads give "" or 0.0 and writes do nothing.
    CString GetTextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const CString& text);
    double GetValueMatrix(int row, int col) const;

    // Empties the rows below the header rows and has fill add them again
    // (a dialog showing what it stored), keeping the current row and the
    // top row where the new rows reach them.
    void RefillRows(const std::function<void()>& fill);
    // Inserts a row before index (-1 or the row count appends) with the
    // item's TAB-separated texts in its cells from column 0; returns the
    // row, or -1 when index is out of range.
    int AddItem(const CString& item, int index = -1);
    // The rows below move up.
    void RemoveItem(int row);
    // Empties every cell, the header included; keeps rows and settings.
    void Clear();
    // Writes every cell as UTF-8 text (with a byte-order mark), one line
    // per row, cells separated by TAB. False when the file cannot be
    // written.
    bool SaveGrid(const CString& path) const;

    // The current cell: -1 when there is none. Only cells below the header
    // can be current.
    int GetRow() const;
    int GetCol() const;
    // Makes the row current (-1 or a row outside the grid: none).
    void SetRow(int row);
    // Marks a row selected or not, independently of the current row.
    void SetIsSelected(int row, bool selected);
    bool GetIsSelected(int row) const;
    // Scrolls the row to the top of the view.
    void SetTopRow(int row);
    int GetTopRow() const;
    void SetSelectionMode(GridSelection mode);

    void SetEditable(GridEditable editable);
    GridEditable GetEditable() const;

    // Columns.
    void SetColWidth(int col, int twips);
    int GetColWidth(int col) const;
    void SetColAlignment(int col, GridAlignment alignment);
    // Changes only what the cells below the header rows show, in fixed
    // columns too.
    void SetColFormat(int col, const CString& format);
    void SetColComboList(int col, const CString& list);
    void SetColHidden(int col, bool hidden);
    bool GetColHidden(int col) const;
    void SetColCheckBox(int col, bool checkBox);
    // Sizes the columns col1..col2 to their contents.
    void AutoSize(int col1, int col2 = -1);
    // Widens the columns col1..col2 to show their header and every cell in
    // full; cells merged across columns do not count and no column narrows.
    // They stay so: rows added later and texts changed later widen them too.
    void WidenToContents(int col1, int col2 = -1);
    // The width that shows every column in full: the columns (a stretched
    // last column at its own width), the frame and a vertical scroll bar.
    int GetFullWidth() const;
    // The last column takes the width the others leave.
    void SetExtendLastCol(bool extend);

    // Rows.
    void SetRowHidden(int row, bool hidden);
    // Makes every row below the header as high as its cell of the most
    // lines needs (cells merged down do not count): the default row height
    // and a line's height for each line more. Rows stay so: rows added
    // later and texts changed later are fitted too.
    void FitRowsToContents();
    bool GetRowHidden(int row) const;
    void SetRowData(int row, void* data);
    void* GetRowData(int row) const;

    // Cells of the block (row1, col1)-(row2, col2). Colour 0 restores the
    // grid's own colour.
    void SetCellBackColor(int row1, int col1, int row2, int col2, COLORREF color);
    void SetCellAlignment(int row1, int col1, int row2, int col2, GridAlignment alignment);
    // A null picture removes the cell's picture.
    void SetCellPicture(int row, int col, const QPixmap& picture);

    // Merging: while on, equal neighbouring cells of merged columns (down)
    // and merged rows (across) show as one cell.
    void SetMergeCells(bool merge);
    void SetMergeCol(int col, bool merge);
    void SetMergeRow(int row, bool merge);

    void SetColors(const Colors& colors);

    CGridItemModel& GridModel() const { return *m_model; }

signals:
    // The "..." button of a cell in a column with the combo list "...".
    void cellButtonClicked(int row, int col);
    // Before the user edits a cell; setting *cancel refuses the edit.
    void beforeEdit(int row, int col, bool* cancel);
    // The user finished editing a cell.
    void afterEdit(int row, int col);
    // A cell's text changed, by the program or by the user.
    void cellChanged(int row, int col);
    void cellDoubleClicked(int row, int col);
    void currentCellChanged(int row, int col);

protected:
    // Taking the focus chooses no row by itself: only the user or the
    // program makes a row current.
    void focusInEvent(QFocusEvent* event) override;
    // A cell whose text is cut shows it whole in a tool tip.
    bool viewportEvent(QEvent* event) override;
    // An edit the grid refused does not move on to the next cell.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // The columns widened to their contents and whether rows are fitted to
    // theirs, kept as rows and texts change (grid rows row1..row2).
    void KeepFitted(int row1, int row2, int col1, int col2);
    void WidenColumn(int col, int row1, int row2);
    void FitRow(int row);
    int ViewRow(int row) const;
    int TwipsToPixels(int twips) const;
    int PixelsToTwips(int pixels) const;
    void ApplyLayout();
    void RefreshSpans();
    // Opens the cell's editor again with the text the grid refused for it,
    // once the refused editor has closed; nothing when the row is gone.
    void ReopenRefusedEdit(int row, int col, const QString& typed);
    // Whether the cell is part of a merged block wider (across) or taller
    // (down) than one cell.
    bool IsInMergedBlock(int row, int col, bool across) const;

    CGridItemModel* m_model;
    CGridItemDelegate* m_delegate;
    std::set<int> m_widenedCols;
    bool m_rowsFitted = false;
    // The edit being committed was refused.
    bool m_editRefused = false;
};

// Widens the window holding the grid so that the grid shows every column in
// full, as far as the screen's available width allows; the window never
// narrows. False when the screen is too narrow for that.
bool WidenToShowGrid(QWidget& window, CDataGrid& grid);
