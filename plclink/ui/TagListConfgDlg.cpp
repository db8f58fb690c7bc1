/*
 * Keeps two point lists and two grids in step, with the bool "digital" choosing the pair in each
 * method. Grid row 0 is the header, so row n shows list entry n - 1, and every handler changes the
 * list before it redraws the row. New points pass through AskNewPoint, which runs the tag dialog
 * between a space check and a duplicate check. Edits go straight into the public lists and Cancel
 * does not undo them, so the owner must take the lists only after OK.
 */
#include "plclink/ui/TagListConfgDlg.h"

#include "platform/afx/PromptService.h"
#include "platform/grid/DataGrid.h"
#include "plclink/DataAreaCodec.h"
#include "plclink/ui/TagInfoDlg.h"
#include "plclink/ui/TemplateLayout.h"

#include <QPushButton>

#include <algorithm>

namespace {

// One width per column. The headers, the column count in SetUpGrid and the column numbers in
// ShowRow have to change along with it.
constexpr int kColumnTwips[] = {795, 900, 1455, 2205, 1005, 1005};
constexpr const char* kHeaders[] = {"#", "Data ID", "Tag Name", "Description", "High Limit", "Low Limit"};

// The value goes to Format with the type the caller passes, so format and type must agree: "%d"
// with an int, "%.2lf" with a double.
CString Number(const char* format, auto value)
{
    CString text;
    text.Format(format, value);
    return text;
}

void SetUpGrid(CDataGrid& grid)
{
    grid.SetCols(6);
    grid.SetFixedRows(1);
    grid.SetSelectionMode(GridSelection::ByRow);
    for (int col = 0; col < 6; ++col) {
        grid.SetColWidth(col, kColumnTwips[col]);
        grid.SetColAlignment(col, GridAlignment::CenterCenter);
        grid.SetTextMatrix(0, col, kHeaders[col]);
    }
    // The widths are the least a column gets: long tags and large limits
    // widen theirs, and the grid scrolls.
    grid.WidenToContents(0, 5);
}

} // namespace

