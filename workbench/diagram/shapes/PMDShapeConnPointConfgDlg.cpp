/*
 * Lets the user edit a device's connection points as grid rows and writes them back only on Apply.
 * FillGrid makes one row per port, with the point's ID and a row state in hidden columns and the
 * port pointer as row data. Adding and deleting change just the grid and its states. OnApply reads
 * all the rows, passes each to ApplyRow, rebuilds the shape's ports and fills the grid again,
 * since the old port pointers no longer hold after the rebuild.
 */
#include "workbench/diagram/shapes/PMDShapeConnPointConfgDlg.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "platform/afx/PromptService.h"
#include "platform/diagramkit/FODrawPortsShape.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridCellText.h"
#include "platform/ui/DialogUnits.h"
#include "workbench/diagram/PMDDeviceShape.h"
#include "workbench/diagram/PMDPortShape.h"

#include <QPushButton>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The pictures whose points are fixed by their device: hand valve,
// automatic valve and automatic valve group.
constexpr std::array<UINT, 3> kFixedPointShapeTypes = {1302, 1321, 1318};

// Widths in twips, 1440 to the inch, so the caption column is about 0.9 inch wide and the others
// about 0.5.
constexpr int kPointCaptionColumnTwips = 1300;
constexpr int kPositionColumnTwips = 750;

// A point may sit slightly left or right of the shape.
constexpr double kMinX = -0.05;
// The wider range holds for X alone; ReadRow clamps Y and Z to 0 through 1.
constexpr double kMaxX = 1.05;

// Also used for IDs and row states. Ten significant digits write the largest DWORD, 4294967295, in
// full and without an exponent, so an ID survives the trip through its cell.
CString NumberText(double value)
{
    CString text;
    text.Format("%.10g", value);
    return text;
}

// Zero counts as "OUT" along with the negative values; ApplyRow turns the text back into 1 or -1.
CString DirectionText(int direction) { return direction > 0 ? "IN" : "OUT"; }

// A position cell: a plain number (0.5) or a percentage as the column shows
// it (50%).
std::optional<double> PositionValue(CString text)
{
    // "50%" loses its sign and becomes 50 * 0.01 = 0.5. A bare "50" stays fifty and is cut to the
    // upper limit by ReadRow.
    text.Trim();
    double scale = 1.0;
    if (!text.IsEmpty() && text.Right(1) == "%") {
        text = text.Left(text.GetLength() - 1);
        scale = 0.01;
    }
    if (!IsGridNumber(text))
        return std::nullopt;
    return GridCellValue(text) * scale;
}

} // namespace

// Every control is created with the dialog as its Qt parent, which deletes it, so the raw pointers
// need no cleanup here.
CPMDShapeConnPointConfgDlg::CPMDShapeConnPointConfgDlg(QWidget* parent)
    : CDialog(parent), m_grid(new CDataGrid(this)), m_add(new QPushButton(QStringLiteral("增加"), this)),
      m_delete(new QPushButton(QStringLiteral("删除"), this)), m_apply(new QPushButton(QStringLiteral("应用"), this)),
      m_close(new QPushButton(QStringLiteral("关闭"), this))
{
    setWindowTitle(QStringLiteral("连接点配置"));
    // The sizes below are dialog units converted through the dialog's font, so the layout scales
    // with that font.
    const DialogUnits units(font());
    setFixedSize(units.X(268), units.Y(156));
    m_grid->setGeometry(units.Rect(7, 7, 192, 138));
    m_add->setGeometry(units.Rect(216, 7, 50, 14));
    m_delete->setGeometry(units.Rect(216, 22, 50, 14));
    m_apply->setGeometry(units.Rect(216, 56, 50, 14));
    m_close->setGeometry(units.Rect(216, 131, 50, 14));
    m_close->setDefault(true);
    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
}

int CPMDShapeConnPointConfgDlg::exec()
{
    // Runs before the dialog shows, so the shape must be set by then. Each run fills the grid
    // anew, dropping edits that were left unapplied last time.
    OnInitDialog();
    return CDialog::exec();
}

void CPMDShapeConnPointConfgDlg::OnInitDialog()
{
    // Both conditions must hold for the two buttons to show: the caller has not switched adding
    // and deleting off, and the shape is not of a fixed-point type. Positions and directions stay
    // editable either way.
    const bool fixedPoints =
        m_shape && std::ranges::find(kFixedPointShapeTypes, m_shape->GetType()) != kFixedPointShapeTypes.end();
    const bool mayAddRemove = m_addRemoveEnabled && !fixedPoints;
    m_add->setVisible(mayAddRemove);
    m_delete->setVisible(mayAddRemove);
    SetUpGrid();
    FillGrid();
}

