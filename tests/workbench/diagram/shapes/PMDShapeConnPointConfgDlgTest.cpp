/*
 * Tests the dialog that edits a device's connection points in a grid. Opening fills one row per
 * port; edits, added rows and deletions stay in the grid, with a hidden state column marking what
 * is pending, until Apply writes them to the device and brings the ports into line. The fixture
 * supplies a shape with three points, and the tests compare the device's points with the ports
 * after each Apply. OnInitDialog has to run before the grid is used, either by a direct call or
 * through exec.
 */
#include "tests/workbench/NextModalDialog.h"
#include "tests/workbench/diagram/PMDProjectFixture.h"

#include "platform/grid/DataGrid.h"
#include "workbench/diagram/shapes/PMDShapeConnPointConfgDlg.h"

#include <QPushButton>

namespace {

using ConnPointDlg = CPMDShapeConnPointConfgDlg;

// A copy of one point's values, taken so that states before and after can be compared. The
// direction is 1 for an inlet and -1 for an outlet, and the coordinates are compared exactly,
// without a tolerance.
struct PointState {
    double x, y, z;
    int direction;
    friend bool operator==(const PointState&, const PointState&) = default;
    friend std::ostream& operator<<(std::ostream& out, const PointState& p)
    {
        return out << '(' << p.x << ", " << p.y << ", " << p.z << ", " << p.direction << ')';
    }
};

// A valve shape on the diagram with a third point on top: an inlet at
// the left (0, 0, 0.2), outlets at the right (1, 0, 0.2) and on top
// (0.5, 0, 1).
class ConnPointDialogTest : public PMDProjectTest {
protected:
    // The base class's SetUp has to come first, because AddDevice needs the open project. The
    // added device brings two points of its own, so the extra one makes three.
    void SetUp() override
    {
        PMDProjectTest::SetUp();
        m_shape = AddDevice(10, 10);
        m_shape->AddPortWithConnPoint(m_shape, 0.5, 0.0, 1.0, -1);
        m_device = m_shape->GetDevice();
        ASSERT_EQ(m_device->GetConnPointsCount(), 3u);
        // The dialog takes the shape twice, once for the ports and once for the device. Both are
        // the same shape here, and both must be set before OnInitDialog fills the grid.
        m_dialog.SetShape(m_shape);
        m_dialog.SetDeviceShape(m_shape);
    }

