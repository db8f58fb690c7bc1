/*
 * Drives the settings dialog of an absorption tower as a user would and checks what reaches the
 * tower. A handler is queued first, DoParameterConfigure then opens the modal dialog, and the
 * handler edits the Henry page and the structure page before pressing the buttons. Results seen
 * inside the dialog are copied to locals and checked after it has closed. One test adds a valid
 * section, the other a section that is refused.
 */
#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/HenryCoefficientBox.h"
#include "engine/dialogs/SimuDeviceSettingDlg.h"
#include "engine/dialogs/TabHenryConfgDlg.h"
#include "engine/dialogs/TabTowerSetConfgDlg.h"
#include "engine/models/columns/SimuAbsorptionTower.h"
#include "engine/thermo/HenryFunctor.h"
#include "engine/thermo/SimuMaterial.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/engine/dialogs/DialogDriving.h"
#include "tests/engine/dialogs/HenryTreeLines.h"
#include "tests/support/ScriptedPrompts.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

// An absorption tower of the published engine (one section of 85 trays,
// no Henry data of its own), with the workbench's dialogs installed.
class AbsorptionTowerSettingsTest : public FlowNetworkTest {
protected:
    AbsorptionTowerSettingsTest()
    {
        // The service must be installed before a test calls DoParameterConfigure, which opens its
        // dialog through it.
        CSimuEngineDialogs::Install(&service);
        tower = dynamic_cast<CSimuAbsorptionTower*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_ABSORPTION_TOWER));
        Engine().AddSimuDevice(tower);
    }
    // The service is a member of the fixture, so it is taken out here, before it is destroyed and
    // leaves a dangling pointer behind.
    ~AbsorptionTowerSettingsTest() override { CSimuEngineDialogs::Install(nullptr); }

    // Picks carbon dioxide in methanol on the page and types 5e6 as its
    // first coefficient.
    static void EditCarbonDioxideInMethanol(CTabHenryConfgDlg& henry)
    {
        // The answer is queued before the click, because the click opens a modal picker and does
        // not return until that is closed. The same holds for the solvent below.
        PickMaterialWhenAsked(kCarbonDioxide);
        QTest::mouseClick(&henry.SoluteField(), Qt::LeftButton);
        PickMaterialWhenAsked(kMethanol);
        QTest::mouseClick(&henry.SolventField(), Qt::LeftButton);
        Click(henry.AddButton());
        TypeInto(*henry.Coefficients().Edits()[0], "5e6");
    }
    // The tower's Henry data after that edit.
    HenrySectionSet EditedHenryData(std::size_t sections) const
    {
        // The expected entry starts from the material's own coefficients for methanol and changes
        // A alone, since the page fills in the other values when the pair is added.
        HenryCoefficientMap own;
        Material(kCarbonDioxide)->GetHenryFunctor()->GetCoefficients(own);
        HenryRegressionCoefs edited = own.at(kMethanol);
        edited.A = 5e6;
        // The edit is made in the first section, so any further sections are expected to stay
        // empty.
        HenrySectionSet expected(sections);
        expected[0] = {{kCarbonDioxide, {{kMethanol, edited}}}};
        return expected;
    }

    static constexpr UINT kMethanol = 1;
    static constexpr UINT kCarbonDioxide = 10;
    CEngineDialogService service{nullptr};
    CSimuAbsorptionTower* tower = nullptr;
};