void CPMDShapeConnPointConfgDlg::SetUpGrid()
{
    m_grid->SetCols(7);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(0);
    m_grid->SetEditable(GridEditable::KeyboardMouse);
    // These two columns carry the keys ApplyRow works by, so they are hidden from the user but
    // must be filled for every row.
    m_grid->SetColHidden(kIdCol, true);
    m_grid->SetColHidden(kStateCol, true);
    for (int col : {kXCol, kYCol, kZCol}) {
        // The cells hold fractions while the format shows them as percentages, which is why
        // PositionValue takes both forms.
        m_grid->SetColFormat(col, "#%");
        m_grid->SetColWidth(col, kPositionColumnTwips);
    }
    m_grid->SetColComboList(kDirectionCol, "IN|OUT");
    m_grid->SetColWidth(kDirectionCol, kPositionColumnTwips);
    m_grid->SetColWidth(kCaptionCol, kPointCaptionColumnTwips);
    m_grid->SetExtendLastCol(true);
    m_grid->SetTextMatrix(0, kCaptionCol, "连接点ID");
    m_grid->SetTextMatrix(0, kXCol, "X轴");
    m_grid->SetTextMatrix(0, kYCol, "Y轴");
    m_grid->SetTextMatrix(0, kZCol, "Z轴");
    m_grid->SetTextMatrix(0, kDirectionCol, "流向");
}

void CPMDShapeConnPointConfgDlg::FillGrid()
{
    const int ports = m_shape ? m_shape->GetPortsCount() : 0;
    // Cutting the grid down to its header first drops the old rows, among them those hidden by
    // OnDelete, before new ones are made.
    m_grid->SetRows(1);
    m_grid->SetRows(ports + 1);
    for (int i = 0; i < ports; ++i) {
        const int row = i + 1;
        auto* port = dynamic_cast<CPMDPortShape*>(m_shape->GetPortAt(i));
        CSimuConnPoint* point = port ? port->GetConnPoint() : nullptr;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        if (point)
            point->GetXYZPosition(x, y, z);
        // ApplyRow needs this pointer to remove the port. It is good only until the ports are
        // rebuilt, hence the refill after each Apply.
        m_grid->SetRowData(row, port);
        // A port bound to no point (its point was not found on loading)
        // shows ID 0, so that no edit of its row reaches any point.
        m_grid->SetTextMatrix(row, kIdCol, point ? NumberText(point->GetID()) : CString("0"));
        m_grid->SetTextMatrix(row, kStateCol, NumberText(kExisting));
        m_grid->SetTextMatrix(row, kCaptionCol, point ? point->GetCaption() : CString());
        m_grid->SetTextMatrix(row, kXCol, NumberText(x));
        m_grid->SetTextMatrix(row, kYCol, NumberText(y));
        m_grid->SetTextMatrix(row, kZCol, NumberText(z));
        // The point's own direction comes first, then the port's; a row with neither shows "IN".
        const int direction = point ? point->GetStreamDirection() : (port ? port->GetDirection() : 1);
        m_grid->SetTextMatrix(row, kDirectionCol, DirectionText(direction));
    }
}

int CPMDShapeConnPointConfgDlg::RowState(int row) const
{
    return static_cast<int>(m_grid->GetValueMatrix(row, kStateCol));
}

CSimuConnDevice* CPMDShapeConnPointConfgDlg::Device() const
{
    // Null without a device shape, or when its engine object is no connection device; OnApply then
    // does nothing.
    return m_deviceShape ? dynamic_cast<CSimuConnDevice*>(m_deviceShape->GetSimuObject()) : nullptr;
}

void CPMDShapeConnPointConfgDlg::OnAdd()
{
    // The old row count is the index of the new last row: a header and three points make 4 rows,
    // so the new one is row 4. Its direction cell is not set here, and ApplyRow takes anything but
    // "IN" as outgoing.
    const int row = m_grid->GetRows();
    m_grid->SetRows(row + 1);
    m_grid->SetRowData(row, nullptr);
    m_grid->SetTextMatrix(row, kIdCol, "0");
    m_grid->SetTextMatrix(row, kStateCol, NumberText(kAdded));
    m_grid->SetTextMatrix(row, kCaptionCol, "新连接");
    for (int col : {kXCol, kYCol, kZCol})
        m_grid->SetTextMatrix(row, col, "0");
}

