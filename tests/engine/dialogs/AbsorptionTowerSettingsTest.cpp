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

#include <QLineEdit>
#include <QListWidget>

namespace {

// An absorption tower of the published engine (one section of 85 trays,
// no Henry data of its own), with the workbench's dialogs installed.
class AbsorptionTowerSettingsTest : public FlowNetworkTest {
protected:
    AbsorptionTowerSettingsTest()
    {
        CSimuEngineDialogs::Install(&service);
        tower = dynamic_cast<CSimuAbsorptionTower*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_ABSORPTION_TOWER));
        Engine().AddSimuDevice(tower);
    }
    ~AbsorptionTowerSettingsTest() override { CSimuEngineDialogs::Install(nullptr); }

    static constexpr UINT kMethanol = 1;
    static constexpr UINT kCarbonDioxide = 10;
    CEngineDialogService service{nullptr};
    CSimuAbsorptionTower* tower = nullptr;
};

TEST_F(AbsorptionTowerSettingsTest, HenryDataEditedOnItsPageAndANewSectionReachTheTowerOnOk)
{
    ASSERT_NE(tower, nullptr);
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
            dialog.reject();
            return;
        }
        PickMaterialWhenAsked(kCarbonDioxide);
        QTest::mouseClick(&henry->SoluteField(), Qt::LeftButton);
        PickMaterialWhenAsked(kMethanol);
        QTest::mouseClick(&henry->SolventField(), Qt::LeftButton);
        Click(henry->AddButton());
        TypeInto(*henry->Coefficients().Edits()[0], "5e6");
        Click(dialog.ApplyButton());

        ClickTab(dialog.TabControl(), 1);
        Click(structure->AddSectionButton());
        TypeIntoCell(structure->SectionGrid(), 2, CTabTowerSetConfgDlg::kTrayCount, "10");
        Click(structure->ApplySectionsButton());
        Click(dialog.ApplyButton());
        for (int n = 0; n < henry->SectionList().count(); ++n)
            sectionsAfterResize << henry->SectionList().item(n)->text();
        treeAfterResize = HenryTreeLines(henry->Tree());
        Click(dialog.OkButton());
    });
    tower->DoParameterConfigure();

    EXPECT_EQ(tabs, QString("吸收物性数据设置|塔结构设置").split('|'));
    EXPECT_EQ(sectionsAfterResize, QString("第1段|第2段").split('|'));
    EXPECT_EQ(treeAfterResize, QString("物料|二氧化碳|二氧化碳/甲醇").split('|'));
    HenryCoefficientMap own;
    Material(kCarbonDioxide)->GetHenryFunctor()->GetCoefficients(own);
    HenryRegressionCoefs edited = own.at(kMethanol);
    edited.A = 5e6;
    EXPECT_EQ(tower->GetHenrySectionSet(), (HenrySectionSet{{{kCarbonDioxide, {{kMethanol, edited}}}}, {}}));
    EXPECT_EQ(tower->GetSectionTrayCounts(), (SectionTrayCounts{85, 10}));
    EXPECT_EQ(tower->Trays().size(), 95u);
}

} // namespace
