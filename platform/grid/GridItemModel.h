#pragma once

// Shows a CGridTable to a Qt item view. The first header row becomes the
// view's column header; the other rows are the view's rows, so view row v is
// grid row v + HeaderRows(). Every change to the table goes through this
// model, which tells the view.

#include "platform/grid/GridTable.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPixmap>

#include <functional>
#include <optional>
#include <vector>

class CGridItemModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit CGridItemModel(QObject* parent = nullptr);

    const CGridTable& Table() const { return m_table; }

    // 1 when the first fixed row is shown as the column header, else 0.
    int HeaderRows() const { return m_table.GetFixedRows() > 0 ? 1 : 0; }
    int GridRow(const QModelIndex& index) const { return index.row() + HeaderRows(); }
    QModelIndex CellIndex(int row, int col) const;

    void SetRows(int rows);
    void SetCols(int cols);
    void SetFixedRows(int rows);
    void SetFixedCols(int cols);
    void SetText(int row, int col, const CString& text);
    int AddItem(const CString& item, int index);
    void RemoveItem(int row);
    void ClearCells();
    void SetRowData(int row, void* data) { m_table.SetRowData(row, data); }
    void SetRowHidden(int row, bool hidden) { m_table.SetRowHidden(row, hidden); }
    void SetRowMerged(int row, bool merged) { m_table.SetRowMerged(row, merged); }
    void SetMerging(bool merging) { m_table.SetMerging(merging); }
    // Changes one column's settings and redraws it.
    void ChangeColumn(int col, const std::function<void(CGridTable::Column&)>& change);
    // Changes the cells of a block and redraws them.
    void ChangeCells(int row1, int col1, int row2, int col2, const std::function<void(CGridTable::Cell&)>& change);
    // The index of a picture for SetCellPicture-like changes.
    int AddPicture(const QPixmap& picture);

    GridEditable Editable() const { return m_editable; }
    void SetEditable(GridEditable editable);
    void SetFixedBackColor(const QColor& color);
    // Asked before the user edits a cell; false refuses the edit.
    void SetEditFilter(std::function<bool(int row, int col)> mayEdit) { m_mayEdit = std::move(mayEdit); }
    bool MayEdit(int row, int col) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Only the view calls it: a user's edit. A cell shown in percent is
    // edited in percent (typing 50 stores 0.5); a text that is no number or
    // lies outside 0..100 % is refused with a message, the cell stays and
    // editRefused hands the typed text back for correction.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // A cell's text changed, by the program or by the user.
    void cellChanged(int row, int col);
    // The user finished editing a cell.
    void cellEdited(int row, int col);
    // The user's text for a cell was refused (the user was told why) and
    // nothing was stored.
    void editRefused(int row, int col, const QString& typed);

private:
    // What the user's text stores in the cell; nothing when it is refused.
    std::optional<CString> StoredTextOfEdit(int row, int col, const CString& typed) const;
    QVariant CellData(int row, int col, int role) const;
    void CellsChanged(int row1, int col1, int row2, int col2);
    void Reset(const std::function<void()>& change);

    CGridTable m_table;
    GridEditable m_editable = GridEditable::None;
    std::optional<QColor> m_fixedBack;
    std::vector<QPixmap> m_pictures;
    std::function<bool(int, int)> m_mayEdit;
};
