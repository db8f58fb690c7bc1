/*
 * Tests the grid inside the property dialog that edits collections: compositions, per-phase
 * compositions, sets of numbers and sets of named compositions. Selecting a property in the tree
 * loads its rows into the grid. Edits, additions and deletions stay in the grid until OnApply
 * writes them to the host's data and rebuilds the child properties. The tests then compare the
 * data, the children, the engine's lookup by ID and the tree. Rows are added through a modal
 * picker, which is answered by a handler queued beforehand.
 */
#include "engine/dialogs/CollectionPropertyEditor.h"

#include "engine/dialogs/SimuGridPickDlg.h"
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"
#include "engine/thermo/SimuMaterialHolder.h"
#include "platform/grid/DataGrid.h"
#include "tests/engine/dialogs/PropertyHost.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/qt/GridCellInk.h"
#include "tests/workbench/NextModalDialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using PhaseRows = CCollectionPropertyEditor::PhaseRowMap;

// The dialog over the host and its contents, with the grid at hand.
class CollectionGridTest : public PropertyHostTest {
protected:
    // The host comes from the base class and so exists before the dialog is built over it. Its
    // contents are passed too, because the per-phase composition cannot be edited without them.
    CollectionGridTest() : dialog(*host, &host->contents) {}

    // Changing the current tree item is what makes the dialog load the property into the grid.
    void Select(CSimuProperty* property) { dialog.Tree().setCurrentItem(dialog.FindItem(property)); }
    CDataGrid& Grid() { return dialog.Grid(); }
    CCollectionPropertyEditor& Editor() { return dialog.Collection(); }
    // Returns the stored texts with the header in front, so index and grid row are the same. What
    // a cell displays can differ; see Shown.
    std::vector<CString> Column(int col) const
    {
        std::vector<CString> texts;
        for (int row = 0; row < dialog.Grid().GetRows(); ++row)
            texts.push_back(dialog.Grid().GetTextMatrix(row, col));
        return texts;
    }
    // The text a data row's cell shows (row 0 is the view's header).
    QString Shown(int row, int col) const { return dialog.Grid().model()->index(row - 1, col).data().toString(); }
    // Clicks 增加 and, in the picker it opens, OK on the row whose column
    // col reads text (Cancel when text is null).
    void AddThroughPicker(int col, const char* text)
    {
        // Queued before the click on the add button, which blocks while the picker is open.
        WhenNextModalOpens<CSimuGridPickDlg>([col, text](CSimuGridPickDlg& picker) {
            if (!text) {
                picker.CancelButton().click();
                return;
            }
            for (int row = 1; row < picker.Grid().GetRows(); ++row) {
                if (picker.Grid().GetTextMatrix(row, col) == CString(text))
                    picker.Grid().SetRow(row);
            }
            // When no row matched, OK is pressed with no row chosen. The number set test uses this
            // to show that nothing is added.
            picker.OkButton().click();
        });
        dialog.AddButton().click();
    }
    void DeleteRow(int row)
    {
        Grid().SetRow(row);
        dialog.OnDelete();
    }
    // Every child item of the property's item stands for a present child.
    void ExpectTreeMatches(CSimuProperty* property)
    {
        QTreeWidgetItem* item = dialog.FindItem(property);
        ASSERT_NE(item, nullptr);
        const std::vector<CSimuProperty*> children = property->GetChildPropertySet();
        // Count and order must both match. The ASSERT leaves this function only, so a caller goes
        // on after a failure here.
        ASSERT_EQ(item->childCount(), static_cast<int>(children.size()));
        for (int i = 0; i < item->childCount(); ++i) {
            EXPECT_EQ(dialog.PropertyOf(item->child(i)), children[static_cast<std::size_t>(i)]);
            EXPECT_EQ(item->child(i)->text(0).toStdString(), std::string(children[static_cast<std::size_t>(i)]->GetName()));
            // Goes down into children that have children of their own, as in a list whose phases
            // hold materials.
            if (children[static_cast<std::size_t>(i)]->hasChildProperty())
                ExpectTreeMatches(children[static_cast<std::size_t>(i)]);
        }
    }

