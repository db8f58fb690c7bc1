/*
 * Drives the property sheet of a graph window through its general, axis and curve pages and checks
 * what reaches the graph. Each test queues a handler for the next modal sheet and then calls
 * ShowProperties on the panel; the handler runs while the sheet is open, edits the pages and
 * closes it with OK or Cancel. Edits are held back until OK, so the graph, the host's change count
 * and the recorded prompts, read after the call returns, tell what was applied, refused or
 * dropped.
 */
#include "tests/trend/ui/GraphFixture.h"
#include "tests/workbench/NextModalDialog.h"

#include "platform/propertygrid/PropertySheet.h"
#include "trend/ui/AxisPropertyPage.h"
#include "trend/ui/GraphComboBox.h"
#include "trend/ui/GraphPropertyPage.h"
#include "trend/ui/GraphicsPropertyPage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace {

// Brings the page's tab to the front, as a user would before working on it. Page must be the
// actual type of the page at index, since the cast result is dereferenced directly.
template <typename Page>
Page& PageOf(CPropertySheet& sheet, int index)
{
    sheet.TabBar().setCurrentIndex(index);
    return *dynamic_cast<Page*>(sheet.GetPage(index));
}

TEST_F(GraphTest, TheGeneralPageRefusesAWindowWhoseStartIsNotBelowItsEnd)
{
    WhenNextModalOpens<CPropertySheet>([&](CPropertySheet& sheet) {
        ASSERT_EQ(sheet.GetPageCount(), 3);
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Properties"));
        EXPECT_EQ(sheet.TabBar().tabText(0) + sheet.TabBar().tabText(1) + sheet.TabBar().tabText(2),
                  QString::fromUtf8("通用坐标轴曲线"));
        auto& general = *dynamic_cast<CGraphPropertyPage*>(sheet.GetPage(0));
        EXPECT_EQ(general.WindowEdit(1).text(), QStringLiteral("50"));
        // Equal ends count as wrong too: 50 is not below 50, so OK is refused and the sheet stays
        // open for the next edit.
        general.WindowEdit(0).setText(QStringLiteral("50"));
        sheet.OkButton().click();
        general.WindowEdit(0).setText(QStringLiteral("十"));
        // Leaving the page checks it just as OK does; with text that is no number the sheet stays
        // on page 0.
        sheet.TabBar().setCurrentIndex(1);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        general.WindowEdit(0).setText(QStringLiteral("10"));
        general.WindowEdit(2).setText(QStringLiteral("-5"));
        general.ShowPointsBox().setChecked(true);
        general.ShowGridBox().setChecked(false);
        sheet.OkButton().click();
    });
    Panel()->ShowProperties();
    ASSERT_EQ(m_prompts.Messages().size(), 2u);
    EXPECT_GE(m_prompts.Messages()[0].text.Find("x1 必须小于 x2"), 0);
    EXPECT_GE(m_prompts.Messages()[1].text.Find("不是数字"), 0);
    EXPECT_EQ(Window(), (WorldWindow{10, 50, -5, 100}));
    EXPECT_EQ(m_graph.GetGraphStyle(), 3u) << "markers on, grid off";
    EXPECT_EQ(m_host.changes, 1);
}

