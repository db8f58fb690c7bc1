/*
 * Presents a CGridTable to Qt views, with grid row 0 as the horizontal header when there is a
 * header row. Model rows are therefore grid rows less HeaderRows(), while columns are the same in
 * both. Changes of size are announced around the table change, or as a full reset where the header
 * is involved; changes of content go through CellsChanged. User edits enter at setData, are
 * converted or refused by StoredTextOfEdit, and reach the table through SetText.
 */
#include "platform/grid/GridItemModel.h"

#include "platform/afx/PromptService.h"
#include "platform/grid/GridCellText.h"
#include "platform/grid/GridColor.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/QtText.h"

namespace {

// Any text but "" and "0" counts as checked, so "no" does too; setData itself writes "1" or "0".
bool IsChecked(const CString& text)
{
    return !text.IsEmpty() && text != "0";
}

Qt::Alignment ToQtAlignment(GridAlignment alignment, const CString& text)
{
    // General goes by the content: "12.5" stands right, "12 pcs" and an empty cell left.
    if (alignment == GridAlignment::General) {
        return Qt::AlignVCenter | (IsGridNumber(text) ? Qt::AlignRight : Qt::AlignLeft);
    }
    // The other codes run column by column from 0 to 8: 5 gives 5 / 3 = 1, centred, and 5 % 3 = 2,
    // bottom. A new enum value outside that range would read past the arrays.
    const int code = static_cast<int>(alignment);
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3];
}

} // namespace

CGridItemModel::CGridItemModel(QObject* parent) : QAbstractTableModel(parent) {}

// Header cells have no model index, so they give an invalid one, like cells outside the grid.
QModelIndex CGridItemModel::CellIndex(int row, int col) const
{
    if (!m_table.Contains(row, col) || row < HeaderRows())
        return QModelIndex();
    return index(row - HeaderRows(), col);
}

// For changes that cannot be told as inserted or removed model rows. Views lose their selection
// and current cell, and persistent indexes turn invalid.
void CGridItemModel::Reset(const std::function<void()>& change)
{
    beginResetModel();
    change();
    endResetModel();
}

void CGridItemModel::SetRows(int rows)
{
    const int header = HeaderRows();
    const int oldRows = m_table.GetRows();
    const int newRows = std::max(rows, m_table.GetFixedRows());
    if (newRows > oldRows) {
        // Qt wants the first and last new row in model rows, before the table changes. With one
        // header row, growing from 5 to 8 rows announces 4 to 6; shrinking from 8 to 5 removes the
        // same range.
        beginInsertRows(QModelIndex(), oldRows - header, newRows - header - 1);
        m_table.SetRows(newRows);
        endInsertRows();
    } else if (newRows < oldRows) {
        beginRemoveRows(QModelIndex(), newRows - header, oldRows - header - 1);
        m_table.SetRows(newRows);
        endRemoveRows();
    }
}

void CGridItemModel::SetCols(int cols)
{
    const int oldCols = m_table.GetCols();
    const int newCols = std::max(cols, m_table.GetFixedCols());
    if (newCols > oldCols) {
        beginInsertColumns(QModelIndex(), oldCols, newCols - 1);
        m_table.SetCols(newCols);
        endInsertColumns();
    } else if (newCols < oldCols) {
        beginRemoveColumns(QModelIndex(), newCols, oldCols - 1);
        m_table.SetCols(newCols);
        endRemoveColumns();
    }
}

void CGridItemModel::SetFixedRows(int rows)
{
    Reset([&] { m_table.SetFixedRows(rows); });
}

void CGridItemModel::SetFixedCols(int cols)
{
    Reset([&] { m_table.SetFixedCols(cols); });
}

void CGridItemModel::SetText(int row, int col, const CString& text)
{
    // An unchanged text sends no signals, so a cellChanged handler that writes the same text again
    // does not loop.
    if (!m_table.Contains(row, col) || m_table.GetText(row, col) == text)
        return;
    m_table.SetText(row, col, text);
    CellsChanged(row, col, row, col);
    emit cellChanged(row, col);
}