    CSimuObjectPropertyConfgDlg dialog;
};

TEST_F(CollectionGridTest, CompositionRowsBecomeTheCompositionOnApply)
{
    Select(host->compositionProperty);
    EXPECT_EQ(Editor().GetMode(), CCollectionPropertyEditor::kComposition);
    EXPECT_EQ(Column(1), (std::vector<CString>{"组份", "水", "氮气"}));
    EXPECT_TRUE(Grid().GetColHidden(0));
    // The cell displays a percentage, while the grid value is the fraction 0.6. Values are typed
    // in as fractions, as below.
    EXPECT_EQ(Shown(1, 2), QStringLiteral("60.00%"));

    Grid().SetTextMatrix(1, 2, "0.7");
    DeleteRow(2);
    // A cancelled picker must leave the grid as it is; the column check below would show an extra
    // row.
    AddThroughPicker(2, nullptr);
    AddThroughPicker(2, "甲醇");
    EXPECT_EQ(Column(1), (std::vector<CString>{"组份", "水", "甲醇"}));
    // A new component starts at 0 and needs a value typed in before the apply.
    EXPECT_EQ(Grid().GetValueMatrix(2, 2), 0.0);
    Grid().SetTextMatrix(2, 2, "0.3");
    dialog.OnApply();

    EXPECT_EQ(host->composition, (MaterialSet{{Material(WATER), 0.7}, {Material(METHANOL), 0.3}}));
    auto* composition = static_cast<CSimuPropertyComposition*>(host->compositionProperty);
    ASSERT_EQ(composition->GetChildPropertySet().size(), 2u);
    CSimuPropertyPercent* methanol = composition->GetMaterialProperty(METHANOL);
    ASSERT_NE(methanol, nullptr);
    // The child holds a percentage: the fraction 0.3 becomes 30. The tolerance absorbs rounding in
    // the conversion.
    EXPECT_NEAR(methanol->GetData(), 30.0, 1e-9);
    EXPECT_EQ(Engine().GetPropertyByID(methanol->GetID()), methanol);
    // The rebuilt child must be bound to the host's composition: 20 written here arrives there as
    // 0.2. The water share is not adjusted.
    methanol->SetData(20.0);
    EXPECT_EQ(host->composition.at(Material(METHANOL)), 0.2);
    ExpectTreeMatches(composition);
    // The editor shows the rebuilt composition.
    EXPECT_EQ(Column(1), (std::vector<CString>{"组份", "甲醇", "水"}));
}

TEST_F(CollectionGridTest, ListCompositionRoundTripsIntoTheContents)
{
    Select(host->listProperty);
    EXPECT_EQ(Editor().GetMode(), CCollectionPropertyEditor::kListComposition);
    EXPECT_EQ(Column(1), (std::vector<CString>{"组份", "液相", "水"}));

    // The combo's index is used as the phase number, so its entries must stay in the order of the
    // phase constants.
    dialog.AddPhaseCombo().setCurrentIndex(MATERIAL_PHASE_GAS);
    AddThroughPicker(2, "氮气");
    // The first component of a phase brings its header row along, so one pick adds two rows.
    EXPECT_EQ(Column(1), (std::vector<CString>{"组份", "液相", "水", "气相", "氮气"}));
    Grid().SetTextMatrix(1, 2, "0.8"); // liquid share
    Grid().SetTextMatrix(3, 2, "0.2"); // gas share
    Grid().SetTextMatrix(4, 2, "1");
    dialog.OnApply();

    // The shares typed into the header rows, 0.8 and 0.2, become the phase fractions, while the
    // rows below them become the compositions.
    EXPECT_NEAR(host->contents.GetPhaseFraction(MATERIAL_PHASE_LIQUID), 0.8, 1e-12);
    EXPECT_NEAR(host->contents.GetPhaseFraction(MATERIAL_PHASE_GAS), 0.2, 1e-12);
    EXPECT_EQ(*host->contents.GetPhaseComposition(MATERIAL_PHASE_GAS), (MaterialSet{{Material(NITROGEN), 1.0}}));
    auto* list = static_cast<CSimuPropertyListComposition*>(host->listProperty);
    CSimuPropertyComposition* gas = list->GetChildProperty(MATERIAL_PHASE_GAS);
    ASSERT_NE(gas, nullptr);
    EXPECT_EQ(gas->GetName(), CString("气相"));
    EXPECT_EQ(Engine().GetPropertyByID(gas->GetID()), gas);
    // The gas child writes the contents.
    gas->GetMaterialProperty(NITROGEN)->SetData(50.0);
    // As with a plain composition, the child writes a percentage and the contents receive a
    // fraction: 50 becomes 0.5.
    EXPECT_EQ(host->contents.GetPhaseComposition(MATERIAL_PHASE_GAS)->at(Material(NITROGEN)), 0.5);
    ExpectTreeMatches(list);
}