TEST_F(AbsorptionTowerSettingsTest, HenryDataEditedOnItsPageAndANewSectionReachTheTowerOnOk)
{
    ASSERT_NE(tower, nullptr);
    // The starting point is one section without data, so what is found later must come from the
    // dialog.
    ASSERT_EQ(tower->GetHenrySectionSet(), HenrySectionSet(1));
    QStringList tabs;
    QStringList sectionsAfterResize;
    QStringList treeAfterResize;
    WhenNextModalOpens<CSimuDeviceSettingDlg>([&](CSimuDeviceSettingDlg& dialog) {
        for (int n = 0; n < dialog.TabControl().count(); ++n)
            tabs << dialog.TabControl().tabText(n);
        auto* henry = dynamic_cast<CTabHenryConfgDlg*>(dialog.TabControl().widget(0));
        auto* structure = dynamic_cast<CTabTowerSetConfgDlg*>(dialog.TabControl().widget(1));
        if (!henry || !structure) {
            ADD_FAILURE() << "the tower's pages are missing";
            // The dialog has to be closed before returning, or the modal loop would wait forever
            // and the test would hang.
            dialog.reject();
            return;
        }
        EditCarbonDioxideInMethanol(*henry);
        // The Henry edit is applied while the tower still has one section. The section added
        // afterwards must not wipe it out.
        Click(dialog.ApplyButton());

        ClickTab(dialog.TabControl(), 1);
        Click(structure->AddSectionButton());
        // Row 0 is the header, so row 2 is the second section, the one just added.
        TypeIntoCell(structure->SectionGrid(), 2, CTabTowerSetConfgDlg::kTrayCount, "10");
        Click(structure->ApplySectionsButton());
        Click(dialog.ApplyButton());
        // The Henry page was built for one section; it must list two after the second apply and
        // still show the edited pair.
        for (int n = 0; n < henry->SectionList().count(); ++n)
            sectionsAfterResize << henry->SectionList().item(n)->text();
        treeAfterResize = HenryTreeLines(henry->Tree());
        Click(dialog.OkButton());
    });
    tower->DoParameterConfigure();

    EXPECT_EQ(tabs, QString("吸收物性数据设置|塔结构设置").split('|'));
    EXPECT_EQ(sectionsAfterResize, QString("第1段|第2段").split('|'));
    EXPECT_EQ(treeAfterResize, QString("物料|二氧化碳|二氧化碳/甲醇").split('|'));
    EXPECT_EQ(tower->GetHenrySectionSet(), EditedHenryData(2));
    EXPECT_EQ(tower->GetSectionTrayCounts(), (SectionTrayCounts{85, 10}));
    // 85 trays of the old section plus 10 of the new one.
    EXPECT_EQ(tower->Trays().size(), 95u);
    EXPECT_EQ(tower->GetConnPointLocationSet().at(tower->GetConnPointByIndex(2)), (TowerPosition{2, 2}))
        << "the top outlet stays at the column's top";
}

// A section of one tray is refused on the page, at once; 确定 then keeps
// what the rest of the dialog holds.
TEST_F(AbsorptionTowerSettingsTest, ASectionOfOneTrayIsRefusedOnThePageAndAtOkAndTheOtherEditsReachTheTower)
{
    ScriptedPrompts prompts;
    std::size_t messagesOnThePage = 0;
    bool stayedOpen = false;
    WhenNextModalOpens<CSimuDeviceSettingDlg>([&](CSimuDeviceSettingDlg& dialog) {
        auto* henry = dynamic_cast<CTabHenryConfgDlg*>(dialog.TabControl().widget(0));
        auto* structure = dynamic_cast<CTabTowerSetConfgDlg*>(dialog.TabControl().widget(1));
        if (!henry || !structure) {
            ADD_FAILURE() << "the tower's pages are missing";
            dialog.reject();
            return;
        }
        EditCarbonDioxideInMethanol(*henry);
        ClickTab(dialog.TabControl(), 1);
        Click(structure->AddSectionButton());
        // A new section starts with 2 trays, the lowest count the message allows, so it is valid
        // until the 1 is typed.
        EXPECT_EQ(structure->SectionGrid().GetTextMatrix(2, CTabTowerSetConfgDlg::kTrayCount), CString("2"));
        TypeIntoCell(structure->SectionGrid(), 2, CTabTowerSetConfgDlg::kTrayCount, "1");
        Click(structure->ApplySectionsButton());
        // Counted here to tell the message of the page's own button from the one that the OK
        // button brings up next.
        messagesOnThePage = prompts.Messages().size();
        // 确定 takes the section edit left on the page, with the same check.
        Click(dialog.OkButton());
        stayedOpen = dialog.isVisible();
        // Deleting the section removes the refused count, so the second OK can close the dialog.
        Click(structure->DeleteSectionButton());
        Click(dialog.OkButton());
    });
    tower->DoParameterConfigure();

    EXPECT_EQ(messagesOnThePage, 1u);
    EXPECT_TRUE(stayedOpen);
    // One message from the page and one from the first OK; the second OK adds none.
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[0].text, CString("第2段的塔板数必须是2到10000之间的整数！"));
    EXPECT_EQ(prompts.Messages()[1].text, prompts.Messages()[0].text);
    EXPECT_EQ(tower->GetSectionTrayCounts(), (SectionTrayCounts{85}));
    // The Henry edit was never applied separately. It reaches the tower through the final OK,
    // although an earlier OK was refused.
    EXPECT_EQ(tower->GetHenrySectionSet(), EditedHenryData(1));
}

} // namespace
