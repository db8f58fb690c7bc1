/*
 * A table widget that keeps its contents and layout in a model's CGridTable and shows them through
 * QTableView. Callers count grid rows, header rows included, while the view counts from the first
 * row below the header; ViewRow, CellIndex and GridRow convert between the two. Setters write to
 * the model, whose signals then rebuild the merged blocks and refit the columns and rows that were
 * asked to fit. Widths are stored in twips and turned into pixels for the view, and a model reset
 * puts the whole stored layout back.
 */
#include "platform/grid/DataGrid.h"

#include "platform/grid/GridColor.h"
#include "platform/grid/GridItemDelegate.h"
#include "platform/grid/GridItemModel.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QLayout>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <fstream>
#include <utility>

namespace {

constexpr int kTwipsPerInch = 1440;
// What a cell shows its text in is narrower than the text's size hint by
// the grid line, and the text's width is rounded: room for both.
constexpr int kTextFitSlack = 4;

} // namespace

// The model and the delegate are children of the grid, so Qt deletes them with it. The delegate
// reports a pressed cell button through the callback, which becomes the cellButtonClicked signal.
CDataGrid::CDataGrid(QWidget* parent)
    : QTableView(parent), m_model(new CGridItemModel(this)),
      m_delegate(new CGridItemDelegate(
          *m_model, [this](int row, int col) { emit cellButtonClicked(row, col); }, this))
{
    // Comes before the connections below: setModel gives the view a new selection model, and
    // currentChanged must be connected to that one.
    setModel(m_model);
    setItemDelegate(m_delegate);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
    SetSelectionMode(GridSelection::Free);
    SetEditable(GridEditable::None);
    m_model->SetFixedBackColor(palette().color(QPalette::Button));
    // A listener of beforeEdit refuses the edit by setting the flag through the pointer, so it has
    // to be connected directly. With no listener the flag stays false and the edit goes on.
    m_model->SetEditFilter([this](int row, int col) {
        bool cancel = false;
        emit beforeEdit(row, col, &cancel);
        return !cancel;
    });

    connect(m_model, &CGridItemModel::cellChanged, this, &CDataGrid::cellChanged);
    connect(m_model, &CGridItemModel::cellEdited, this, &CDataGrid::afterEdit);
    connect(m_model, &CGridItemModel::editRefused, this, &CDataGrid::ReopenRefusedEdit);
    // Connected after setModel, so the view and its headers have handled the reset themselves
    // before the widths and hidden rows are put back.
    connect(m_model, &QAbstractItemModel::modelReset, this, &CDataGrid::ApplyLayout);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, signal, this, &CDataGrid::RefreshSpans);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &CDataGrid::RefreshSpans);
    // Read at each signal rather than once, since the number of header rows can change. With one
    // header row, model rows 0 to 2 are grid rows 1 to 3.
    const auto header = [this] { return m_model->HeaderRows(); };
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this, header](const QModelIndex&, int first, int last) {
        KeepFitted(first + header(), last + header(), 0, GetCols() - 1);
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this, header](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                KeepFitted(topLeft.row() + header(), bottomRight.row() + header(), topLeft.column(),
                           bottomRight.column());
            });
    // Passing row 0 alone makes WidenColumn measure the header without going through the rows
    // below it.
    connect(m_model, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation, int first, int last) { KeepFitted(0, 0, first, last); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        emit cellDoubleClicked(m_model->GridRow(index), index.column());
    });
    // Listeners get -1, -1 when no cell is current any more.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        emit currentCellChanged(current.isValid() ? m_model->GridRow(current) : -1,
                                current.isValid() ? current.column() : -1);
    });
    ApplyLayout();
}

CDataGrid::~CDataGrid() = default;

