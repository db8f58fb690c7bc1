#include "scoring/ScoreSheetExport.h"

#include "scoring/ScoreResultTable.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <vector>

namespace {

constexpr double kFontSize = 11;
// The height of one line of the 11-point font, in points.
constexpr double kLineHeight = 15;
// Column widths in character widths: the space around a cell's text and
// the bounds beyond which a column does not grow or shrink.
constexpr int kCellPadding = 2;
constexpr int kMinColWidth = 6;
constexpr int kMaxColWidth = 40;
constexpr std::size_t kMaxStemBytes = 80;

// The code points of a UTF-8 text with their byte lengths; a byte that
// starts no valid sequence comes back as 0xFFFD of length 1.
struct CodePoint {
    char32_t value;
    std::size_t length;
};

CodePoint DecodeAt(const std::string& text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return {lead, 1};
    const std::size_t length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (length == 0 || at + length > text.size())
        return {0xFFFD, 1};
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {0xFFFD, 1};
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    return {value, length};
}

// Characters no file name may hold here or on the platforms the sheet is
// carried to; an undecodable byte counts as one.
bool IsReservedInFileName(char32_t value)
{
    return value < 0x20 || value == 0x7F || value == 0xFFFD ||
           (value < 0x80 && std::strchr("/\\:*?\"<>|", static_cast<int>(value)) != nullptr);
}

bool IsWide(char32_t value)
{
    return (value >= 0x1100 && value <= 0x115F) || (value >= 0x2E80 && value <= 0xA4CF) ||
           (value >= 0xAC00 && value <= 0xD7A3) || (value >= 0xF900 && value <= 0xFAFF) ||
           (value >= 0xFE30 && value <= 0xFE4F) || (value >= 0xFF00 && value <= 0xFF60) ||
           (value >= 0xFFE0 && value <= 0xFFE6) || (value >= 0x20000 && value <= 0x3FFFD);
}

// The width of every line of a text (lines end at a line feed, which the
// last line needs not have; a carriage return takes no room).
std::vector<int> LineWidths(const CString& text)
{
    std::vector<int> widths{0};
    const std::string& bytes = text.str();
    for (std::size_t at = 0; at < bytes.size();) {
        const CodePoint point = DecodeAt(bytes, at);
        at += point.length;
        if (point.value == '\n')
            widths.push_back(0);
        else if (point.value != '\r')
            widths.back() += IsWide(point.value) ? 2 : 1;
    }
    if (widths.size() > 1 && widths.back() == 0)
        widths.pop_back();
    return widths;
}

// Where each cell stands among the merged ranges.
class SheetLayout {
public:
    explicit SheetLayout(const CScoreResultTable& table) : m_table(table)
    {
        for (const ScoreMerge& merge : table.GetMerges()) {
            if (merge.firstRow == merge.lastRow && merge.firstCol == merge.lastCol)
                continue;
            m_ranges.push_back(merge);
        }
        for (const ScoreMerge& range : m_ranges) {
            for (int row = range.firstRow; row <= range.lastRow; ++row) {
                for (char col = range.firstCol; col <= range.lastCol; ++col) {
                    if (row != range.firstRow || col != range.firstCol)
                        m_covered.insert({row - 1, col - 'A'});
                }
            }
        }
        ComputeColumnWidths();
    }

    // The ranges merged on the sheet: the table's, single cells left out.
    const std::vector<ScoreMerge>& Ranges() const { return m_ranges; }
    // A cell inside a merged range but not its first: the range's value
    // stands for it.
    bool IsCovered(int row, int col) const { return m_covered.count({row, col}) != 0; }
    int ColumnWidth(int col) const { return m_widths[static_cast<std::size_t>(col)]; }

    // The height of a row in points: as many lines as its fullest cell
    // wraps into within the columns it spans.
    double RowHeight(int row) const
    {
        int lines = 1;
        for (int col = 0; col < CScoreResultTable::kCols; ++col) {
            if (IsCovered(row, col))
                continue;
            const ScoreMerge* range = RangeStartingAt(row, col);
            if (range && range->firstRow != range->lastRow)
                continue;
            int room = 0;
            const int lastCol = range ? range->lastCol - 'A' : col;
            for (int spanned = col; spanned <= lastCol; ++spanned)
                room += ColumnWidth(spanned);
            room = std::max(1, room - kCellPadding);
            int cellLines = 0;
            for (const int width : LineWidths(m_table.Cell(row, col).text))
                cellLines += std::max(1, (width + room - 1) / room);
            lines = std::max(lines, cellLines);
        }
        return lines * kLineHeight;
    }

private:
    const ScoreMerge* RangeStartingAt(int row, int col) const
    {
        for (const ScoreMerge& range : m_ranges) {
            if (range.firstRow == row + 1 && range.firstCol - 'A' == col)
                return &range;
        }
        return nullptr;
    }

    // A column is as wide as the longest line of its cells that span no
    // other column, within the bounds.
    void ComputeColumnWidths()
    {
        m_widths.assign(CScoreResultTable::kCols, kMinColWidth);
        for (int row = 0; row < m_table.GetRowCount(); ++row) {
            for (int col = 0; col < CScoreResultTable::kCols; ++col) {
                const ScoreMerge* range = RangeStartingAt(row, col);
                if (IsCovered(row, col) || (range && range->firstCol != range->lastCol))
                    continue;
                const std::vector<int> widths = LineWidths(m_table.Cell(row, col).text);
                const int longest = *std::max_element(widths.begin(), widths.end()) + kCellPadding;
                int& width = m_widths[static_cast<std::size_t>(col)];
                width = std::clamp(std::max(width, longest), kMinColWidth, kMaxColWidth);
            }
        }
    }