void CPMDShapeConnPointConfgDlg::OnDelete()
{
    const int row = m_grid->GetRow();
    if (row < 0) {
        AfxMessageBox("请选择要删除的连接点！", MB_OK);
        return;
    }
    // A row added since the last Apply has no port or point behind it and can leave the grid at
    // once. An existing one is only marked and hidden, because Apply still needs its port pointer;
    // closing without Apply leaves the device as it was.
    switch (RowState(row)) {
    case kAdded:
        m_grid->RemoveItem(row);
        break;
    case kDeleted:
        break;
    default:
        m_grid->SetTextMatrix(row, kStateCol, NumberText(kMarkedForDeletion));
        m_grid->SetRowHidden(row, true);
        break;
    }
}

std::optional<CPMDShapeConnPointConfgDlg::RowValues> CPMDShapeConnPointConfgDlg::ReadRow(int row) const
{
    static constexpr std::array<std::pair<int, const char*>, 3> kPositionCells = {
        {{kXCol, "X轴"}, {kYCol, "Y轴"}, {kZCol, "Z轴"}}};
    std::array<double, 3> values{};
    for (std::size_t i = 0; i < kPositionCells.size(); ++i) {
        const auto [col, name] = kPositionCells[i];
        const CString text = m_grid->GetTextMatrix(row, col);
        const std::optional<double> value = PositionValue(text);
        if (!value) {
            CString message;
            message.Format("连接点“%s”的%s“%s”不是数字，请输入数字！",
                           m_grid->GetTextMatrix(row, kCaptionCol).GetString(), name, text.GetString());
            AfxMessageBox(message, MB_OK | MB_ICONWARNING);
            return std::nullopt;
        }
        values[i] = *value;
    }
    // Values out of range are pulled in without a message: "120%" becomes 1.05 for X but 1.0 for Y
    // and Z, and "-3%" stays -0.03 for X but becomes 0 for the others.
    return RowValues{std::clamp(values[0], kMinX, kMaxX), std::clamp(values[1], 0.0, 1.0),
                     std::clamp(values[2], 0.0, 1.0)};
}

void CPMDShapeConnPointConfgDlg::OnApply()
{
    CSimuConnDevice* device = Device();
    if (!m_shape || !device)
        return;
    // Every row is read before anything is written, so a bad cell leaves
    // the device and the shape as they were.
    std::vector<RowValues> rows;
    for (int row = 1; row < m_grid->GetRows(); ++row) {
        const bool applied = RowState(row) == kExisting || RowState(row) == kAdded;
        // Rows marked for deletion get zeros instead of being read, so a bad cell in a hidden row
        // cannot block Apply. They still take a place in the list, which keeps grid row n at index
        // n - 1.
        std::optional<RowValues> values = applied ? ReadRow(row) : RowValues{0.0, 0.0, 0.0};
        if (!values) {
            // Moves the selection to the row whose cell was refused, so the user lands on what
            // needs correcting.
            m_grid->SetRow(row);
            return;
        }
        rows.push_back(*values);
    }
    for (int row = 1; row < m_grid->GetRows(); ++row)
        ApplyRow(row, rows[static_cast<std::size_t>(row - 1)], *device);
    // Must come after all rows are applied: removals go by the port pointers in the row data, and
    // this call replaces those ports.
    m_deviceShape->RebuildPortsFromConnPoints(m_shape);
    // The rebuild replaced every port: the rows are made again from the new
    // ports, so each row leads to its port and point from now on.
    FillGrid();
}

void CPMDShapeConnPointConfgDlg::ApplyRow(int row, const RowValues& values, CSimuConnDevice& device)
{
    const int direction = m_grid->GetTextMatrix(row, kDirectionCol) == "IN" ? 1 : -1;
    // A marked row without a port has nothing to remove and just changes state. The new state
    // matches neither test below, so the row is not written to the device again.
    if (RowState(row) == kMarkedForDeletion) {
        if (auto* port = static_cast<CPMDPortShape*>(m_grid->GetRowData(row)))
            m_deviceShape->RemovePort(m_shape, port);
        m_grid->SetTextMatrix(row, kStateCol, NumberText(kDeleted));
    }
    if (RowState(row) == kAdded) {
        m_deviceShape->AddPortWithConnPoint(m_shape, values.x, values.y, values.z, direction);
        m_grid->SetTextMatrix(row, kStateCol, NumberText(kExisting));
        return;
    }
    if (RowState(row) == kExisting) {
        // The point is looked up by ID instead of through the port, and a row whose ID the device
        // does not know is passed over.
        const auto id = static_cast<DWORD>(m_grid->GetValueMatrix(row, kIdCol));
        if (CSimuConnPoint* point = device.GetConnPointByID(id)) {
            point->SetXYZPosition(values.x, values.y, values.z);
            point->SetStreamDirection(direction);
        }
    }
}