int CGridItemModel::AddItem(const CString& item, int index)
{
    const int header = HeaderRows();
    const int row = index == -1 ? m_table.GetRows() : index;
    if (row < 0 || row > m_table.GetRows())
        return -1;
    // A row put in above the model's first row pushes the header text down, which an insertion in
    // model rows cannot express.
    if (row < header) {
        Reset([&] { m_table.AddItem(item, row); });
        return row;
    }
    beginInsertRows(QModelIndex(), row - header, row - header);
    m_table.AddItem(item, row);
    endInsertRows();
    return row;
}

void CGridItemModel::RemoveItem(int row)
{
    const int header = HeaderRows();
    if (row < 0 || row >= m_table.GetRows())
        return;
    if (row < header) {
        Reset([&] { m_table.RemoveItem(row); });
        return;
    }
    beginRemoveRows(QModelIndex(), row - header, row - header);
    m_table.RemoveItem(row);
    endRemoveRows();
}

// Views are told to redraw, but cellChanged is not emitted for the emptied cells.
void CGridItemModel::ClearCells()
{
    m_table.ClearCells();
    CellsChanged(0, 0, m_table.GetRows() - 1, m_table.GetCols() - 1);
}

void CGridItemModel::ChangeColumn(int col, const std::function<void(CGridTable::Column&)>& change)
{
    CGridTable::Column* column = m_table.EditColumn(col);
    if (!column)
        return;
    change(*column);
    CellsChanged(0, col, m_table.GetRows() - 1, col);
}

void CGridItemModel::ChangeCells(int row1, int col1, int row2, int col2,
                                 const std::function<void(CGridTable::Cell&)>& change)
{
    m_table.ForEachCell(row1, col1, row2, col2, change);
    // The corners are sorted because CellsChanged ignores a block whose first row or column lies
    // beyond its last.
    CellsChanged(std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2));
}

// The returned index is what a cell keeps in its picture field; CellData shows no picture for a
// negative one.
int CGridItemModel::AddPicture(const QPixmap& picture)
{
    m_pictures.push_back(picture);
    return static_cast<int>(m_pictures.size()) - 1;
}

void CGridItemModel::SetEditable(GridEditable editable)
{
    m_editable = editable;
    CellsChanged(0, 0, m_table.GetRows() - 1, m_table.GetCols() - 1);
}

void CGridItemModel::SetFixedBackColor(const QColor& color)
{
    m_fixedBack = color;
    CellsChanged(0, 0, m_table.GetRows() - 1, m_table.GetCols() - 1);
}

// Tells the view about changed cells, the header row included.
void CGridItemModel::CellsChanged(int row1, int col1, int row2, int col2)
{
    // Callers pass whole-grid ranges without checking for an empty grid: its last row is then -1,
    // and nothing is sent.
    row1 = std::max(row1, 0);
    col1 = std::max(col1, 0);
    row2 = std::min(row2, m_table.GetRows() - 1);
    col2 = std::min(col2, m_table.GetCols() - 1);
    if (row1 > row2 || col1 > col2)
        return;
    // A block may span both parts. With one header row, grid rows 0 to 4 send headerDataChanged
    // and then dataChanged for model rows 0 to 3.
    const int header = HeaderRows();
    if (row1 < header)
        emit headerDataChanged(Qt::Horizontal, col1, col2);
    if (row2 >= header)
        emit dataChanged(index(std::max(row1, header) - header, col1), index(row2 - header, col2));
}

bool CGridItemModel::MayEdit(int row, int col) const
{
    if (m_editable == GridEditable::None || !m_table.Contains(row, col) || m_table.IsFixed(row, col))
        return false;
    // The program's filter is asked last, only for cells the grid itself lets the user edit.
    // flags() leaves it out, so a cell it refuses still counts as editable there and is stopped in
    // createEditor or, for a check box, in setData.
    return !m_mayEdit || m_mayEdit(row, col);
}

int CGridItemModel::rowCount(const QModelIndex& parent) const
{
    // Qt asks for the children of cells too; a flat table must answer 0.
    return parent.isValid() ? 0 : m_table.GetRows() - HeaderRows();
}

int CGridItemModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_table.GetCols();
}