TEST_F(CollectionGridTest, PhaseRowsFollowAddAndDelete)
{
    Select(host->listProperty);
    // Liquid water (rows 1-2); a gas phase appended after it.
    Editor().AddMaterial(*Material(NITROGEN), MATERIAL_PHASE_GAS);
    EXPECT_EQ(Column(1), (std::vector<CString>{"组份", "液相", "水", "气相", "氮气"}));
    // The map gives, for each phase, its header row and its last component row. Liquid has header
    // 1 and water in 2, gas has header 3 and nitrogen in 4.
    EXPECT_EQ(Editor().GetPhaseRows(), (PhaseRows{{0, {1, 2}}, {1, {3, 4}}}));

    // A liquid component goes after the last liquid row; gas moves down.
    Editor().AddMaterial(*Material(METHANOL), MATERIAL_PHASE_LIQUID);
    EXPECT_EQ(Column(1), (std::vector<CString>{"组份", "液相", "水", "甲醇", "气相", "氮气"}));
    // Methanol goes into row 3, so the liquid block grows to rows 1 to 3 and the gas block moves
    // from 3-4 to 4-5. If the map did not move along, later additions and deletions would hit
    // wrong rows.
    EXPECT_EQ(Editor().GetPhaseRows(), (PhaseRows{{0, {1, 3}}, {1, {4, 5}}}));

    // A header row, and no row at all, remove nothing.
    for (int row : {4, 1, -1}) {
        DeleteRow(row);
        EXPECT_EQ(Grid().GetRows(), 6) << row;
    }
    EXPECT_EQ(Editor().GetPhaseRows(), (PhaseRows{{0, {1, 3}}, {1, {4, 5}}}));

    DeleteRow(2);
    EXPECT_EQ(Column(1), (std::vector<CString>{"组份", "液相", "甲醇", "气相", "氮气"}));
    // Water is gone, so the liquid block ends one row earlier and the gas block moves up by one.
    EXPECT_EQ(Editor().GetPhaseRows(), (PhaseRows{{0, {1, 2}}, {1, {3, 4}}}));
    // The only liquid component takes its header along.
    DeleteRow(2);
    EXPECT_EQ(Column(1), (std::vector<CString>{"组份", "气相", "氮气"}));
    // Component and header go together, so the gas block moves up by two, from 3-4 to 1-2, and the
    // liquid entry leaves the map.
    EXPECT_EQ(Editor().GetPhaseRows(), (PhaseRows{{1, {1, 2}}}));
    DeleteRow(2);
    EXPECT_EQ(Grid().GetRows(), 1);
    EXPECT_TRUE(Editor().GetPhaseRows().empty());
}

TEST_F(CollectionGridTest, APhaseShareOfZeroIsStoredAsTheWhole)
{
    // Set before the selection, because the grid reads the share when the property is loaded.
    // Starting from 0.5 also shows that the 1.0 at the end comes from the apply.
    host->contents.SetPhaseFraction(MATERIAL_PHASE_LIQUID, 0.5);
    Select(host->listProperty);
    EXPECT_EQ(Grid().GetValueMatrix(1, 2), 0.5);
    Grid().SetTextMatrix(1, 2, "0");
    dialog.OnApply();
    EXPECT_EQ(host->contents.GetPhaseFraction(MATERIAL_PHASE_LIQUID), 1.0);
}