    const CScoreResultTable& m_table;
    std::vector<ScoreMerge> m_ranges;
    std::set<std::pair<int, int>> m_covered;
    std::vector<int> m_widths;
};

// The cell formats of the sheet: one per number of decimals, one for texts.
class SheetFormats {
public:
    explicit SheetFormats(lxw_workbook* book) : m_book(book) {}

    lxw_format* For(const ScoreCell& cell)
    {
        lxw_format*& format = m_formats[cell.decimals];
        if (!format) {
            format = workbook_add_format(m_book);
            format_set_font_size(format, kFontSize);
            format_set_border(format, LXW_BORDER_THIN);
            format_set_align(format, LXW_ALIGN_CENTER);
            format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
            format_set_text_wrap(format);
            if (cell.IsNumber()) {
                const std::string decimals = cell.decimals > 0 ? "." + std::string(cell.decimals, '0') : "";
                format_set_num_format(format, ("0" + decimals).c_str());
            }
        }
        return format;
    }

private:
    lxw_workbook* m_book;
    std::map<int, lxw_format*> m_formats;
};

lxw_error WriteCell(lxw_worksheet* sheet, int row, int col, const ScoreCell& cell, SheetFormats& formats)
{
    const auto r = static_cast<lxw_row_t>(row);
    const auto c = static_cast<lxw_col_t>(col);
    if (cell.IsNumber())
        return worksheet_write_number(sheet, r, c, cell.value, formats.For(cell));
    if (cell.text.IsEmpty())
        return worksheet_write_blank(sheet, r, c, formats.For(cell));
    return worksheet_write_string(sheet, r, c, cell.text, formats.For(cell));
}

lxw_error WriteSheet(lxw_workbook* book, const CScoreResultTable& table)
{
    lxw_worksheet* sheet = workbook_add_worksheet(book, "评分结果");
    if (!sheet)
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    const SheetLayout layout(table);
    SheetFormats formats(book);
    for (int col = 0; col < CScoreResultTable::kCols; ++col) {
        const auto c = static_cast<lxw_col_t>(col);
        if (const lxw_error error = worksheet_set_column(sheet, c, c, layout.ColumnWidth(col), nullptr))
            return error;
    }
    for (const ScoreMerge& range : layout.Ranges()) {
        const ScoreCell& first = table.Cell(range.firstRow - 1, range.firstCol - 'A');
        const lxw_error error = worksheet_merge_range(
            sheet, static_cast<lxw_row_t>(range.firstRow - 1), static_cast<lxw_col_t>(range.firstCol - 'A'),
            static_cast<lxw_row_t>(range.lastRow - 1), static_cast<lxw_col_t>(range.lastCol - 'A'), "",
            formats.For(first));
        if (error)
            return error;
    }
    for (int row = 0; row < table.GetRowCount(); ++row) {
        if (const lxw_error error = worksheet_set_row(sheet, static_cast<lxw_row_t>(row), layout.RowHeight(row), nullptr))
            return error;
        for (int col = 0; col < CScoreResultTable::kCols; ++col) {
            if (layout.IsCovered(row, col))
                continue;
            if (const lxw_error error = WriteCell(sheet, row, col, table.Cell(row, col), formats))
                return error;
        }
    }
    return LXW_NO_ERROR;
}

CString Reason(const char* what, const char* detail)
{
    CString reason(what);
    if (detail && *detail)
        reason += CString("：") + detail;
    return reason;
}

// The whole workbook at path; empty on success, otherwise why not.
CString WriteWorkbook(const std::string& path, const CScoreResultTable& table)
{
    lxw_workbook* book = workbook_new(path.c_str());
    if (!book)
        return Reason("无法创建评分表", lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
    const lxw_error written = WriteSheet(book, table);
    // Closing writes the file; it also frees a book that failed.
    const lxw_error closed = workbook_close(book);
    if (written)
        return Reason("无法写入评分表", lxw_strerror(written));
    if (closed)
        return Reason("无法保存评分表文件", lxw_strerror(closed));
    return {};
}

} // namespace

CString ExportScoreSheet(const CScoreResultTable& table, const CString& path)
{
    namespace fs = std::filesystem;
    const fs::path target(path.str());
    fs::path partial = target;
    partial += ".part";
    CString failure = WriteWorkbook(partial.string(), table);
    if (failure.IsEmpty()) {
        std::error_code error;
        fs::rename(partial, target, error);
        if (error)
            failure = Reason("无法保存评分表文件", error.message().c_str());
    }
    if (!failure.IsEmpty()) {
        std::error_code ignored;
        fs::remove(partial, ignored);
    }
    return failure;
}

CString ScoreSheetFileStem(const CString& entrant)
{
    const std::string& text = entrant.str();
    std::string kept;
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint point = DecodeAt(text, at);
        if (!IsReservedInFileName(point.value)) {
            if (kept.size() + point.length > kMaxStemBytes)
                break;
            kept.append(text, at, point.length);
        }
        at += point.length;
    }
    CString stem(kept);
    stem.Trim(" .");
    return stem.IsEmpty() ? CString("评分结果") : stem;
}