TEST_F(GraphTest, TheCurvePageAddsPickedItemsDeletesAfterOneQuestionAndAppliesOnOk)
{
    const int kept = AddCurve("流量", 0x0000FF, 3);
    const int dropped = AddCurve("压力", 0xFF0000, 3);
    const int trend = AddCurve("SL", 0x008080);
    // The tag is what protects this curve from deletion, not its title.
    m_graph.GetGraph(trend)->SetTag("SLTREND");
    m_host.items = {{7, "FV101.开度"}, {8, "PI102.压力"}};
    WhenNextModalOpens<CPropertySheet>([&](CPropertySheet& sheet) {
        auto& curves = PageOf<CGraphicsPropertyPage>(sheet, 2);
        ASSERT_EQ(curves.CurveList().count(), 3);
        curves.CurveList().setCurrentRow(2);
        EXPECT_FALSE(curves.DeleteButton().isEnabled()) << "an SLTREND curve cannot be deleted";
        curves.CurveList().setCurrentRow(0);
        curves.HideButton().click();
        EXPECT_EQ(curves.HideButton().text(), QString::fromUtf8("显示"));
        curves.AddButton().click();
        curves.AddButton().click();
        curves.AddButton().click(); // nothing more to pick
        ASSERT_EQ(curves.GetAddedCurves().size(), 2u);
        EXPECT_EQ(curves.GetAddedCurves()[0]->GetColor(), 0x808040u) << "the colour for three listed";
        EXPECT_EQ(curves.GetAddedCurves()[1]->GetColor(), 0xFF00FFu);

        // A refused deletion is asked about again next time; after a confirmed one the sheet stops
        // asking. So two answers serve three clicks.
        m_prompts.Answer(IDNO);
        curves.CurveList().setCurrentRow(1);
        curves.DeleteButton().click();
        EXPECT_EQ(curves.CurveList().count(), 5) << "not confirmed";
        m_prompts.Answer(IDYES);
        curves.CurveList().setCurrentRow(1);
        curves.DeleteButton().click();
        // After row 1 went, the list reads 流量, SL, FV101.开度, PI102.压力, so row 3 is the second
        // added curve.
        curves.CurveList().setCurrentRow(3);
        curves.DeleteButton().click(); // the second added curve, without asking again
        EXPECT_EQ(curves.CurveList().count(), 3);
        sheet.OkButton().click();
    });
    Panel()->ShowProperties();
    EXPECT_EQ(m_prompts.Messages().size(), 2u) << "the deletion was asked twice, until one was done";
    EXPECT_EQ(m_prompts.Messages()[0].caption, "注意");
    EXPECT_FALSE(m_graph.GetGraph(kept)->IsVisible());
    EXPECT_EQ(m_graph.GetGraph(kept)->Points().GetCount(), 3) << "curves keep their history";
    const CGraphProps* added = m_graph.GetGraph(dropped);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetTitle(), "FV101.开度") << "the added curve took the deleted one's slot";
    EXPECT_TRUE(added->Points().IsEmpty());
    EXPECT_EQ(added->GetTag(), "FV101.开度");
    EXPECT_EQ(added->GetDataItemID(), 7u);
    EXPECT_EQ(m_graph.GetGraphCount(), 3);
}

TEST_F(GraphTest, TheCurvePageStopsAtFifteenCurvesAndCancelChangesNothing)
{
    for (int i = 0; i < 15; ++i)
        AddCurve("c");
    m_host.items = {{7, "FV101.开度"}};
    WhenNextModalOpens<CPropertySheet>([&](CPropertySheet& sheet) {
        auto& curves = PageOf<CGraphicsPropertyPage>(sheet, 2);
        curves.AddButton().click();
        EXPECT_EQ(m_host.picks, 0) << "no picker opens at 15";
        // Deleting one brings the list to 14 and makes room for a pick, which shows that the limit
        // counts the listed curves and not those still in the graph.
        m_prompts.Answer(IDYES);
        curves.DeleteButton().click();
        curves.AddButton().click();
        EXPECT_EQ(m_host.picks, 1);
        auto& axes = PageOf<CAxisPropertyPage>(sheet, 1);
        axes.TimeTitleEdit().setText(QStringLiteral("时间"));
        sheet.CancelButton().click();
    });
    Panel()->ShowProperties();
    EXPECT_EQ(m_prompts.Messages()[0].text, "显示曲线最大数目为15条!");
    // Cancel drops the deletion, the added curve and the axis title together.
    EXPECT_EQ(m_graph.GetGraphCount(), 15);
    EXPECT_TRUE(m_graph.GetAxisProps(CGraphData::kTimeAxis)->GetTitle().IsEmpty());
    EXPECT_EQ(m_host.changes, 0);
}

} // namespace