    // Reads the device anew at each call and never the grid, so a test can tell what was applied
    // from what was only typed.
    std::vector<PointState> Points() const
    {
        std::vector<PointState> points;
        for (CSimuConnPoint* point : m_device->GetConnPointList()) {
            PointState state{};
            point->GetXYZPosition(state.x, state.y, state.z);
            state.direction = point->GetStreamDirection();
            points.push_back(state);
        }
        return points;
    }
    // Every port is bound to the device's point at its position.
    void ExpectPortsFollowPoints() const
    {
        const std::vector<CSimuConnPoint*> points = m_device->GetConnPointList();
        // A failed ASSERT leaves this helper only, not the calling test. It keeps the loop below
        // from asking for ports that do not exist.
        ASSERT_EQ(m_shape->GetPortsCount(), static_cast<int>(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i) {
            auto* port = dynamic_cast<CPMDPortShape*>(m_shape->GetPortAt(static_cast<int>(i)));
            ASSERT_NE(port, nullptr);
            EXPECT_EQ(port->GetConnPoint(), points[i]) << "port " << i;
        }
    }
    CDataGrid& Grid() { return m_dialog.Grid(); }
    // Puts text straight into a cell as if typed. Row 0 is the header, so row 1 shows the device's
    // point 0.
    void Edit(int row, int col, const char* text) { Grid().SetTextMatrix(row, col, text); }

    CSimuConnDevice* m_device = nullptr;
    CPMDTestDeviceShape* m_shape = nullptr;
    ConnPointDlg m_dialog;
};

} // namespace

// The hidden ID and state columns come before the five visible ones, which is why the header index
// below is the column minus 2.
TEST_F(ConnPointDialogTest, FillsOneRowPerPortInPortOrder)
{
    m_dialog.OnInitDialog();
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("连接点配置"));
    ASSERT_EQ(Grid().GetRows(), 4);
    ASSERT_EQ(Grid().GetCols(), 7);
    EXPECT_TRUE(Grid().GetColHidden(ConnPointDlg::kIdCol));
    EXPECT_TRUE(Grid().GetColHidden(ConnPointDlg::kStateCol));
    const std::vector<const char*> headers = {"连接点ID", "X轴", "Y轴", "Z轴", "流向"};
    for (int col = ConnPointDlg::kCaptionCol; col <= ConnPointDlg::kDirectionCol; ++col)
        EXPECT_EQ(Grid().GetTextMatrix(0, col), headers[static_cast<std::size_t>(col - 2)]);
    const std::vector<std::vector<CString>> expected = {
        {"0", "0", "0.2", "IN"}, {"1", "0", "0.2", "OUT"}, {"0.5", "0", "1", "OUT"}};
    for (int row = 1; row <= 3; ++row) {
        CSimuConnPoint* point = m_device->GetConnPointByIndex(static_cast<std::size_t>(row - 1));
        CString id;
        id.Format("%u", static_cast<unsigned>(point->GetID()));
        EXPECT_EQ(Grid().GetTextMatrix(row, ConnPointDlg::kIdCol), id);
        // State "0" marks a row that matches an applied point; "1" marks an added row and "-1" one
        // to be deleted at the next Apply.
        EXPECT_EQ(Grid().GetTextMatrix(row, ConnPointDlg::kStateCol), "0");
        EXPECT_EQ(Grid().GetTextMatrix(row, ConnPointDlg::kCaptionCol), id)
            << "a point without a pipe is named by its ID";
        std::vector<CString> cells;
        for (int col = ConnPointDlg::kXCol; col <= ConnPointDlg::kDirectionCol; ++col)
            cells.push_back(Grid().GetTextMatrix(row, col));
        EXPECT_EQ(cells, expected[static_cast<std::size_t>(row - 1)]) << "row " << row;
        EXPECT_EQ(Grid().GetRowData(row), m_shape->GetPortAt(row - 1));
    }
}

TEST_F(ConnPointDialogTest, AddAndDeleteAreHiddenForFixedPointPicturesAndWhenTheCallerSaysSo)
{
    const std::vector<std::tuple<UINT, BOOL, bool>> cases = {
        {1317, TRUE, true}, {1317, FALSE, false}, {1302, TRUE, false}, {1321, TRUE, false}, {1318, TRUE, false},
    };
    for (const auto& [type, allowed, shown] : cases) {
        // A new dialog for each case, while the shape is the same and only its type number
        // changes. The first two cases share type 1317, so there the caller's flag alone decides.
        ConnPointDlg dialog;
        m_shape->SetType(type);
        dialog.SetShape(m_shape);
        dialog.SetDeviceShape(m_shape);
        dialog.SetAddRemoveEnabled(allowed);
        dialog.OnInitDialog();
        // isHidden is used because this dialog is never shown: isVisible would be false for each
        // button whatever the code had set.
        EXPECT_EQ(!dialog.AddButton().isHidden(), shown) << type;
        EXPECT_EQ(!dialog.DeleteButton().isHidden(), shown) << type;
        EXPECT_FALSE(dialog.ApplyButton().isHidden());
    }
}

TEST_F(ConnPointDialogTest, ApplyClampsPositionsAndWritesDirections)
{
    m_dialog.OnInitDialog();
    Edit(1, ConnPointDlg::kXCol, "1.2");
    Edit(1, ConnPointDlg::kYCol, "1.5");
    Edit(1, ConnPointDlg::kZCol, "-1");
    Edit(1, ConnPointDlg::kDirectionCol, "OUT");
    Edit(2, ConnPointDlg::kXCol, "-0.3");
    Edit(2, ConnPointDlg::kZCol, "25%");
    Edit(2, ConnPointDlg::kDirectionCol, "IN");
    // Lower-case text does not make the point an inlet; it stays an outlet with direction -1.
    Edit(3, ConnPointDlg::kDirectionCol, "in");
    m_dialog.ApplyButton().click();
    // x may pass the box by 0.05 on either side, so 1.2 becomes 1.05 and -0.3 becomes -0.05. For
    // the first point y drops from 1.5 to 1 and z rises from -1 to 0, and "25%" is read as 0.25.
    EXPECT_EQ(Points(), (std::vector<PointState>{{1.05, 1, 0, -1}, {-0.05, 0, 0.25, 1}, {0.5, 0, 1, -1}}));
    ExpectPortsFollowPoints();
    EXPECT_EQ(Grid().GetTextMatrix(1, ConnPointDlg::kXCol), "1.05") << "the grid shows what was applied";
}