void CDataGrid::ReopenRefusedEdit(int row, int col, const QString& typed)
{
    // The refused editor is still open: the view closes it after the edit,
    // and the cell keeps the edit rather than moving on.
    m_editRefused = true;
    // Follows the cell if rows come or go before the timer fires, and turns invalid if the cell
    // itself is removed.
    const QPersistentModelIndex cell(m_model->CellIndex(row, col));
    // A zero timer runs once control is back in the event loop, when the closing of the old editor
    // is over. With the grid as context, the call is dropped if the grid is destroyed first.
    QTimer::singleShot(0, this, [this, cell, typed] {
        // An edit the user began elsewhere meanwhile goes on.
        if (!cell.isValid() || !isVisible() || state() == QAbstractItemView::EditingState)
            return;
        setCurrentIndex(cell);
        edit(cell);
        // edit() has the editor filled from the model, so the refused text is put back after it
        // and the user can correct it.
        if (QWidget* editor = indexWidget(cell))
            CGridItemDelegate::ShowText(*editor, typed);
    });
}

void CDataGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Reads and clears the flag in one step, so one refusal affects one closing. Without NoHint, a
    // Tab would open the next cell's editor while the refused one waits to be reopened.
    if (std::exchange(m_editRefused, false))
        hint = QAbstractItemDelegate::NoHint;
    QTableView::closeEditor(editor, hint);
}

// Gives a negative number for a header row, so callers keep to rows from HeaderRows() on.
int CDataGrid::ViewRow(int row) const
{
    return row - m_model->HeaderRows();
}

int CDataGrid::TwipsToPixels(int twips) const
{
    // Adding half the divisor rounds to the nearest pixel: at 96 dpi, 1000 twips are 66.67 pixels
    // and give 67.
    return (twips * logicalDpiX() + kTwipsPerInch / 2) / kTwipsPerInch;
}

int CDataGrid::PixelsToTwips(int pixels) const
{
    // Rounded the same way. At 96 dpi, 67 pixels give 1005 twips, not the 1000 they may have come
    // from, but 1005 gives 67 pixels again.
    return (pixels * kTwipsPerInch + logicalDpiX() / 2) / logicalDpiX();
}

// Puts what the table keeps about columns and rows onto the view, after the
// model was reset.
void CDataGrid::ApplyLayout()
{
    const CGridTable& table = m_model->Table();
    horizontalHeader()->setVisible(table.GetFixedRows() > 0);
    for (int col = 0; col < table.GetCols(); ++col) {
        const CGridTable::Column& column = table.ColumnAt(col);
        // A negative width means none was set; the column then keeps the width the view gives it.
        if (column.widthTwips >= 0)
            setColumnWidth(col, TwipsToPixels(column.widthTwips));
        setColumnHidden(col, column.hidden);
    }
    for (int row = m_model->HeaderRows(); row < table.GetRows(); ++row)
        QTableView::setRowHidden(ViewRow(row), table.IsRowHidden(row));
    RefreshSpans();
    // Runs last, since fitting starts from the widths and hidden states just applied.
    KeepFitted(0, table.GetRows() - 1, 0, table.GetCols() - 1);
}

// Refits after a change to the given grid rows and columns, both ends included. It touches the
// columns once passed to WidenToContents, and the rows if FitRowsToContents was called.
void CDataGrid::KeepFitted(int row1, int row2, int col1, int col2)
{
    for (const int col : m_widenedCols) {
        // The set may still hold columns that have since been cut off by SetCols.
        if (col >= col1 && col <= col2 && col < GetCols())
            WidenColumn(col, row1, row2);
    }
    if (m_rowsFitted) {
        for (int row = std::max(row1, m_model->HeaderRows()); row <= std::min(row2, GetRows() - 1); ++row)
            FitRow(row);
    }
}

void CDataGrid::RefreshSpans()
{
    const CGridTable& table = m_model->Table();
    // Cleared before the merging test, so that switching merging off also removes the blocks
    // already shown.
    clearSpans();
    if (!table.IsMerging())
        return;
    const int header = m_model->HeaderRows();
    // Taken by copy because the block may be trimmed: with one header row, a block of 3 rows at
    // row 0 becomes one of 2 rows at row 1, which is view row 0.
    for (CGridTable::Span span : table.Spans()) {
        if (span.row < header) {
            // The column header is drawn apart: a block that starts there
            // merges only the rows below it.
            span.rowSpan -= header - span.row;
            span.row = header;
            if (span.rowSpan < 2 && span.colSpan < 2)
                continue;
        }
        setSpan(ViewRow(span.row), span.col, span.rowSpan, span.colSpan);
    }
}