QVariant CGridItemModel::CellData(int row, int col, int role) const
{
    const CGridTable::Cell* cell = m_table.CellAt(row, col);
    if (!cell)
        return QVariant();
    const CGridTable::Column& column = m_table.ColumnAt(col);
    // Fixed cells of a check box column show their text instead of a box.
    const bool checkBox = column.checkBox && !m_table.IsFixed(row, col);
    switch (role) {
    case Qt::DisplayRole:
        if (checkBox)
            return QVariant();
        // Header rows show their text; below them the column's format holds,
        // in fixed columns too.
        return ToQString(row < m_table.GetFixedRows() ? cell->text : FormatGridCell(column.format, cell->text));
    case Qt::EditRole:
        return ToQString(GridEditText(column.format, cell->text));
    case Qt::CheckStateRole:
        if (!checkBox)
            return QVariant();
        return IsChecked(cell->text) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(ToQtAlignment(cell->alignment.value_or(column.alignment), cell->text));
    case Qt::BackgroundRole:
        // The cell's own colour wins over the fixed one; without either, the view paints its usual
        // background.
        if (cell->backColor)
            return ColorFromColorRef(*cell->backColor);
        if (m_table.IsFixed(row, col) && m_fixedBack)
            return *m_fixedBack;
        return QVariant();
    case Qt::DecorationRole:
        if (cell->picture >= 0 && cell->picture < static_cast<int>(m_pictures.size()))
            return m_pictures[static_cast<size_t>(cell->picture)];
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant CGridItemModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    return CellData(GridRow(index), index.column(), role);
}

QVariant CGridItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // No background is given for the header, so a colour set on a row 0 cell does not show there.
    if (orientation != Qt::Horizontal || HeaderRows() == 0 || role == Qt::BackgroundRole)
        return QVariant();
    return CellData(0, section, role);
}

Qt::ItemFlags CGridItemModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int row = GridRow(index);
    const int col = index.column();
    if (m_editable == GridEditable::None || m_table.IsFixed(row, col))
        return flags;
    // Check box cells are not editable, so no text editor opens on them; a click arrives in
    // setData as CheckStateRole.
    return flags | (m_table.ColumnAt(col).checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool CGridItemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    const int row = GridRow(index);
    const int col = index.column();
    CString text;
    if (role == Qt::EditRole) {
        const std::optional<CString> stored = StoredTextOfEdit(row, col, ToCString(value.toString()));
        if (!stored) {
            // The signal carries the text as typed, so that it can be offered again for
            // correction; the cell keeps its old text.
            emit editRefused(row, col, value.toString());
            return false;
        }
        text = *stored;
    } else if (role == Qt::CheckStateRole && m_table.ColumnAt(col).checkBox) {
        // No editor is created for a check box, so this is where its edit gets permission.
        if (!MayEdit(row, col))
            return false;
        text = value.toInt() == Qt::Checked ? "1" : "0";
    } else {
        return false;
    }
    SetText(row, col, text);
    // Sent after cellChanged, and also when the edit left the text as it was.
    emit cellEdited(row, col);
    return true;
}

std::optional<CString> CGridItemModel::StoredTextOfEdit(int row, int col, const CString& typed) const
{
    const CString& format = m_table.ColumnAt(col).format;
    if (!IsPercentGridFormat(format))
        return typed;
    // A stored "0.50" edits as "50"; closing the editor untouched keeps "0.50" rather than "0.5".
    // A stored text that is no number also passes here without the range check.
    const CString& stored = m_table.GetText(row, col);
    // Left as it was shown: the cell keeps its own digits.
    if (typed == GridEditText(format, stored))
        return stored;
    const CString header = m_table.GetFixedRows() > 0 ? m_table.GetText(0, col) : CString();
    // Points into header, which must therefore live until the check below is done.
    const char* field = header.IsEmpty() ? "数值" : header.GetString();
    CString number = typed;
    // The user may type the sign: " 25%" is checked as "25" and stored as "0.25".
    number.Trim();
    if (number.Right(1) == "%")
        number = number.Left(number.GetLength() - 1);
    const std::optional<double> percent = AcceptNumberWithin(field, number, 0.0, 100.0);
    if (!percent)
        return std::nullopt;
    return GridFractionText(*percent);
}
