/*
 * Tests two device setting pages that list materials and show the selected one's coefficients in
 * edits: activity and Antoine values on one, a single K on the other. A test fills the settings,
 * runs the dialog with a callback that plays the user, and compares the settings once it has
 * closed. Values move from settings to fields on selection and back on Apply or OK. Beside the
 * edited sets, the old sets receive the coefficients the materials themselves hold.
 */
#include "engine/dialogs/TabEvaporationParaConfgDlg.h"
#include "engine/dialogs/TabExtractionConfgDlg.h"
#include "engine/thermo/ActivtyFunctor.h"
#include "engine/thermo/EquilPFunctor.h"
#include "engine/thermo/PhaseEquilibriumFunctor.h"
#include "engine/thermo/SimuMaterial.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/QtText.h"
#include "tests/engine/dialogs/DeviceSettingFixture.h"
#include "tests/support/qt/WidgetTexts.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// On the evaporation page the texts come in a fixed order: 0 to 6 are the seven activity
// coefficients, 7 to 11 the five Antoine values from A onwards. The indexes used below depend on
// it.
QStringList FieldTexts(const CMaterialCoefficientPage& page)
{
    QStringList texts;
    for (const QLineEdit* field : page.Fields())
        texts << field->text();
    return texts;
}

// Reads the coefficients held by the material's own functor, against which the tests compare both
// the start values of an added material and the old sets.
Activityies OwnActivity(const CSimuMaterial& material)
{
    Activityies own;
    material.GetActivityFunctor()->GetCoefficients(own);
    return own;
}

EquilPFacs OwnAntoine(const CSimuMaterial& material)
{
    EquilPFacs own;
    material.GetEquilPFunctor()->GetCoefficients(own);
    return own;
}

using EvaporationPageTest = DeviceSettingTest;

