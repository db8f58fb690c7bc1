/*
 * Checks that a general column's dialogs display its settings without letting the user change
 * them. One test opens the settings dialog, walks through its tabs and collects whatever looks
 * editable or cut off; the other opens the property dialog and tries to switch the column's kind
 * from the keyboard. The handlers only record what they see in locals, and the expectations follow
 * once the modal call has returned.
 */
#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/SimuDeviceSettingDlg.h"
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"
#include "engine/dialogs/TabHenryConfgDlg.h"
#include "engine/dialogs/TabTowerSetConfgDlg.h"
#include "engine/models/columns/SimuMixTower.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/engine/dialogs/DialogDriving.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

namespace {

// The general column keeps nothing of its settings dialog: the dialog shows
// its seven pages read-only, every tab caption whole, and says so.
class GeneralColumnSettingsTest : public FlowNetworkTest {
protected:
    GeneralColumnSettingsTest()
    {
        CSimuEngineDialogs::Install(&service);
        column = dynamic_cast<CSimuMixTower*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_MIX_TOWER));
        Engine().AddSimuDevice(column);
    }
    ~GeneralColumnSettingsTest() override { CSimuEngineDialogs::Install(nullptr); }

    CEngineDialogService service{nullptr};
    CSimuMixTower* column = nullptr;
};

TEST_F(GeneralColumnSettingsTest, ShowsItsSevenPagesReadOnlyWithWholeCaptionsAndSaysSo)
{
    ASSERT_NE(column, nullptr);
    // The flags start at the opposite of what is expected, and the tab count at 0, so the test
    // fails if the handler never runs.
    int tabs = 0;
    QStringList cutCaptions;
    bool tabsFit = false;
    QString notice;
    bool applyShown = true;
    QStringList pageButtons;
    QStringList editableGrids;
    bool soluteFieldEnabled = true;
    WhenNextModalOpens<CSimuDeviceSettingDlg>([&](CSimuDeviceSettingDlg& dialog) {
        QTabBar& bar = *dialog.TabControl().tabBar();
        tabs = bar.count();
        for (int tab = 0; tab < tabs; ++tab) {
            // A caption counts as cut when its tab is narrower than the text drawn in the bar's
            // font, for example 90 pixels of tab for 100 pixels of text.
            if (bar.tabRect(tab).width() < bar.fontMetrics().horizontalAdvance(bar.tabText(tab)))
                cutCaptions << bar.tabText(tab);
        }
        // The last tab's right edge must lie inside the tab control, which rules out tabs that
        // need scrolling to. The check on the count keeps the index from becoming -1.
        tabsFit = tabs > 0 && bar.tabRect(tabs - 1).right() < dialog.TabControl().width();
        if (dialog.ShowOnlyNotice().isVisible())
            notice = dialog.ShowOnlyNotice().text();
        applyShown = dialog.ApplyButton().isVisible();
        for (int tab = 0; tab < tabs; ++tab) {
            // Each page has to be brought to the front first: widgets on a page that is not
            // current report themselves as not visible, and their buttons would go unnoticed.
            ClickTab(dialog.TabControl(), tab);
            QWidget* page = dialog.TabControl().widget(tab);
            for (const QPushButton* button : page->findChildren<QPushButton*>())
                if (button->isVisible())
                    pageButtons << bar.tabText(tab) + ":" + button->text();
            for (const CDataGrid* grid : page->findChildren<CDataGrid*>())
                if (grid->GetEditable() != GridEditable::None)
                    editableGrids << bar.tabText(tab);
            // The flag stays true when no tab holds this page, so a missing page fails the test as
            // well.
            if (auto* henry = dynamic_cast<CTabHenryConfgDlg*>(page))
                soluteFieldEnabled = henry->SoluteField().isEnabled();
        }
        Click(dialog.OkButton());
    });
    column->DoParameterConfigure();

    EXPECT_EQ(tabs, 7);
    EXPECT_TRUE(cutCaptions.isEmpty()) << cutCaptions.join(' ').toStdString();
    EXPECT_TRUE(tabsFit);
    EXPECT_EQ(notice, QStringLiteral("该设备的设置在此仅供查看，不能修改。"));
    EXPECT_FALSE(applyShown);
    EXPECT_TRUE(pageButtons.isEmpty()) << pageButtons.join(' ').toStdString();
    EXPECT_TRUE(editableGrids.isEmpty()) << editableGrids.join(' ').toStdString();
    EXPECT_FALSE(soluteFieldEnabled);
}

// The column's kind is read-only: its property dialog shows it and offers
// no switch, and a key pressed on the choice stores nothing.
TEST_F(GeneralColumnSettingsTest, ItsKindIsShownAndCannotBeSwitched)
{
    ASSERT_NE(column, nullptr);
    bool choiceShown = false;
    bool choiceEnabled = true;
    QString shownKind;
    WhenNextModalOpens<CSimuObjectPropertyConfgDlg>([&](CSimuObjectPropertyConfgDlg& dialog) {
        // ClickPropertyRow has already reported the failure and rejected the dialog, so there is
        // nothing left to close here.
        if (!ClickPropertyRow(dialog, QStringLiteral("设备类型")))
            return;
        QComboBox& choice = dialog.OptionCombo();
        choiceShown = choice.isVisible();
        choiceEnabled = choice.isEnabled();
        shownKind = choice.currentText();
        choice.setFocus();
        // Down moves an enabled combo box to its next entry. The key goes straight to the widget,
        // and the device's own style is compared afterwards to show that nothing was stored.
        QTest::keyClick(&choice, Qt::Key_Down);
        Click(dialog.CloseButton());
    });
    column->DoConfigure();
    EXPECT_TRUE(choiceShown);
    EXPECT_FALSE(choiceEnabled);
    EXPECT_EQ(shownKind, QStringLiteral("精馏塔"));
    EXPECT_EQ(column->GetDeviceStyle(), CString("精馏塔"));
}

} // namespace
