/*
 * Checks the device settings dialog as a whole: which tabs the flags produce, what Apply, OK and
 * Cancel store, how a refused field holds the dialog open, and how the access code guards it. Most
 * tests fill the dialog's Settings, pass a handler to Run and then inspect the same Settings, the
 * result code and the messages. The password test queues its handlers itself, since the login
 * prompt opens first. The last test needs no modal run and checks the prompt against the stored
 * setting.
 */
#include "engine/dialogs/SimuLoginDlg.h"
#include "engine/dialogs/TabEvaporationParaConfgDlg.h"
#include "engine/dialogs/TabSeparationConfgDlg.h"
#include "tests/engine/dialogs/DeviceSettingFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>

namespace {

using Flag = bool CSimuDeviceSettings::*;

QStringList TabTitles(const QTabWidget& tabs)
{
    QStringList titles;
    for (int tab = 0; tab < tabs.count(); ++tab)
        titles << tabs.tabText(tab);
    return titles;
}

using DeviceSettingTabsTest = DeviceSettingTest;

// Raises each case's flags on a fresh dialog and compares the tab titles. The order of the tabs
// must not follow the order in which flags are raised: the last case lists its nine flags in
// exactly the reverse of the expected titles.
TEST_F(DeviceSettingTabsTest, EveryRaisedFlagGivesItsTabInTheFixedOrder)
{
    using S = CSimuDeviceSettings;
    struct Case {
        std::vector<Flag> flags;
        QStringList titles;
    };
    const Case cases[] = {
        {{}, {}},
        {{&S::m_bConnPointPosition, &S::m_bEvaporationPara}, {"蒸发物性数据设置", "设备连接点位置设置"}},
        // A condenser.
        {{&S::m_bNonCondenMaterial, &S::m_bConnPointPosition}, {"不凝气体设置", "设备连接点位置设置"}},
        // An absorption tower.
        {{&S::m_bTowerSet, &S::m_bHenry}, {"吸收物性数据设置", "塔结构设置"}},
        {{&S::m_bInitialLiquidMaterial, &S::m_bInitialGasMaterial, &S::m_bTowerSet, &S::m_bConnPointPosition,
          &S::m_bNonCondenMaterial, &S::m_bSeparation, &S::m_bExtraction, &S::m_bHenry, &S::m_bEvaporationPara},
         {"蒸发物性数据设置", "吸收物性数据设置", "萃取物性数据设置", "分离效率设置", "不凝气体设置", "设备连接点位置设置", "塔结构设置",
          "初始化气体设置", "初始化液位设置"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titles.join(",").toStdString());
        CSimuDeviceSettingDlg dialog;
        for (Flag flag : c.flags)
            dialog.Settings().*flag = true;
        QStringList titles;
        // Neither a tab index nor the -1 of an empty tab control, so a handler that did not run
        // cannot pass for either.
        int current = -2;
        EXPECT_EQ(Run(dialog,
                      [&](CSimuDeviceSettingDlg& shown) {
                          titles = TabTitles(shown.TabControl());
                          current = shown.TabControl().currentIndex();
                          // Clicked in the case without tabs too, where there is no current page
                          // to apply; the dialog must still end with OK.
                          Click(shown.ApplyButton());
                          Click(shown.OkButton());
                      }),
                  IDOK);
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(current, c.titles.isEmpty() ? -1 : 0) << "the first page is shown";
    }
}

TEST_F(DeviceSettingTabsTest, ApplyStoresTheCurrentTabOkEveryTabShownAndCancelNothingMore)
{
    const MaterialSet efficiencies = {{Material(kWater), 0.5}};
    const ActivitySet activity = {{Material(kWater), {}}};
    struct Case {
        const char* how;
        int appliedTab; // -1: no 应用
        bool ok;
        bool efficiencyStored;
        bool activityStored;
    };
    const Case cases[] = {
        {"应用 on the separation tab, 取消", 1, false, true, false},
        {"应用 on the evaporation tab, 取消", 0, false, false, true},
        {"确定 alone", -1, true, true, true},
        {"取消 alone", -1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        CSimuDeviceSettingDlg dialog;
        dialog.Settings().m_bEvaporationPara = true;
        dialog.Settings().m_bSeparation = true;
        dialog.Settings().activity = activity;
        dialog.Settings().separatorEfficiencies = efficiencies;
        EXPECT_EQ(Run(dialog,
                      [&](CSimuDeviceSettingDlg& shown) {
                          auto& evaporation = PageAt<CTabEvaporationParaConfgDlg>(shown, 0);
                          // The material is selected before typing, so that the entry belongs to
                          // it.
                          evaporation.MaterialList().setCurrentRow(0);
                          TypeInto(*evaporation.Fields()[0], "2");
                          // Leaves the first tab with its edit not yet applied. Merely changing
                          // tabs must not store it, as the cases expecting 0.0 show.
                          ClickTab(shown.TabControl(), 1);
                          TypeIntoCell(PageAt<CTabSeparationConfgDlg>(shown, 1).Grid(), 1, CMaterialGridPage::kValue,
                                       "90");
                          if (c.appliedTab >= 0) {
                              // Apply acts on the current tab, so the wanted one is brought
                              // forward first. With appliedTab 0 this leaves the 90 on the
                              // separation tab unapplied, and the efficiency has to stay 0.5.
                              ClickTab(shown.TabControl(), c.appliedTab);
                              Click(shown.ApplyButton());
                          }
                          Click(c.ok ? shown.OkButton() : shown.CancelButton());
                      }),
                  // 取消 after 应用 keeps what was applied for the opener.
                  c.ok || c.appliedTab >= 0 ? IDOK : IDCANCEL);
        // The grid takes percent and the settings hold a fraction: 90 typed becomes 0.9.
        EXPECT_EQ(dialog.Settings().separatorEfficiencies.at(Material(kWater)), c.efficiencyStored ? 0.9 : 0.5);
        EXPECT_EQ(dialog.Settings().activity.at(Material(kWater)).a[0], c.activityStored ? 2.0 : 0.0);
    }
}

// The bad entry sits on the first tab while the second is current when OK is clicked, so the
// dialog has to go back to tab 0 and show one message.
TEST_F(DeviceSettingTabsTest, OkOnAPageRefusingAFieldKeepsTheDialogOpenOnThatPage)
{
    CSimuDeviceSettingDlg dialog;
    dialog.Settings().m_bEvaporationPara = true;
    dialog.Settings().m_bSeparation = true;
    dialog.Settings().activity = {{Material(kWater), {}}};
    dialog.Settings().separatorEfficiencies = {{Material(kWater), 0.5}};
    bool stayedOpen = false;
    // Starts at -1 so that the expected 0 can come only from the handler.
    int currentTab = -1;
    EXPECT_EQ(Run(dialog,
                  [&](CSimuDeviceSettingDlg& shown) {
                      auto& evaporation = PageAt<CTabEvaporationParaConfgDlg>(shown, 0);
                      evaporation.MaterialList().setCurrentRow(0);
                      TypeInto(*evaporation.Fields()[0], "zwei");
                      ClickTab(shown.TabControl(), 1);
                      Click(shown.OkButton());
                      stayedOpen = shown.isVisible();
                      currentTab = shown.TabControl().currentIndex();
                      Click(shown.CancelButton());
                  }),
              IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(currentTab, 0);
    EXPECT_EQ(Messages().size(), 1u);
}

// Every other test opens the dialog without a password, and so without
// the prompt.
TEST_F(DeviceSettingTabsTest, AWrongOrCancelledAccessCodeEndsTheDialogBeforeAnyPage)
{
    struct Case {
        const char* typed; // null: the prompt is cancelled
        int result;
        std::vector<CString> messages;
    };
    const Case cases[] = {
        {"4711", IDOK, {}},
        {"4712", IDCANCEL, {"密码不正确!!"}},
        {nullptr, IDCANCEL, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "cancelled");
        // A new instance for each case, so its messages can be compared as a whole without
        // counting from an earlier total.
        ScriptedPrompts prompts;
        CSimuDeviceSettingDlg dialog;
        dialog.Settings().m_bSeparation = true;
        dialog.m_strPassword = "4711";
        bool masked = false;
        bool pagesShown = false;
        // Two dialogs open in turn, so the handlers nest: this one answers the prompt and, only
        // where the code should be accepted, queues the one for the settings dialog before
        // clicking OK. In the other cases pagesShown stays false.
        WhenNextModalOpens<CSimuLoginDlg>([&](CSimuLoginDlg& prompt) {
            EXPECT_EQ(prompt.windowTitle(), QStringLiteral("登录"));
            masked = prompt.PasswordEdit().echoMode() == QLineEdit::Password;
            // A null entry means cancelling, and the return keeps it from reaching TypeInto.
            if (!c.typed) {
                Click(prompt.CancelButton());
                return;
            }
            TypeInto(prompt.PasswordEdit(), c.typed);
            if (c.result == IDOK)
                WhenNextModalOpens<CSimuDeviceSettingDlg>([&](CSimuDeviceSettingDlg& shown) {
                    pagesShown = shown.TabControl().count() == 1;
                    Click(shown.OkButton());
                });
            Click(prompt.OkButton());
        });
        // Called directly instead of through Run, which would queue a settings handler although
        // the login prompt is the first modal dialog.
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_TRUE(masked);
        EXPECT_EQ(pagesShown, c.result == IDOK);
        std::vector<CString> messages;
        for (const auto& shown : prompts.Messages())
            messages.push_back(shown.text);
        EXPECT_EQ(messages, c.messages);
    }
}

TEST(SimuLoginDlgTest, TheAccessCodeIsASettingThatStartsAs736)
{
    CSimuLoginDlg prompt;
    // Clears any stored value so that the built-in default is tested; the same removal at the end
    // keeps the changed code from reaching later tests.
    QSettings().remove("engine/accessCode");
    TypeInto(prompt.PasswordEdit(), "736");
    EXPECT_TRUE(prompt.IsPasswordRight());
    EXPECT_EQ(prompt.GetPassword(), CString("736"));
    QSettings().setValue("engine/accessCode", "9150");
    // The field still holds the old code and the prompt is the same object, so the setting must be
    // read at each check and not once at construction.
    EXPECT_FALSE(prompt.IsPasswordRight());
    TypeInto(prompt.PasswordEdit(), "9150");
    EXPECT_TRUE(prompt.IsPasswordRight());
    QSettings().remove("engine/accessCode");
}

} // namespace