TEST_F(EvaporationPageTest, ListsTheMaterialsShowsTheSelectedOnesValuesAndAddsWithTheMaterialsOwnCoefficients)
{
    const Activityies waterActivity{{1.5, 0.25, 0, 0, 0, 0, 0}};
    const EquilPFacs waterAntoine{7.0, 1600.0, -46.0, 0.0, 370.0};
    CSimuDeviceSettings settings;
    settings.m_bEvaporationPara = true;
    // Methanol has an empty activity and no Antoine entry, yet it is listed. The set's own order
    // decides the rows, not the order written here: methanol is row 0 and water row 1.
    settings.activity = {{Material(kWater), waterActivity}, {Material(kMethanol), {}}};
    settings.equilPFac = {{Material(kWater), waterAntoine}};
    QStringList listed;
    QStringList before;
    QStringList water;
    QStringList added;
    QStringList again;
    ASSERT_TRUE(EditSettings(settings, [&](CSimuDeviceSettingDlg& shown) {
        auto& page = PageAt<CTabEvaporationParaConfgDlg>(shown);
        listed = ListTexts(page.MaterialList());
        before = FieldTexts(page);
        page.MaterialList().setCurrentRow(1);
        water = FieldTexts(page);
        // Registered before the click, because the picker opens within it. The new material goes
        // to the end, row 2, and is selected.
        PickMaterialWhenAsked(kAcrylicAcid);
        Click(page.AddButton());
        added = FieldTexts(page);
        EXPECT_EQ(page.MaterialList().currentRow(), 2);
        // Water is already there, so this moves the selection back to it and the count stays 3;
        // the two values typed next therefore change water's first activity coefficient and last
        // Antoine value.
        PickMaterialWhenAsked(kWater);
        Click(page.AddButton());
        again = FieldTexts(page);
        EXPECT_EQ(page.MaterialList().count(), 3);
        TypeInto(*page.Fields()[0], "2.5");
        TypeInto(*page.Fields()[11], "360");
        Click(shown.ApplyButton());
        Click(shown.OkButton());
    }));
    EXPECT_EQ(listed, (QStringList{"甲醇", "水"}));
    EXPECT_EQ(before, QStringList(12, "0")) << "nothing is selected at first";
    EXPECT_EQ(water, (QStringList{"1.5", "0.25", "0", "0", "0", "0", "0", "7", "1600", "-46", "0", "370"}));
    EXPECT_EQ(again, water) << "adding a listed material only selects it";

    CSimuMaterial& acid = *Material(kAcrylicAcid);
    const ActivitySet& activity = settings.activity;
    const EquilPFacSet& antoine = settings.equilPFac;
    EXPECT_EQ(activity.at(&acid), OwnActivity(acid));
    EXPECT_EQ(antoine.at(&acid), OwnAntoine(acid));
    EXPECT_EQ(added[7], ToQString(DecimalText(OwnAntoine(acid).A)));
    EXPECT_EQ(activity.at(Material(kWater)), (Activityies{{2.5, 0.25, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(antoine.at(Material(kWater)), (EquilPFacs{7.0, 1600.0, -46.0, 0.0, 360.0}));

    // The components' own coefficients, the added one's too.
    ASSERT_EQ(settings.oldActivity.size(), 3u);
    EXPECT_EQ(settings.oldActivity.at(&acid), OwnActivity(acid));
    // Water's old entry is the material's own value, not the 1.5 it was given nor the 2.5 typed
    // over it.
    EXPECT_EQ(settings.oldActivity.at(Material(kWater)), OwnActivity(*Material(kWater)));
    EXPECT_EQ(settings.oldEquilPFac.at(&acid), OwnAntoine(acid));
}

TEST_F(EvaporationPageTest, DeletingSelectsTheEntryAtTheSamePlaceOrTheNewLastAndAnEmptyListShowsZeros)
{
    CSimuDeviceSettingDlg dialog;
    dialog.Settings().m_bEvaporationPara = true;
    ActivitySet five;
    // Each material's first coefficient is its ID, so field 0 tells which one is selected.
    for (UINT id : {1u, 2u, 3u, 4u, 5u})
        five[Material(id)] = {{static_cast<double>(id)}};
    dialog.Settings().activity = five;
    ASSERT_EQ(Run(dialog,
                  [&](CSimuDeviceSettingDlg& shown) {
                      auto& page = PageAt<CTabEvaporationParaConfgDlg>(shown);
                      // Rows 0 to 4 hold IDs 1 to 5. Deleting row 2 removes 3 and moves 4 into its
                      // place; deleting row 3, by then the last, removes 5 and selects the new
                      // last row, again 4.
                      page.MaterialList().setCurrentRow(2);
                      Click(page.DeleteButton());
                      EXPECT_EQ(page.MaterialList().currentRow(), 2);
                      EXPECT_EQ(page.Fields()[0]->text(), QStringLiteral("4"));
                      page.MaterialList().setCurrentRow(3);
                      Click(page.DeleteButton());
                      EXPECT_EQ(page.MaterialList().currentRow(), 2);
                      EXPECT_EQ(ListTexts(page.MaterialList()), (QStringList{"甲醇", "丙烯酸", "丙烯酸甲酯"}));
                      // The loop ends because a deletion leaves another entry selected for the
                      // next click.
                      while (page.MaterialList().count() > 0)
                          Click(page.DeleteButton());
                      EXPECT_EQ(FieldTexts(page), QStringList(12, "0"));
                      Click(shown.OkButton());
                  }),
              IDOK);
    EXPECT_TRUE(dialog.Settings().activity.empty()) << "deleting takes effect without 应用";
}

TEST_F(EvaporationPageTest, AFieldThatIsNoNumberStoresNothing)
{
    CSimuDeviceSettingDlg dialog;
    dialog.Settings().m_bEvaporationPara = true;
    dialog.Settings().activity = {{Material(kWater), {}}};
    ASSERT_EQ(Run(dialog,
                  [&](CSimuDeviceSettingDlg& shown) {
                      auto& page = PageAt<CTabEvaporationParaConfgDlg>(shown);
                      page.MaterialList().setCurrentRow(0);
                      TypeInto(*page.Fields()[0], "3");
                      // Field 8 is B of the Antoine values. Its refusal also holds back the valid
                      // 3 in field 0, and no Antoine entry is created for water.
                      TypeInto(*page.Fields()[8], "1.2.3");
                      Click(shown.ApplyButton());
                      Click(shown.CancelButton());
                  }),
              IDCANCEL);
    EXPECT_EQ(Messages(), std::vector<CString>{"“水的B”的“1.2.3”不是数字，请输入数字！"});
    EXPECT_EQ(dialog.Settings().activity.at(Material(kWater)), Activityies{});
    EXPECT_TRUE(dialog.Settings().equilPFac.empty());
}

using ExtractionPageTest = DeviceSettingTest;

TEST_F(ExtractionPageTest, ShowsKAsFirstOverSecondAndStoresTheAppliedKOverOne)
{
    struct Case {
        PhaseEquilFacs given;
        const char* shown;
        const char* typed; // null: applied unchanged
        PhaseEquilFacs stored;
    };
    // 3 over 2 is shown as 1.5 and stored as 1.5 over 1. A typed -2 is stored as 0, and a second
    // constant of 0 gives 1e+20 in place of a division by zero.
    const Case cases[] = {
        {{3.0, 2.0}, "1.5", nullptr, {1.5, 1.0}},
        {{3.0, 1.0}, "3", "-2", {0.0, 1.0}},
        {{3.0, 0.0}, "1e+20", nullptr, {1e20, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        CSimuDeviceSettingDlg dialog;
        dialog.Settings().m_bExtraction = true;
        dialog.Settings().phaseEquilFac = {{Material(kWater), c.given}};
        QString shownK;
        ASSERT_EQ(Run(dialog,
                      [&](CSimuDeviceSettingDlg& shown) {
                          EXPECT_EQ(shown.TabControl().tabText(0), QStringLiteral("萃取物性数据设置"));
                          auto& page = PageAt<CTabExtractionConfgDlg>(shown);
                          page.MaterialList().setCurrentRow(0);
                          shownK = page.Fields()[0]->text();
                          if (c.typed)
                              TypeInto(*page.Fields()[0], c.typed);
                          Click(shown.ApplyButton());
                          Click(shown.OkButton());
                      }),
                  IDOK);
        EXPECT_EQ(shownK, QString::fromUtf8(c.shown));
        EXPECT_EQ(dialog.Settings().phaseEquilFac.at(Material(kWater)), c.stored);
    }
}

TEST_F(ExtractionPageTest, AnAddedMaterialStartsFromItsOwnConstant)
{
    CSimuMaterial& water = *Material(kWater);
    // 4 over 8 gives the 0.5 expected in the field, and differs from its reduced form, so the two
    // stored sets can be told apart.
    water.GetPhaseEquilibriumFunctor()->SetCoefficients({4.0, 8.0});
    CSimuDeviceSettings settings;
    settings.m_bExtraction = true;
    QString shownK;
    ASSERT_TRUE(EditSettings(settings, [&](CSimuDeviceSettingDlg& shown) {
        auto& page = PageAt<CTabExtractionConfgDlg>(shown);
        PickMaterialWhenAsked(kWater);
        Click(page.AddButton());
        shownK = page.Fields()[0]->text();
        Click(shown.OkButton());
    }));
    EXPECT_EQ(shownK, QStringLiteral("0.5"));
    // "确定" applies the page: the shown K over one; the bank's own
    // constants are what it held at that moment.
    EXPECT_EQ(settings.phaseEquilFac, (PhaseEquilFacSet{{&water, {0.5, 1.0}}}));
    EXPECT_EQ(settings.oldPhaseEquilFac, (PhaseEquilFacSet{{&water, {4.0, 8.0}}}));
}

} // namespace
