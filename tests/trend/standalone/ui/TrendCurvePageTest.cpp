// The curve page of a stand-alone graph: the tag-name dialog, renaming and
// deleting curves, and the trends following when the sheet closes with OK.

#include "tests/support/qt/UserInput.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/workbench/NextModalDialog.h"

#include "platform/propertygrid/PropertySheet.h"
#include "trend/standalone/Trend.h"
#include "trend/standalone/TrendBlock.h"
#include "trend/standalone/ui/TrendBlockWnd.h"
#include "trend/ui/GraphAddNewDlg.h"
#include "trend/ui/GraphComboBox.h"
#include "trend/ui/GraphFrame.h"
#include "trend/ui/GraphWnd.h"
#include "trend/ui/GraphicsPropertyPage.h"

#include <gtest/gtest.h>

#include <functional>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {

// Answers the tag-name dialog as a user would: the name is typed first in both cases, then Return
// accepts it or, with ok false, the dialog is rejected. Typing before the rejection lets a test
// show that a name entered and then cancelled is dropped.
void TypeTagName(CGraphAddNewDlg& dialog, const char* name, bool ok = true)
{
    TypeText(dialog.TagEdit(), QString::fromUtf8(name));
    if (ok)
        QTest::keyClick(&dialog.TagEdit(), Qt::Key_Return);
    else
        dialog.reject();
}

// Opens the graph's property sheet from the tool bar and hands its curve
// page to the handler, which closes the sheet.
void OnCurvePage(CTrendBlockWnd& dialog, std::function<void(CPropertySheet&, CGraphicsPropertyPage&)> handle)
{
    // Queued before the click below, because the sheet opens modally out of that click and the
    // handler has to be waiting by then. It holds its own copy of the function.
    WhenNextModalOpens<CPropertySheet>([handle](CPropertySheet& sheet) {
        ASSERT_EQ(sheet.GetPageCount(), 2) << "the plot's page and the curve page, no axis page";
        QTest::mouseClick(&sheet.TabBar(), Qt::LeftButton, {}, sheet.TabBar().tabRect(1).center());
        auto* page = dynamic_cast<CGraphicsPropertyPage*>(sheet.GetActivePage());
        if (!page) {
            ADD_FAILURE() << "no curve page";
            // The sheet is closed here as well, since the handler will not get to do it and a
            // modal sheet left open would hold up the click that opened it.
            sheet.reject();
            return;
        }
        handle(sheet, *page);
    });
    CGraphFrame* frame = dialog.GetGraph()->GetFrame();
    QTest::mouseClick(frame->GetToolBar()->widgetForAction(frame->GetToolAction(CGraphFrame::ID_PROPERTIES)),
                      Qt::LeftButton);
}

TEST(TrendCurvePageTest, RenamedAndDeletedCurvesCarryTheirTrendsAlong)
{
    ScriptedPrompts prompts;
    CTrendBlock block;
    block.SetTrendBlockRect({0, 0, 800, 400});
    // The three trends take slots 0, 1 and 2, and the rows of the curve list follow the same
    // order.
    for (const char* title : {"液位", "压力", "温度"})
        block.AddTrend(0x0000FF, title)->AddPoint(1, 1);
    CTrendBlockWnd dialog(block);
    dialog.show();

    OnCurvePage(dialog, [&](CPropertySheet& sheet, CGraphicsPropertyPage& curvePage) {
        CGraphicsPropertyPage* page = &curvePage;
        ASSERT_TRUE(page->ModifyButton().isVisible());

        WhenNextModalOpens<CGraphAddNewDlg>([](CGraphAddNewDlg& asked) { TypeTagName(asked, "FI200"); });
        QTest::mouseClick(&page->AddButton(), Qt::LeftButton);
        EXPECT_EQ(page->CurveList().count(), 3) << "adding asks for a name and adds nothing";

        page->CurveList().setCurrentRow(1);
        WhenNextModalOpens<CGraphAddNewDlg>([](CGraphAddNewDlg& asked) { TypeTagName(asked, "出口压力"); });
        QTest::mouseClick(&page->ModifyButton(), Qt::LeftButton);
        page->CurveList().setCurrentRow(2);
        // The text is typed and then cancelled, so row 2 has to keep 温度.
        WhenNextModalOpens<CGraphAddNewDlg>([](CGraphAddNewDlg& asked) { TypeTagName(asked, "不要", false); });
        QTest::mouseClick(&page->ModifyButton(), Qt::LeftButton);

        page->CurveList().setCurrentRow(0);
        // The answer is queued ahead of the click, as the delete button asks its question before
        // the click returns.
        prompts.Answer(IDYES);
        QTest::mouseClick(&page->DeleteButton(), Qt::LeftButton);
        EXPECT_EQ(prompts.Messages().back().text, "删除曲线后该曲线包含的历史数据将不可恢复！您是否要继续？");
        QTest::mouseClick(&sheet.OkButton(), Qt::LeftButton);
    });

    // Slots do not close up after a deletion: with slot 0 emptied, the other two trends are still
    // found at 1 and 2, and the graph's renamed curve is still at 1.
    EXPECT_EQ(block.GetTrendByIndex(0), nullptr) << "the deleted curve's trend went";
    EXPECT_EQ(block.GetTrendCount(), 2);
    ASSERT_NE(block.GetTrendByIndex(1), nullptr);
    EXPECT_EQ(block.GetTrendByIndex(1)->GetTitle(), "出口压力");
    EXPECT_EQ(dialog.GetGraph()->GetGraph(1)->GetTitle(), "出口压力");
    // The rename reaches the title alone; the tag stays empty.
    EXPECT_EQ(dialog.GetGraph()->GetGraph(1)->GetTag(), "");
    EXPECT_EQ(block.GetTrendByIndex(2)->GetTitle(), "温度") << "a cancelled rename changes nothing";
    EXPECT_EQ(dialog.GetGraph()->GetGraph(0), nullptr);
}

TEST(TrendCurvePageTest, MoreThanTenCurvesListedRefuseTheNameDialog)
{
    ScriptedPrompts prompts;
    CTrendBlock block;
    // The block has to admit 11 trends, one more than the ten the page's message names, so its own
    // limit is set to 12 first.
    block.SetTrendMaxCount(12);
    for (int i = 0; i < 11; ++i)
        block.AddTrend(0x0000FF, "T");
    CTrendBlockWnd dialog(block);
    dialog.show();
    OnCurvePage(dialog, [](CPropertySheet& sheet, CGraphicsPropertyPage& page) {
        // No handler is queued for a name dialog here: the click should end in the message alone.
        QTest::mouseClick(&page.AddButton(), Qt::LeftButton);
        sheet.reject();
    });
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "显示曲线最大数目为10条!");
}

} // namespace
