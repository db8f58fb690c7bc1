/*
 * Covers the operating-step guide of a DCS page: the dialog that edits its steps, the one that
 * ticks them off, and the shape that holds the list. Both dialogs work on a list handed to them by
 * pointer, so the tests click the real controls and then check the owner's steps. The editing
 * dialog keeps its changes in its grid until they are applied, while a tick reaches the list at
 * once.
 */
#include "dcs/HaldrinStores.h"
#include "dcs/StepGuideManager.h"
#include "dcs/ui/GuideConfgDlg.h"
#include "dcs/ui/GuideDlg.h"
#include "dcs/ui/GuideShape.h"
#include "dcs/ui/SimuDCSDataModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridItemModel.h"
#include "tests/dcs/HaldrinTestState.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/workbench/NextModalDialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

StepGuideList ThreeSteps()
{
    // Each key equals the step's own number. Two steps are done and one is not, so the tests can
    // see marks being both set and cleared.
    return {{1, {1, "打开进料阀", true}}, {2, {2, "启动进料泵", true}}, {3, {3, "调节液位", false}}};
}

std::vector<CString> Column(const CDataGrid& grid, int col)
{
    std::vector<CString> cells;
    // Row 0 is the header, so three steps make four rows.
    for (int row = 1; row < grid.GetRows(); ++row)
        cells.push_back(grid.GetTextMatrix(row, col));
    return cells;
}

void Add(CGuideConfgDlg& dialog, const char* number, const char* text)
{
    dialog.NumberEdit().setText(QString::fromUtf8(number));
    dialog.TextEdit().setText(QString::fromUtf8(text));
    QTest::mouseClick(&dialog.AddButton(), Qt::LeftButton);
}

// Clicks the cell's check mark with the mouse.
void Tick(CDataGrid& grid, int row, int col)
{
    // visualRect gives viewport coordinates, so the click goes to the viewport. It lands 10 pixels
    // from the cell's left edge, where the check mark is, not in the middle.
    const QRect cell = grid.visualRect(grid.GridModel().CellIndex(row, col));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 10, cell.center().y()));
}

} // namespace

TEST(GuideConfgDlg, AddInsertsAndRenumbersDeleteRemovesAndApplyWritesTheStepsAfresh)
{
    ScopedHaldrinState state;
    CHaldrinStores stores;
    ScriptedPrompts prompts;
    StepGuideList steps = ThreeSteps();
    WhenNextModalOpens<CGuideConfgDlg>([&](CGuideConfgDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "操作步骤配置");
        EXPECT_EQ(dialog.NumberEdit().text(), "4") << "the next free number";
        // Inserting at 1 moves the old steps to 2, 3 and 4, and the blanks around the text are
        // dropped.
        Add(dialog, "1", "  检查仪表  ");
        EXPECT_EQ(Column(dialog.Grid(), 0), (std::vector<CString>{"1", "2", "3", "4"}));
        EXPECT_EQ(Column(dialog.Grid(), 1),
                  (std::vector<CString>{"检查仪表", "打开进料阀", "启动进料泵", "调节液位"}));
        Add(dialog, "9", "记录");
        EXPECT_EQ(dialog.Grid().GetTextMatrix(5, 0), "5") << "a number past the end appends";
        EXPECT_EQ(dialog.NumberEdit().text(), "6");

        // Three refused entries: blank text, then a number below and one above the accepted range.
        // With five steps and the header the grid stays at 6 rows; the delete without a chosen row
        // adds the fourth message.
        Add(dialog, "2", "   ");
        Add(dialog, "0", "停泵");
        Add(dialog, "1001", "停泵");
        EXPECT_EQ(dialog.GetRowCount(), 6);
        QTest::mouseClick(&dialog.DeleteButton(), Qt::LeftButton);
        ASSERT_EQ(prompts.Messages().size(), 4u);
        EXPECT_EQ(prompts.Messages()[0].text, "请输入操作步骤的序号以及内容！");
        EXPECT_EQ(prompts.Messages()[1].text, "请输入操作步骤的序号以及内容！");
        EXPECT_EQ(prompts.Messages()[3].text, "请选择需要删除的操作步骤！");

        // Row 2 is 打开进料阀; the steps after it move up, so 启动进料泵 ends as number 2.
        dialog.Grid().SetRow(2);
        QTest::mouseClick(&dialog.DeleteButton(), Qt::LeftButton);
        EXPECT_EQ(Column(dialog.Grid(), 0), (std::vector<CString>{"1", "2", "3", "4"}));
        EXPECT_EQ(steps.size(), 3u) << "nothing reaches the list before 应用";
        QTest::mouseClick(&dialog.ApplyButton(), Qt::LeftButton);
        QTest::mouseClick(&dialog.CloseButton(), Qt::LeftButton);
    });
    CGuideConfgDlg dialog(&steps, 5);
    dialog.DoModal();
    ASSERT_EQ(steps.size(), 4u);
    int key = 1;
    for (const auto& [k, step] : steps) {
        EXPECT_EQ(k, key);
        EXPECT_EQ(step.m_nNumber, key);
        EXPECT_FALSE(step.m_bDone) << "applying clears the done marks";
        ++key;
    }
    EXPECT_EQ(steps.at(2).m_strText, "启动进料泵");
    EXPECT_TRUE(CHaldrinState::GetStepGuideManager()->IsChanged(5));
}