TEST_F(CollectionGridTest, AValueThatIsNoNumberStopsTheApply)
{
    ScriptedPrompts prompts;
    Select(host->compositionProperty);
    Grid().SetTextMatrix(2, 2, "四十");
    dialog.OnApply();
    // This looks like a number but is beyond the range of a double, so it is refused just as the
    // text was.
    Grid().SetTextMatrix(2, 2, "1e999");
    dialog.OnApply();
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[0].text, CString("第2行的数值无效，请输入数字！"));
    // Neither apply changed the host; a bad cell stops the whole write, so no half of a
    // composition is stored.
    EXPECT_EQ(host->composition, (MaterialSet{{Material(WATER), 0.6}, {Material(NITROGEN), 0.4}}));
    EXPECT_EQ(host->compositionProperty->GetChildPropertySet().size(), 2u);
}

TEST_F(CollectionGridTest, DoubleSetShowsTwoDecimalsAndKeepsTheValue)
{
    Select(host->doubleSetProperty);
    EXPECT_EQ(Editor().GetMode(), CCollectionPropertyEditor::kDoubleSet);
    EXPECT_EQ(Column(1), (std::vector<CString>{"系数", "A"}));
    EXPECT_EQ(Grid().GetTextMatrix(0, 2), CString("数值(kJ)"));
    // The header takes the unit from the property, and the cell rounds 1.23456 for display only.
    EXPECT_EQ(Shown(1, 2), QStringLiteral("1.23"));

    // Only the value column is typed into.
    EXPECT_TRUE(Editor().IsEditableCell(1, 2));
    EXPECT_FALSE(Editor().IsEditableCell(1, 1));
    EXPECT_FALSE(Editor().IsEditableCell(0, 2));

    AddThroughPicker(2, "B");
    // OK with no row chosen adds nothing.
    AddThroughPicker(2, "未列出");
    // A name the property does not offer is ignored, even when it bypasses the picker.
    Editor().AddParameter("不存在");
    EXPECT_EQ(Column(1), (std::vector<CString>{"系数", "A", "B"}));
    // Unlike a new composition row, which starts at 0, a parameter row starts with a value, here
    // 2.0.
    EXPECT_EQ(Grid().GetValueMatrix(2, 2), 2.0);
    Grid().SetTextMatrix(2, 2, "4.5");
    dialog.OnApply();
    // An untouched row writes back what it held, not what it showed.
    EXPECT_EQ(host->coefficientA, 1.23456);
    EXPECT_EQ(host->coefficientB, 4.5);
    auto* set = static_cast<CSimuPropertyDoubleSet*>(host->doubleSetProperty);
    EXPECT_EQ(set->GetBoundValues().size(), 2u);
    EXPECT_EQ(set->GetChildPropertySet()[1]->GetUnit(), CString("kJ"));
    ExpectTreeMatches(set);
}

TEST_F(CollectionGridTest, CompositionSetListsSummariesAndBindsChosenNames)
{
    // Filled before the selection, since the summary in the grid is put together when the property
    // is loaded.
    host->feedA = {{Material(WATER), 25.0}, {Material(NITROGEN), 75.0}};
    Select(host->compositionSetProperty);
    EXPECT_EQ(Editor().GetMode(), CCollectionPropertyEditor::kCompositionSet);
    EXPECT_EQ(Column(2), (std::vector<CString>{"摩尔比(%)", "水:25;氮气:75"}));
    // The summary is text built from the composition, so it cannot be typed into; the rows only
    // choose which names are bound.
    EXPECT_FALSE(Editor().IsEditableCell(1, 2));

    AddThroughPicker(2, "乙");
    EXPECT_EQ(Grid().GetTextMatrix(2, 2), CString("氮气:1"));
    // Row 1 is the entry that was bound at first, so the apply has to drop one binding and create
    // another.
    DeleteRow(1);
    dialog.OnApply();
    auto* set = static_cast<CSimuPropertyCompositionSet*>(host->compositionSetProperty);
    // The set binds the address of the host's feed and makes no copy, so the child property below
    // works on feedB itself.
    EXPECT_EQ(set->GetBoundCompositions(), (SimuNamedCompositions{{"乙", &host->feedB}}));
    ASSERT_EQ(set->GetChildPropertySet().size(), 1u);
    EXPECT_EQ(static_cast<CSimuPropertyComposition*>(set->GetChildPropertySet()[0])->GetMaterialSet(), &host->feedB);
    ExpectTreeMatches(set);
}