TEST_F(ConnPointDialogTest, AddedRowsBecomePointsAndPortsOnApply)
{
    m_dialog.OnInitDialog();
    m_dialog.AddButton().click();
    ASSERT_EQ(Grid().GetRows(), 5);
    EXPECT_EQ(Grid().GetTextMatrix(4, ConnPointDlg::kCaptionCol), "新连接");
    EXPECT_EQ(Grid().GetTextMatrix(4, ConnPointDlg::kStateCol), "1");
    EXPECT_EQ(Grid().GetTextMatrix(4, ConnPointDlg::kDirectionCol), "");
    Edit(4, ConnPointDlg::kXCol, "0.75");
    Edit(4, ConnPointDlg::kZCol, "0.2");
    EXPECT_EQ(m_device->GetConnPointsCount(), 3u) << "nothing reaches the device before Apply";

    m_dialog.ApplyButton().click();
    ASSERT_EQ(m_device->GetConnPointsCount(), 4u);
    // The y cell was never filled in and is applied as 0, so an empty coordinate is not refused
    // the way a wrong text is.
    EXPECT_EQ(Points().back(), (PointState{0.75, 0, 0.2, -1})) << "no direction chosen: an outlet";
    ExpectPortsFollowPoints();
    auto* newPort = dynamic_cast<CPMDPortShape*>(m_shape->GetPortAt(3));
    ASSERT_NE(newPort, nullptr);
    EXPECT_EQ(newPort->GetFlowDirection(), -1);
}

TEST_F(ConnPointDialogTest, DeleteMarksRowsAndApplyRemovesTheirPoints)
{
    m_dialog.OnInitDialog();
    ScriptedPrompts& prompts = Prompts();
    // Row -1 means no selection, for which the button only shows a message.
    Grid().SetRow(-1);
    m_dialog.DeleteButton().click();
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "请选择要删除的连接点！");

    m_dialog.AddButton().click();
    // Row 4 exists only in the grid, so deleting it removes the row at once. A row with a point
    // behind it is merely marked and hidden, because Apply still has to find that point.
    Grid().SetRow(4);
    m_dialog.DeleteButton().click();
    EXPECT_EQ(Grid().GetRows(), 4) << "a row never applied just goes";

    CSimuConnPoint* kept = m_device->GetConnPointByIndex(0);
    CSimuConnPoint* last = m_device->GetConnPointByIndex(2);
    Grid().SetRow(2);
    m_dialog.DeleteButton().click();
    EXPECT_EQ(Grid().GetTextMatrix(2, ConnPointDlg::kStateCol), "-1");
    EXPECT_TRUE(Grid().GetRowHidden(2));
    EXPECT_EQ(m_device->GetConnPointsCount(), 3u);

    m_dialog.ApplyButton().click();
    // Compares pointers: the remaining points are the same objects as before, not new ones at the
    // same places.
    EXPECT_EQ(m_device->GetConnPointList(), (std::vector<CSimuConnPoint*>{kept, last}));
    ExpectPortsFollowPoints();
    EXPECT_EQ(Grid().GetRows(), 3) << "the grid shows the points that are left";
}

