// The page console's step guide: its button shows and hides the guide
// beside the console, configuring applies a page's list, which the guide
// shows the next time it opens; switching pages hides it.

#include "tests/workbench/dcs/DCSWorkbenchFixture.h"

#include "dcs/StepGuideManager.h"
#include "dcs/ui/GuideConfgDlg.h"
#include "dcs/ui/GuideDlg.h"
#include "platform/grid/DataGrid.h"

TEST_F(DCSWorkbenchTest, TheGuideButtonShowsAndHidesThePagesStepsAndConfiguringRefillsThem)
{
    AddPage(1, 1);
    AddPage(1, 2);
    CViewSwitchConsole& console = *Console(1);
    QPushButton& guide = console.StepGuideButton();
    ASSERT_TRUE(guide.isVisible());
    EXPECT_EQ(guide.text(), "操作步骤导航↓");

    Click(guide);
    ASSERT_NE(console.GetGuideDlg(), nullptr);
    EXPECT_TRUE(console.GetGuideDlg()->isVisible());
    EXPECT_EQ(guide.text(), "操作步骤导航↑");
    EXPECT_EQ(console.GetGuideDlg()->Grid().GetRows(), 1);
    Click(guide);
    EXPECT_FALSE(console.GetGuideDlg()->isVisible());
    EXPECT_EQ(guide.text(), "操作步骤导航↓");

    WhenNextModalOpens<CGuideConfgDlg>([](CGuideConfgDlg& dialog) {
        dialog.NumberEdit().setText("1");
        dialog.TextEdit().setText("Open FV101");
        QTest::mouseClick(&dialog.AddButton(), Qt::LeftButton);
        QTest::mouseClick(&dialog.ApplyButton(), Qt::LeftButton);
        QTest::mouseClick(&dialog.CloseButton(), Qt::LeftButton);
    });
    Click(console.StepGuideConfigButton());
    CStepGuideManager& guides = *CHaldrinState::GetStepGuideManager();
    EXPECT_EQ(guides.GetStepList(1)->at(1).m_strText, "Open FV101");
    EXPECT_TRUE(guides.IsChanged(1));

    Click(guide);
    EXPECT_EQ(console.GetGuideDlg()->Grid().GetRows(), 2);
    EXPECT_EQ(console.GetGuideDlg()->Grid().GetTextMatrix(1, 1), "Open FV101");
    EXPECT_FALSE(guides.IsChanged(1));

    // Another page: the guide goes.
    Click(Console(1)->PageButton(0));
    EXPECT_FALSE(console.GetGuideDlg()->isVisible());
    EXPECT_EQ(guide.text(), "操作步骤导航↓");
}