CTagListConfgDlg::CTagListConfgDlg(int mode, int dataFormat, QWidget* parent)
    : CDialog(parent), m_nMode(mode), m_nDataFormat(dataFormat), m_digitalGrid(new CDataGrid(this)),
      m_analogGrid(new CDataGrid(this))
{
    setWindowTitle(QStringLiteral("Tag List Configuration"));
    const TemplateLayout layout(*this);
    // The order sets the second index of m_buttons, on which AddButton (0), InsertButton (1) and
    // DeleteButton (2) rely.
    const char* const texts[3] = {"Add", "Insert", "Delete"};
    for (const bool digital : {true, false}) {
        // The analog half repeats the digital one 160 units lower: the digital buttons sit at y
        // 18, 38 and 58, the analog ones at 178, 198 and 218.
        const int top = digital ? 4 : 164;
        layout.Group(digital ? "Digital：" : "Analog：", 7, top, 356, 154);
        layout.Place(&Grid(digital), 14, top + 14, 292, 134);
        for (int button = 0; button < 3; ++button) {
            auto* push = new QPushButton(QString::fromUtf8(texts[button]), this);
            layout.Place(push, 312, top + 14 + 20 * button, 44, 14);
            // Has to be stored before the connects below, because the button accessors dereference
            // this array.
            m_buttons[digital ? 0 : 1][button] = push;
        }
        SetUpGrid(Grid(digital));
        // The lambdas copy "digital", since the loop variable is gone by the time a button is
        // clicked.
        connect(&AddButton(digital), &QPushButton::clicked, this, [this, digital] { OnAdd(digital); });
        connect(&InsertButton(digital), &QPushButton::clicked, this, [this, digital] { OnInsert(digital); });
        connect(&DeleteButton(digital), &QPushButton::clicked, this, [this, digital] { OnDelete(digital); });
        connect(&Grid(digital), &CDataGrid::cellDoubleClicked, this, [this, digital] { OnDoubleClick(digital); });
    }
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    layout.Place(ok, 250, 328, 50, 16);
    layout.Place(cancel, 306, 328, 50, 16);
    layout.FixSize(370, 352);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CTagListConfgDlg::showEvent(QShowEvent* event)
{
    // Filling waits for the first show because the owner sets the lists after construction. The
    // flag keeps a later show from filling the grids again.
    if (!m_initialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CTagListConfgDlg::OnInitDialog()
{
    m_initialised = true;
    setWindowTitle(m_nMode == 0 ? QStringLiteral("Input Tag List Configuration")
                                : QStringLiteral("Output Tag List Configuration"));
    for (const bool digital : {true, false}) {
        // One row more than there are points, for the header: three points give four rows,
        // numbered 0 to 3.
        Grid(digital).SetRows(static_cast<int>(List(digital).size()) + 1);
        for (int row = 1; row < Grid(digital).GetRows(); ++row)
            ShowRow(digital, row);
    }
}

// The row must be at least 1 and its point already in the list; neither is checked here.
void CTagListConfgDlg::ShowRow(bool digital, int row)
{
    const CDataSource& point = List(digital)[static_cast<std::size_t>(row - 1)];
    CDataGrid& grid = Grid(digital);
    grid.SetTextMatrix(row, 0, Number("%d", row));
    grid.SetTextMatrix(row, 1, Number("%d", static_cast<int>(point.m_nDataID)));
    grid.SetTextMatrix(row, 2, point.m_strTagName);
    grid.SetTextMatrix(row, 3, point.m_strDescription);
    // Two decimals are for display only. The list keeps the full value, so 12.346 shows as 12.35
    // but opens unrounded in the tag dialog.
    grid.SetTextMatrix(row, 4, Number("%.2lf", point.m_dHighLimit));
    grid.SetTextMatrix(row, 5, Number("%.2lf", point.m_dLowLimit));
}

// Needed after a row is put in or taken out, as the rows below it still carry their old numbers.
void CTagListConfgDlg::Renumber(bool digital)
{
    for (int row = 1; row < Grid(digital).GetRows(); ++row)
        Grid(digital).SetTextMatrix(row, 0, Number("%d", row));
}

// Returns false, with "point" untouched, when the area is full, the dialog is cancelled or the
// item is already listed. The space check comes first so that nobody fills in a point that cannot
// be stored; the duplicate check has to wait until the item is known.
bool CTagListConfgDlg::AskNewPoint(bool digital, const char* duplicateMessage, const char* fullMessage,
                                   CDataSource& point)
{
    // Counts the new point in advance, and both lists because they share one area: with 10 digital
    // and 5 analog points, adding a digital one asks whether 11 and 5 fit.
    const int digitalCount = static_cast<int>(m_DigitalList.size()) + (digital ? 1 : 0);
    const int analogCount = static_cast<int>(m_AnalogList.size()) + (digital ? 0 : 1);
    if (!FitsDataArea(m_nDataFormat, digitalCount, analogCount)) {
        AfxMessageBox(fullMessage);
        return false;
    }
    CTagInfoDlg dialog(this);
    dialog.m_bDigital = digital;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const CDataSourceList& list = List(digital);
    // Compares item IDs within this one list; equal tag names or descriptions do not matter.
    if (std::any_of(list.begin(), list.end(), [&](const CDataSource& p) { return p.m_nDataID == dialog.m_nDataID; })) {
        AfxMessageBox(duplicateMessage);
        return false;
    }
    // The values go by position, with the high limit before the low one, so their order must
    // follow CDataSource.
    point = CDataSource{dialog.m_strTagName, dialog.m_strDescription, 0.0, dialog.m_dHighLimit, dialog.m_dLowLimit,
                        dialog.m_nDataID};
    return true;
}

void CTagListConfgDlg::OnAdd(bool digital)
{
    CDataSource point;
    if (!AskNewPoint(digital, "添加数据失败，列表中已存在该数据！", "添加数据失败，数据区已满（最多400字节）！", point))
        return;
    // The list grows first because ShowRow reads from it: a fourth point becomes entry 3 and is
    // shown in the new last row, 4.
    List(digital).push_back(point);
    Grid(digital).AddItem(CString());
    ShowRow(digital, Grid(digital).GetRows() - 1);
}

void CTagListConfgDlg::OnInsert(bool digital)
{
    const int row = Grid(digital).GetRow();
    // A row below 1 is the header or no row, and would give the list a negative index.
    if (row < 1) {
        AfxMessageBox("Please SELECT a ROW to insert...");
        return;
    }
    CDataSource point;
    if (!AskNewPoint(digital, "插入数据失败，列表中已存在该数据！", "插入数据失败，数据区已满（最多400字节）！", point))
        return;
    CDataSourceList& list = List(digital);
    // The new point goes before the selected one: with row 3 selected it becomes entry 2, and the
    // old third point moves to row 4.
    list.insert(list.begin() + (row - 1), point);
    Grid(digital).AddItem(CString(), row);
    ShowRow(digital, row);
    Renumber(digital);
}

void CTagListConfgDlg::OnDelete(bool digital)
{
    const int row = Grid(digital).GetRow();
    if (row < 1) {
        AfxMessageBox("Please SELECT a ROW to proceed...");
        return;
    }
    if (AfxMessageBox("是否确定要删除该数据点？删除后无法取消。", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CDataSourceList& list = List(digital);
    // Entry and grid row must go together, or each later row would show and edit the wrong point.
    list.erase(list.begin() + (row - 1));
    Grid(digital).RemoveItem(row);
    Renumber(digital);
}

void CTagListConfgDlg::OnDoubleClick(bool digital)
{
    const int row = Grid(digital).GetRow();
    if (row < 1) {
        AfxMessageBox("Please SELECT a ROW to proceed...");
        return;
    }
    // A reference into the list, so the assignments below change the stored point. The list must
    // not grow or shrink while the tag dialog is open.
    CDataSource& point = List(digital)[static_cast<std::size_t>(row - 1)];
    CTagInfoDlg dialog(this);
    dialog.m_bEditMode = true;
    dialog.m_bDigital = digital;
    dialog.m_strTagName = point.m_strTagName;
    dialog.m_nDataID = point.m_nDataID;
    dialog.m_strDescription = point.m_strDescription;
    dialog.m_dHighLimit = point.m_dHighLimit;
    dialog.m_dLowLimit = point.m_dLowLimit;
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog worked on copies, so leaving it with Cancel changes nothing in the list.
    point.m_nDataID = dialog.m_nDataID;
    point.m_strTagName = dialog.m_strTagName;
    point.m_strDescription = dialog.m_strDescription;
    point.m_dHighLimit = dialog.m_dHighLimit;
    point.m_dLowLimit = dialog.m_dLowLimit;
    ShowRow(digital, row);
}