TEST_F(CollectionGridTest, ACompositionIsAlsoRebuiltIntoTheSingleHolder)
{
    CSimuMaterialHolder single;
    single.SetMaterialFraction(Material(METHANOL), 1.0);
    // A dialog of its own, because the fixture's was built without a single holder. The contents
    // are null here.
    CSimuObjectPropertyConfgDlg withHolder(*host, nullptr, &single);
    withHolder.Tree().setCurrentItem(withHolder.FindItem(host->compositionProperty));
    withHolder.Grid().SetTextMatrix(1, 2, "3");
    withHolder.OnApply();
    // The apply replaces the holder's methanol with the edited rows, and the values are taken as
    // typed: 3.0 and 0.4 are not scaled to one.
    EXPECT_EQ(*single.GetComposition(), (MaterialSet{{Material(WATER), 3.0}, {Material(NITROGEN), 0.4}}));
    EXPECT_EQ(host->composition, *single.GetComposition());
    withHolder.CloseButton().click();
    // Closing the dialog scales the holder to a sum of one: 3.0 / (3.0 + 0.4), about 0.88 for
    // water.
    EXPECT_NEAR(single.GetComposition()->at(Material(WATER)), 3.0 / 3.4, 1e-12);
}

TEST_F(CollectionGridTest, ListCompositionWithoutContentsCannotBeEdited)
{
    // Built without contents, so a per-phase composition has nowhere to be written.
    CSimuObjectPropertyConfgDlg withoutContents(*host);
    withoutContents.Tree().setCurrentItem(withoutContents.FindItem(host->listProperty));
    EXPECT_FALSE(withoutContents.Collection().IsEditable());
    // The dialog is not shown in this test, so isVisible would be false for any button.
    // isVisibleTo tells whether the button itself has been hidden.
    EXPECT_FALSE(withoutContents.ApplyButton().isVisibleTo(&withoutContents));
    EXPECT_FALSE(withoutContents.AddButton().isVisibleTo(&withoutContents));
    // Called directly, since the hidden button cannot be clicked; it must do nothing, and the one
    // child remains.
    withoutContents.OnApply();
    EXPECT_EQ(host->listProperty->GetChildPropertySet().size(), 1u);
}

TEST_F(CollectionGridTest, NamesAndPhasesShowWholeAlsoInRowsAddedBeforeApply)
{
    Select(host->listProperty);
    struct Case {
        int phase;
        const char* material;
    };
    // The gas goes in first and the liquid second, so the second addition is inserted above rows
    // that were themselves added before any apply.
    for (const Case c : {Case{MATERIAL_PHASE_GAS, "一氧化碳"}, Case{MATERIAL_PHASE_LIQUID, "二甲醚"}}) {
        dialog.AddPhaseCombo().setCurrentIndex(c.phase);
        AddThroughPicker(2, c.material);
    }
    EXPECT_EQ(Column(1), (std::vector<CString>{"组份", "液相", "水", "二甲醚", "气相", "一氧化碳"}));
    // An empty list means that no cell in the column has its text cut off, so the column must be
    // wide enough for the new, longer names too.
    EXPECT_EQ(CutCells(Grid(), 1), std::vector<std::string>{});
    EXPECT_EQ(CutCells(Grid(), 2), std::vector<std::string>{});
}

} // namespace
