/*
 * Stores the grid as rows that own their cells, beside one vector of column settings. NewRow and
 * SetCols keep each row's cells as long as that vector, so the single bounds check in CellAt
 * covers both indexes. Text reads and writes pass through it, and row and column settings check
 * their own index. Spans works out the merged blocks from the current text at each call, so a
 * change of text needs no bookkeeping.
 */
#include "platform/grid/GridTable.h"

#include "platform/grid/GridCellText.h"

#include <algorithm>

namespace {

// GetText and ColumnAt return references, so an index outside the table needs objects that outlive
// the call.
const CString kEmptyText;
const CGridTable::Column kDefaultColumn;

// The cells of text between TAB characters.
std::vector<CString> SplitAtTabs(const std::string& text)
{
    // Neighbouring TABs give an empty part, so later texts keep their columns: "a\t\tb" gives "a",
    // "" and "b". An empty text gives one empty part.
    std::vector<CString> parts;
    size_t start = 0;
    for (;;) {
        const size_t tab = text.find('\t', start);
        if (tab == std::string::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, tab - start));
        start = tab + 1;
    }
}

} // namespace

// The columns must exist before the body runs, because NewRow sizes the cells by m_columns.
CGridTable::CGridTable() : m_columns(2)
{
    m_rows.push_back(NewRow());
}

CGridTable::Row CGridTable::NewRow() const
{
    Row row;
    row.cells.resize(m_columns.size());
    return row;
}

void CGridTable::SetRows(int rows)
{
    // With one header row, SetRows(0) leaves one row. m_fixedRows is never negative, so the cast
    // below cannot wrap for a negative count.
    rows = std::max(rows, m_fixedRows);
    if (rows < GetRows())
        m_rows.resize(static_cast<size_t>(rows));
    // Growing goes through NewRow because a Row made by resize would have no cells.
    while (GetRows() < rows)
        m_rows.push_back(NewRow());
}

void CGridTable::SetCols(int cols)
{
    cols = std::max(cols, m_fixedCols);
    m_columns.resize(static_cast<size_t>(cols));
    for (Row& row : m_rows)
        row.cells.resize(static_cast<size_t>(cols));
}

void CGridTable::SetFixedRows(int rows)
{
    m_fixedRows = std::max(rows, 0);
    if (GetRows() < m_fixedRows)
        SetRows(m_fixedRows);
}

void CGridTable::SetFixedCols(int cols)
{
    m_fixedCols = std::max(cols, 0);
    if (GetCols() < m_fixedCols)
        SetCols(m_fixedCols);
}

bool CGridTable::Contains(int row, int col) const
{
    return row >= 0 && row < GetRows() && col >= 0 && col < GetCols();
}

bool CGridTable::IsFixed(int row, int col) const
{
    return row < m_fixedRows || col < m_fixedCols;
}

const CGridTable::Cell* CGridTable::CellAt(int row, int col) const
{
    if (!Contains(row, col))
        return nullptr;
    return &m_rows[static_cast<size_t>(row)].cells[static_cast<size_t>(col)];
}

CGridTable::Cell* CGridTable::MutableCell(int row, int col)
{
    // The cast only removes the const that CellAt adds; the table itself is not const here. The
    // result is null outside the table.
    return const_cast<Cell*>(CellAt(row, col));
}

const CString& CGridTable::GetText(int row, int col) const
{
    const Cell* cell = CellAt(row, col);
    return cell ? cell->text : kEmptyText;
}

bool CGridTable::SetText(int row, int col, const CString& text)
{
    Cell* cell = MutableCell(row, col);
    if (!cell)
        return false;
    cell->text = text;
    return true;
}

double CGridTable::GetValue(int row, int col) const
{
    return GridCellValue(GetText(row, col));
}

int CGridTable::AddItem(const CString& item, int index)
{
    if (index == -1)
        index = GetRows();
    // An index equal to the row count is valid and inserts at the end.
    if (index < 0 || index > GetRows())
        return -1;
    Row row = NewRow();
    const std::vector<CString> texts = SplitAtTabs(item.str());
    // Surplus texts are dropped and cells without a text stay empty: with two columns, "a\tb\tc"
    // stores only "a" and "b".
    for (size_t col = 0; col < texts.size() && col < row.cells.size(); ++col)
        row.cells[col].text = texts[col];
    m_rows.insert(m_rows.begin() + index, std::move(row));
    return index;
}