TEST_F(ConnPointDialogTest, EditsAfterAnApplyReachThePointTheRowShows)
{
    m_dialog.OnInitDialog();
    m_dialog.AddButton().click();
    Edit(4, ConnPointDlg::kXCol, "0.3");
    m_dialog.ApplyButton().click();
    ASSERT_EQ(m_device->GetConnPointsCount(), 4u);

    // The added point, now applied, is edited and then deleted; a point
    // filled at opening is edited too.
    Edit(4, ConnPointDlg::kXCol, "0.9");
    Edit(4, ConnPointDlg::kDirectionCol, "IN");
    Edit(1, ConnPointDlg::kZCol, "0.8");
    // The added row must have lost its "1" at the first Apply, or this second one would create a
    // fifth point instead of moving the fourth.
    m_dialog.ApplyButton().click();
    EXPECT_EQ(Points()[3], (PointState{0.9, 0, 0, 1}));
    EXPECT_EQ(Points()[0], (PointState{0, 0, 0.8, 1}));

    // Two deletions are collected before one Apply. Marked rows stay in the grid, so row numbers
    // do not shift in between; points 3 and 0 go, and the original second and third remain.
    Grid().SetRow(4);
    m_dialog.DeleteButton().click();
    Grid().SetRow(1);
    m_dialog.DeleteButton().click();
    m_dialog.ApplyButton().click();
    EXPECT_EQ(Points(), (std::vector<PointState>{{1, 0, 0.2, -1}, {0.5, 0, 1, -1}}));
    ExpectPortsFollowPoints();
}

// All cells are checked before the first write. Row 1 holds a valid 0.7 and comes before the bad
// cell, yet its point keeps its old position.
TEST_F(ConnPointDialogTest, CellThatIsNoNumberIsRefusedAndNothingIsWritten)
{
    m_dialog.OnInitDialog();
    const std::vector<PointState> before = Points();
    CFOPortShape* firstPort = m_shape->GetPortAt(0);
    m_dialog.AddButton().click();
    Edit(1, ConnPointDlg::kXCol, "0.7");
    Edit(2, ConnPointDlg::kYCol, "abc");
    m_dialog.ApplyButton().click();
    ASSERT_EQ(Prompts().Messages().size(), 1u);
    CString expected;
    expected.Format("连接点“%s”的Y轴“abc”不是数字，请输入数字！", Grid().GetTextMatrix(2, ConnPointDlg::kCaptionCol).GetString());
    EXPECT_EQ(Prompts().Messages()[0].text, expected);
    // The row with the bad cell becomes the selected one, so the user lands where the message
    // points.
    EXPECT_EQ(Grid().GetRow(), 2);
    EXPECT_EQ(Points(), before);
    EXPECT_EQ(m_shape->GetPortAt(0), firstPort) << "the ports were not rebuilt";
    EXPECT_EQ(Grid().GetTextMatrix(4, ConnPointDlg::kStateCol), "1");
}

// Close ends the dialog as accepted, so the result of exec does not tell whether anything was
// applied. Both the deletion mark and the edited cell are dropped.
TEST_F(ConnPointDialogTest, CloseDropsWhatWasNotApplied)
{
    WhenNextModalOpens<ConnPointDlg>([](ConnPointDlg& dialog) {
        dialog.Grid().SetRow(1);
        dialog.DeleteButton().click();
        dialog.Grid().SetTextMatrix(2, ConnPointDlg::kXCol, "0.1");
        dialog.CloseButton().click();
    });
    EXPECT_EQ(m_dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(m_device->GetConnPointsCount(), 3u);
    EXPECT_EQ(Points()[1].x, 1.0);
}

TEST_F(ConnPointDialogTest, WithoutShapeOrDeviceApplyDoesNothing)
{
    ConnPointDlg dialog;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.Grid().GetRows(), 1);
    dialog.AddButton().click();
    dialog.ApplyButton().click();
    // The row is still pending: with no device to write to, Apply leaves the grid as it was
    // instead of marking the row as applied.
    EXPECT_EQ(dialog.Grid().GetTextMatrix(1, ConnPointDlg::kStateCol), "1");

    CPMDTestDeviceShape unbound;
    // Gives a shape that exists but has no device, the second way Apply can find nothing to write
    // to. No port may appear for the added row.
    unbound.SetSimuObject(nullptr);
    ConnPointDlg unboundDialog;
    unboundDialog.SetShape(&unbound);
    unboundDialog.SetDeviceShape(&unbound);
    unboundDialog.OnInitDialog();
    unboundDialog.AddButton().click();
    unboundDialog.ApplyButton().click();
    EXPECT_EQ(unbound.GetPortsCount(), 0);
}