// Shows a cell's text as a tool tip when the cell is too narrow for it, and leaves the other
// events to the view.
bool CDataGrid::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.data().toString();
    // The cell's rectangle goes along so that the tip vanishes once the mouse leaves the cell.
    if (index.isValid() && !text.isEmpty() && sizeHintForIndex(index).width() + kTextFitSlack > visualRect(index).width())
        QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
    else
        QToolTip::hideText();
    // Reported as handled, so the view does not go on to show a tip of its own.
    return true;
}

// Qt makes a first cell current when a view without one gets the focus. That is taken back here,
// so GetRow still gives -1 until the user or the program picks a cell; listeners of
// currentCellChanged see the cell come and go.
void CDataGrid::focusInEvent(QFocusEvent* event)
{
    const bool hadCurrent = currentIndex().isValid();
    QTableView::focusInEvent(event);
    // NoUpdate drops the current cell but leaves the selection as it is.
    if (!hadCurrent && currentIndex().isValid())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

int CDataGrid::GetRows() const
{
    return m_model->Table().GetRows();
}

void CDataGrid::SetRows(int rows)
{
    m_model->SetRows(rows);
}

int CDataGrid::GetCols() const
{
    return m_model->Table().GetCols();
}

void CDataGrid::SetCols(int cols)
{
    m_model->SetCols(cols);
    // Brings the widths, hidden states and merged blocks of the new set of columns onto the view.
    ApplyLayout();
}

int CDataGrid::GetFixedRows() const
{
    return m_model->Table().GetFixedRows();
}

void CDataGrid::SetFixedRows(int rows)
{
    m_model->SetFixedRows(rows);
}

int CDataGrid::GetFixedCols() const
{
    return m_model->Table().GetFixedCols();
}

void CDataGrid::SetFixedCols(int cols)
{
    m_model->SetFixedCols(cols);
}

CString CDataGrid::GetTextMatrix(int row, int col) const
{
    return m_model->Table().GetText(row, col);
}

void CDataGrid::SetTextMatrix(int row, int col, const CString& text)
{
    m_model->SetText(row, col, text);
}

double CDataGrid::GetValueMatrix(int row, int col) const
{
    return m_model->Table().GetValue(row, col);
}

int CDataGrid::AddItem(const CString& item, int index)
{
    return m_model->AddItem(item, index);
}

void CDataGrid::RemoveItem(int row)
{
    m_model->RemoveItem(row);
}

void CDataGrid::Clear()
{
    m_model->ClearCells();
}

bool CDataGrid::SaveGrid(const CString& path) const
{
    std::ofstream file(path.GetString(), std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    const CString text = m_model->Table().ToTabText();
    // The UTF-8 byte order mark goes first, so that programs reading the file can tell its
    // encoding.
    file << "\xEF\xBB\xBF" << text.str();
    // Closed before the result is read: buffered text may be written only now, and a full disk
    // would show up here.
    file.close();
    return static_cast<bool>(file);
}

int CDataGrid::GetRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? m_model->GridRow(current) : -1;
}

int CDataGrid::GetCol() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

// Cuts the grid down to its fixed rows, lets the caller fill it, then restores the current row and
// the scroll position. Both are restored by number, so after a change of order a different record
// may be current.
void CDataGrid::RefillRows(const std::function<void()>& fill)
{
    // Both are read before the rows go, as they cannot be told afterwards.
    const int current = GetRow();
    const int top = GetTopRow();
    SetRows(GetFixedRows());
    fill();
    // Also false for -1, when no cell was current.
    if (current >= GetFixedRows() && current < GetRows())
        SetRow(current);
    // Comes after SetRow, because making a cell current can scroll the view to it.
    if (top < GetRows())
        SetTopRow(top);
}

// Makes the row current in the column that was current, or in the first one if there was none, and
// selects the cell or, in the row modes, the whole row.
void CDataGrid::SetRow(int row)
{
    const int col = std::max(GetCol(), 0);
    const QModelIndex index = m_model->CellIndex(row, col);
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (selectionBehavior() == QAbstractItemView::SelectRows)
        flags |= QItemSelectionModel::Rows;
    // A row without a cell leaves nothing to select, so the current cell is dropped and the
    // selection cleared.
    if (!index.isValid())
        flags = QItemSelectionModel::Clear;
    selectionModel()->setCurrentIndex(index, flags);
}

void CDataGrid::SetIsSelected(int row, bool selected)
{
    const QModelIndex first = m_model->CellIndex(row, 0);
    if (!first.isValid())
        return;
    // The block covers every column, as isRowSelected in GetIsSelected asks for the full row.
    // Other selected rows and the current cell stay as they are.
    const QItemSelection block(first, m_model->index(first.row(), m_model->columnCount() - 1));
    selectionModel()->select(block, selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

bool CDataGrid::GetIsSelected(int row) const
{
    const QModelIndex first = m_model->CellIndex(row, 0);
    return first.isValid() && selectionModel()->isRowSelected(first.row(), QModelIndex());
}

void CDataGrid::SetTopRow(int row)
{
    // The current column is used so that scrolling up or down does not move the view sideways away
    // from it.
    const QModelIndex index = m_model->CellIndex(row, std::max(GetCol(), 0));
    if (index.isValid())
        scrollTo(index, QAbstractItemView::PositionAtTop);
}

int CDataGrid::GetTopRow() const
{
    // rowAt gives -1 when no row lies at the top edge, as in a grid without rows; that is passed
    // on rather than shifted by the header.
    const int viewRow = rowAt(0);
    return viewRow < 0 ? -1 : viewRow + m_model->HeaderRows();
}

void CDataGrid::SetSelectionMode(GridSelection mode)
{
    // Free selects a single cell, ListBox several rows with Ctrl and Shift, and the remaining
    // modes one row.
    setSelectionBehavior(mode == GridSelection::Free ? SelectItems : SelectRows);
    QTableView::setSelectionMode(mode == GridSelection::ListBox ? ExtendedSelection : SingleSelection);
}

void CDataGrid::SetEditable(GridEditable editable)
{
    m_model->SetEditable(editable);
    // The triggers say which gestures open an editor. They do not bind edit(), which
    // ReopenRefusedEdit calls, so the model is told the mode as well.
    switch (editable) {
    case GridEditable::None:
        setEditTriggers(NoEditTriggers);
        break;
    case GridEditable::Keyboard:
        setEditTriggers(EditKeyPressed | AnyKeyPressed);
        break;
    case GridEditable::KeyboardMouse:
        setEditTriggers(EditKeyPressed | AnyKeyPressed | DoubleClicked | SelectedClicked);
        break;
    }
}

GridEditable CDataGrid::GetEditable() const
{
    return m_model->Editable();
}

void CDataGrid::SetColWidth(int col, int twips)
{
    m_model->ChangeColumn(col, [twips](CGridTable::Column& column) { column.widthTwips = twips; });
    // A negative width is stored as "not set" and leaves the present width on screen.
    if (col >= 0 && col < GetCols() && twips >= 0)
        setColumnWidth(col, TwipsToPixels(twips));
}

int CDataGrid::GetColWidth(int col) const
{
    const int twips = m_model->Table().ColumnAt(col).widthTwips;
    // A stored width is returned as it was set, free of the rounding to pixels.
    return twips >= 0 ? twips : PixelsToTwips(columnWidth(col));
}

void CDataGrid::SetColAlignment(int col, GridAlignment alignment)
{
    m_model->ChangeColumn(col, [alignment](CGridTable::Column& column) { column.alignment = alignment; });
}

void CDataGrid::SetColFormat(int col, const CString& format)
{
    m_model->ChangeColumn(col, [&format](CGridTable::Column& column) { column.format = format; });
}

void CDataGrid::SetColComboList(int col, const CString& list)
{
    m_model->ChangeColumn(col, [&list](CGridTable::Column& column) { column.comboList = list; });
}

void CDataGrid::SetColHidden(int col, bool hidden)
{
    m_model->ChangeColumn(col, [hidden](CGridTable::Column& column) { column.hidden = hidden; });
    if (col >= 0 && col < GetCols())
        setColumnHidden(col, hidden);
}

bool CDataGrid::GetColHidden(int col) const
{
    return m_model->Table().ColumnAt(col).hidden;
}

void CDataGrid::SetColCheckBox(int col, bool checkBox)
{
    m_model->ChangeColumn(col, [checkBox](CGridTable::Column& column) { column.checkBox = checkBox; });
}

// Sizes the columns once to their contents, narrowing them too, unlike WidenToContents. The two
// ends may come in either order, and a negative col2 means col1 alone.
void CDataGrid::AutoSize(int col1, int col2)
{
    if (col2 < 0)
        col2 = col1;
    for (int col = std::max(std::min(col1, col2), 0); col <= std::min(std::max(col1, col2), GetCols() - 1); ++col) {
        resizeColumnToContents(col);
        const int twips = PixelsToTwips(columnWidth(col));
        // Stored as well, so that the next ApplyLayout does not bring the old width back.
        m_model->ChangeColumn(col, [twips](CGridTable::Column& column) { column.widthTwips = twips; });
    }
}

// Tells whether the cell lies in a block over several columns (across) or several rows (not
// across). The text of such a cell has more room than its own column or row, so the fitting
// methods leave it out.
bool CDataGrid::IsInMergedBlock(int row, int col, bool across) const
{
    const CGridTable& table = m_model->Table();
    if (!table.IsMerging())
        return false;
    for (const CGridTable::Span& span : table.Spans()) {
        if ((across ? span.colSpan : span.rowSpan) > 1 && row >= span.row && row < span.row + span.rowSpan &&
            col >= span.col && col < span.col + span.colSpan)
            return true;
    }
    return false;
}

void CDataGrid::WidenToContents(int col1, int col2)
{
    if (col2 < 0)
        col2 = col1;
    for (int col = std::max(std::min(col1, col2), 0); col <= std::min(std::max(col1, col2), GetCols() - 1); ++col) {
        // Remembered, so that KeepFitted widens the column again when longer texts arrive later.
        m_widenedCols.insert(col);
        WidenColumn(col, 0, GetRows() - 1);
    }
}

// Widens the column if the given rows need more room, and does not narrow it. Looking at the
// changed rows alone is enough, since the others were measured before.
void CDataGrid::WidenColumn(int col, int row1, int row2)
{
    const CGridTable& table = m_model->Table();
    const int header = m_model->HeaderRows();
    const int twips = table.ColumnAt(col).widthTwips;
    // The stored width comes first: the view reports 0 for a hidden column and the stretched size
    // for a last column that fills the grid.
    const int current = twips >= 0 ? TwipsToPixels(twips) : columnWidth(col);
    // The header counts only when the range reaches into it.
    int needed = header > 0 && row1 < header ? horizontalHeader()->sectionSizeHint(col) : 0;
    for (int row = std::max(row1, header); row <= std::min(row2, GetRows() - 1); ++row) {
        if (!table.IsRowHidden(row) && !IsInMergedBlock(row, col, true))
            needed = std::max(needed, sizeHintForIndex(m_model->CellIndex(row, col)).width() + kTextFitSlack);
    }
    // At 96 dpi, a need of 80 pixels against 67 stores 1200 twips, which are 80 pixels again.
    if (needed > current)
        SetColWidth(col, PixelsToTwips(needed));
}

// The width at which all shown columns fit without scrolling sideways. The vertical scroll bar is
// counted whether it shows or not, so its appearing later hides nothing.
int CDataGrid::GetFullWidth() const
{
    const CGridTable& table = m_model->Table();
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int col = 0; col < GetCols(); ++col) {
        if (table.ColumnAt(col).hidden)
            continue;
        // The stored width again, as a stretched last column would otherwise count with the room
        // it fills.
        const int twips = table.ColumnAt(col).widthTwips;
        width += twips >= 0 ? TwipsToPixels(twips) : columnWidth(col);
    }
    return width;
}

void CDataGrid::SetExtendLastCol(bool extend)
{
    horizontalHeader()->setStretchLastSection(extend);
}

void CDataGrid::SetRowHidden(int row, bool hidden)
{
    m_model->SetRowHidden(row, hidden);
    // Header rows have no row in the view, so for them the state is kept in the model alone.
    if (row >= m_model->HeaderRows() && row < GetRows())
        QTableView::setRowHidden(ViewRow(row), hidden);
}

void CDataGrid::FitRowsToContents()
{
    // From now on KeepFitted also refits rows whose cells change.
    m_rowsFitted = true;
    for (int row = m_model->HeaderRows(); row < GetRows(); ++row)
        FitRow(row);
}

// Sets the height by the cell with the most lines. Word wrap is off, so line breaks alone add
// lines: two breaks make three lines, and with a default height of 24 and a spacing of 15 the row
// becomes 54 high.
void CDataGrid::FitRow(int row)
{
    const CGridTable& table = m_model->Table();
    qsizetype lines = 1;
    for (int col = 0; col < GetCols(); ++col) {
        if (!table.ColumnAt(col).hidden && !IsInMergedBlock(row, col, false))
            lines = std::max(lines, m_model->CellIndex(row, col).data().toString().count(QLatin1Char('\n')) + 1);
    }
    // Each line more adds a line's height to the row of one line.
    setRowHeight(ViewRow(row), verticalHeader()->defaultSectionSize() +
                                   static_cast<int>(lines - 1) * fontMetrics().lineSpacing());
}

bool CDataGrid::GetRowHidden(int row) const
{
    return m_model->Table().IsRowHidden(row);
}

void CDataGrid::SetRowData(int row, void* data)
{
    m_model->SetRowData(row, data);
}

void* CDataGrid::GetRowData(int row) const
{
    return m_model->Table().GetRowData(row);
}

void CDataGrid::SetCellBackColor(int row1, int col1, int row2, int col2, COLORREF color)
{
    std::optional<COLORREF> back;
    // Colour 0 takes the cell's own colour away, so black cannot be given as a background.
    if (color != 0)
        back = color;
    m_model->ChangeCells(row1, col1, row2, col2, [back](CGridTable::Cell& cell) { cell.backColor = back; });
}

void CDataGrid::SetCellAlignment(int row1, int col1, int row2, int col2, GridAlignment alignment)
{
    m_model->ChangeCells(row1, col1, row2, col2, [alignment](CGridTable::Cell& cell) { cell.alignment = alignment; });
}

void CDataGrid::SetCellPicture(int row, int col, const QPixmap& picture)
{
    // A null picture stores -1, which removes the cell's picture; otherwise the model keeps the
    // picture and the cell its index.
    const int index = picture.isNull() ? -1 : m_model->AddPicture(picture);
    m_model->ChangeCells(row, col, row, col, [index](CGridTable::Cell& cell) { cell.picture = index; });
}

void CDataGrid::SetMergeCells(bool merge)
{
    // The model is told first, because RefreshSpans reads the merging state and the blocks from
    // its table.
    m_model->SetMerging(merge);
    RefreshSpans();
}

void CDataGrid::SetMergeCol(int col, bool merge)
{
    m_model->ChangeColumn(col, [merge](CGridTable::Column& column) { column.merge = merge; });
}

void CDataGrid::SetMergeRow(int row, bool merge)
{
    m_model->SetRowMerged(row, merge);
    RefreshSpans();
}

void CDataGrid::SetColors(const Colors& colors)
{
    // Starts from the present palette, so the roles not named here keep their colours.
    QPalette scheme = palette();
    scheme.setColor(QPalette::Base, ColorFromColorRef(colors.background));
    scheme.setColor(QPalette::Highlight, ColorFromColorRef(colors.selectionBackground));
    scheme.setColor(QPalette::Button, ColorFromColorRef(colors.fixedBackground));
    scheme.setColor(QPalette::Mid, ColorFromColorRef(colors.gridLines));
    setPalette(scheme);
    // The model holds the fixed cells' colour apart from the palette, so both are set, as in the
    // constructor.
    m_model->SetFixedBackColor(ColorFromColorRef(colors.fixedBackground));
}

// Widens the window until the grid shows all its columns, as far as the screen allows, and tells
// whether that was enough. A window that is already wide enough is left alone.
bool WidenToShowGrid(QWidget& window, CDataGrid& grid)
{
    if (QLayout* layout = window.layout())
        layout->activate();
    // What surrounds the grid keeps its width: a window of 600 with a grid of 400 that wants 550
    // needs 750. On a screen 700 wide it gets 700, and the result is false.
    const int needed = window.width() + grid.GetFullWidth() - grid.width();
    int width = needed;
    if (const QScreen* screen = window.screen())
        width = std::min(width, screen->availableGeometry().width());
    if (width > window.width())
        window.resize(width, window.height());
    return width >= needed;
}