TEST(GuideDlg, TicksMarkStepsDoneAndOnlyTheDoneMarksChange)
{
    StepGuideList steps = ThreeSteps();
    CGuideDlg dialog(&steps);
    dialog.Start();
    CDataGrid& grid = dialog.Grid();
    // Shown without a modal loop, so that the cells have positions on screen to click.
    dialog.show();
    ASSERT_EQ(grid.GetRows(), 4);
    EXPECT_EQ(grid.GetTextMatrix(3, 1), "调节液位");
    EXPECT_EQ(grid.GetTextMatrix(1, 2), "1");
    Tick(grid, 3, 2);
    EXPECT_TRUE(steps.at(3).m_bDone);
    Tick(grid, 1, 2);
    EXPECT_FALSE(steps.at(1).m_bDone);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.GridModel().CellIndex(2, 1)).center());
    EXPECT_EQ(grid.GetTextMatrix(2, 1), "启动进料泵");

    steps.clear();
    dialog.Refill();
    EXPECT_EQ(grid.GetRows(), 1);
}

TEST(GuideShape, StepsAndDoneMarksTravelWithTheShapeAndACopyHasNone)
{
    CSimuDCSDataModel model;
    CRect box(0, 0, 60, 40);
    std::unique_ptr<CFODrawShape> made = model.DoCreateShapeByType(kDCSGuideType, box, CString(), nullptr);
    auto* shape = dynamic_cast<CGuideShape*>(made.get());
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->HasImage());
    shape->GetStepList() = ThreeSteps();
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { shape->Serialize(ar); });

    CGuideShape loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetStepList().size(), 3u);
    EXPECT_TRUE(loaded.GetStepList().at(2).m_bDone);
    EXPECT_EQ(loaded.GetStepList().at(3).m_strText, "调节液位");

    const std::unique_ptr<CFODrawShape> copied = shape->Copy();
    auto* copy = dynamic_cast<CGuideShape*>(copied.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetStepList().empty());

    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        CGuideShape damaged;
        const std::vector<BYTE> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(LoadBytes(part, [&](CArchive& ar) { damaged.Serialize(ar); }), CArchiveException) << cut;
        // A failed load must leave no half-read steps behind, whichever byte it stops at.
        EXPECT_TRUE(damaged.GetStepList().empty()) << cut;
    }
}

TEST(GuideShape, APlainDoubleClickShowsTheStepsAnyOtherConfiguresThem)
{
    CGuideShape shape;
    shape.GetStepList() = ThreeSteps();
    WhenNextModalOpens<CGuideDlg>([](CGuideDlg& dialog) {
        EXPECT_EQ(dialog.Grid().GetRows(), 4);
        dialog.reject();
    });
    shape.OnLButtonDblClk(1, CPoint(300, 300));
    WhenNextModalOpens<CGuideConfgDlg>([](CGuideConfgDlg& dialog) {
        QTest::mouseClick(&dialog.ApplyButton(), Qt::LeftButton);
        dialog.reject();
    });
    // 5 is the left button (1) plus Ctrl (4), so not a plain double click. Apply writes to the
    // shape's list at once; the rejection afterwards does not take it back, and step 1 loses its
    // done mark.
    shape.OnLButtonDblClk(5, CPoint(300, 300));
    EXPECT_FALSE(shape.GetStepList().at(1).m_bDone);
}