bool CGridTable::RemoveItem(int row)
{
    if (row < 0 || row >= GetRows())
        return false;
    m_rows.erase(m_rows.begin() + row);
    return true;
}

// Only the text goes; a cell's colour, alignment and picture stay.
void CGridTable::ClearCells()
{
    for (Row& row : m_rows) {
        for (Cell& cell : row.cells)
            cell.text = CString();
    }
}

void* CGridTable::GetRowData(int row) const
{
    return row >= 0 && row < GetRows() ? m_rows[static_cast<size_t>(row)].data : nullptr;
}

void CGridTable::SetRowData(int row, void* data)
{
    if (row >= 0 && row < GetRows())
        m_rows[static_cast<size_t>(row)].data = data;
}

bool CGridTable::IsRowHidden(int row) const
{
    return row >= 0 && row < GetRows() && m_rows[static_cast<size_t>(row)].hidden;
}

void CGridTable::SetRowHidden(int row, bool hidden)
{
    if (row >= 0 && row < GetRows())
        m_rows[static_cast<size_t>(row)].hidden = hidden;
}

bool CGridTable::IsRowMerged(int row) const
{
    return row >= 0 && row < GetRows() && m_rows[static_cast<size_t>(row)].merged;
}

void CGridTable::SetRowMerged(int row, bool merged)
{
    if (row >= 0 && row < GetRows())
        m_rows[static_cast<size_t>(row)].merged = merged;
}

const CGridTable::Column& CGridTable::ColumnAt(int col) const
{
    if (col < 0 || col >= GetCols())
        return kDefaultColumn;
    return m_columns[static_cast<size_t>(col)];
}

CGridTable::Column* CGridTable::EditColumn(int col)
{
    if (col < 0 || col >= GetCols())
        return nullptr;
    return &m_columns[static_cast<size_t>(col)];
}

std::vector<CGridTable::Span> CGridTable::Spans() const
{
    std::vector<Span> spans;
    if (!m_merging)
        return spans;
    const int rows = GetRows();
    const int cols = GetCols();
    // One flag per cell, row by row: with 3 columns, cell (2, 1) has flag 2 * 3 + 1 = 7. The
    // column pass sets the flags and the row pass reads them, so the columns must come first.
    std::vector<bool> taken(static_cast<size_t>(rows * cols), false);
    auto isTaken = [&](int row, int col) { return taken[static_cast<size_t>(row * cols + col)]; };

    for (int col = 0; col < cols; ++col) {
        if (!ColumnAt(col).merge)
            continue;
        for (int first = 0; first < rows;) {
            int last = first;
            const CString& text = GetText(first, col);
            // An empty cell never starts a run, so blank stretches stay separate cells.
            while (!text.IsEmpty() && last + 1 < rows && GetText(last + 1, col) == text)
                ++last;
            if (last > first) {
                spans.push_back({first, col, last - first + 1, 1});
                for (int row = first; row <= last; ++row)
                    taken[static_cast<size_t>(row * cols + col)] = true;
            }
            // Continues behind the run. For the texts A, A, A, B the run is rows 0 to 2, giving
            // the span {0, col, 3, 1}, and the search goes on at row 3.
            first = last + 1;
        }
    }
    for (int row = 0; row < rows; ++row) {
        if (!IsRowMerged(row))
            continue;
        for (int first = 0; first < cols;) {
            int last = first;
            const CString& text = GetText(row, first);
            // A cell that belongs to a column run neither starts nor extends a row run; otherwise
            // two spans would cover the same cell.
            while (!text.IsEmpty() && !isTaken(row, first) && last + 1 < cols && !isTaken(row, last + 1)
                   && GetText(row, last + 1) == text)
                ++last;
            if (last > first)
                spans.push_back({row, first, 1, last - first + 1});
            first = last + 1;
        }
    }
    return spans;
}

CString CGridTable::ToTabText() const
{
    std::string text;
    for (const Row& row : m_rows) {
        for (size_t col = 0; col < row.cells.size(); ++col) {
            if (col > 0)
                text += '\t';
            text += row.cells[col].text.str();
        }
        // The last row gets its line end too, so the text is empty only for a table without rows.
        text += "\r\n";
    }
    return CString(text);
}
