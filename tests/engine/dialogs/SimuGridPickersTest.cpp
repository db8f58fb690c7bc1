/*
 * Runs two grid pickers, one over the engine's material bank and one over named parameters, and
 * checks the rows shown and the choice left in the dialog. RunPicker registers a handler and
 * starts the modal run; ChooseRow builds a handler that sets the current row and presses OK. Row 0
 * is the header, so item n stands in row n and a picker with nothing to list has one row. IDOK
 * alone does not mean that something was chosen, so the tests check the result and the choice
 * separately.
 */
#include "engine/core/BaseQuorvel.h"
#include "engine/dialogs/SimuMaterialSelectDlg.h"
#include "engine/dialogs/SimuParameterSelectDlg.h"
#include "engine/thermo/MaterialSet.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "platform/afx/PromptService.h"
#include "platform/grid/DataGrid.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/workbench/NextModalDialog.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include <functional>
#include <iterator>
#include <vector>

namespace {

// The header text is included at index 0, so an index into the result is also the grid row.
std::vector<CString> GridColumn(const CDataGrid& grid, int col)
{
    std::vector<CString> texts;
    for (int row = 0; row < grid.GetRows(); ++row)
        texts.push_back(grid.GetTextMatrix(row, col));
    return texts;
}

// Runs the picker while handle drives it; the picker's DoModal result.
template <typename Dialog>
int RunPicker(Dialog& dialog, std::function<void(Dialog&)> handle)
{
    // Registered before DoModal, which does not return until the handler has closed the dialog.
    // Handlers may capture the caller's locals by reference, as these outlive the modal run.
    WhenNextModalOpens<Dialog>(std::move(handle));
    return dialog.DoModal();
}

// Makes the row current and presses OK.
template <typename Dialog>
std::function<void(Dialog&)> ChooseRow(int row)
{
    // The row is captured by value because the returned function is called after ChooseRow has
    // ended.
    return [row](Dialog& dialog) {
        dialog.Grid().SetRow(row);
        dialog.OkButton().click();
    };
}

class MaterialPickerTest : public testing::Test {
protected:
    // The dialogs are given no bank by the tests and have to find it through this published
    // engine. Its bank is empty until a test calls EnsureBuiltInContents.
    PublishedEngine<> m_engine;
};

TEST_F(MaterialPickerTest, ListsTheBankInIdOrderAndReturnsTheComponentOfTheCurrentRow)
{
    EnsureBuiltInContents(m_engine->GetSimuMaterialBank(), m_engine->GetEquationBank());
    CSimuMaterialBank& bank = *m_engine->GetSimuMaterialBank();
    CSimuMaterialSelectDlg dialog;
    std::vector<CString> ids;
    std::vector<CString> names;
    const int result = RunPicker<CSimuMaterialSelectDlg>(dialog, [&](CSimuMaterialSelectDlg& open) {
        ids = GridColumn(open.Grid(), 0);
        names = GridColumn(open.Grid(), 2);
        // Called directly, after both columns are read, because its click on OK ends the modal
        // run.
        ChooseRow<CSimuMaterialSelectDlg>(3)(open);
    });

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("物料选择"));
    ASSERT_EQ(ids.size(), bank.GetMaterials().size() + 1);
    // Starts at 1 to step over the header text, then moves on with the bank's own iteration, so
    // ids and names are checked row by row.
    std::size_t row = 1;
    for (const auto& [id, material] : bank.GetMaterials()) {
        CString idText;
        idText.Format("%u", id);
        EXPECT_EQ(ids[row], idText);
        EXPECT_EQ(names[row], material->GetCaption());
        ++row;
    }
    EXPECT_EQ(result, IDOK);
    ASSERT_NE(dialog.GetMaterial(), nullptr);
    // Row 3 holds the third material because row 0 is the header, which is two steps from the
    // start of the bank.
    EXPECT_EQ(dialog.GetMaterial(), std::next(bank.GetMaterials().begin(), 2)->second.get());
    EXPECT_EQ(dialog.GetMaterial()->GetFormula(), dialog.Grid().GetTextMatrix(3, 1));
}

TEST_F(MaterialPickerTest, HeaderRowCancelAndEmptyBankChooseNothing)
{
    // Has to run before the bank is filled below. Row 1 does not exist in a grid with only a
    // header, so OK closes with IDOK but no material.
    CSimuMaterialSelectDlg empty;
    int rows = -1;
    EXPECT_EQ(RunPicker<CSimuMaterialSelectDlg>(empty,
                                                [&](CSimuMaterialSelectDlg& open) {
                                                    rows = open.Grid().GetRows();
                                                    ChooseRow<CSimuMaterialSelectDlg>(1)(open);
                                                }),
              IDOK);
    EXPECT_EQ(rows, 1) << "an empty bank shows only the header row";
    EXPECT_EQ(empty.GetMaterial(), nullptr);

    EnsureBuiltInContents(m_engine->GetSimuMaterialBank(), m_engine->GetEquationBank());
    CSimuMaterialSelectDlg header;
    // Row -1 is no material row, so although the bank is now filled, OK again ends with IDOK and a
    // null material.
    EXPECT_EQ(RunPicker<CSimuMaterialSelectDlg>(header, ChooseRow<CSimuMaterialSelectDlg>(-1)), IDOK);
    EXPECT_EQ(header.GetMaterial(), nullptr);

    CSimuMaterialSelectDlg cancelled;
    EXPECT_EQ(RunPicker<CSimuMaterialSelectDlg>(cancelled,
                                                [](CSimuMaterialSelectDlg& open) {
                                                    // Row 2 holds a real material, so the null result
                                                    // shows that 取消 discards a current row.
                                                    open.Grid().SetRow(2);
                                                    open.CancelButton().click();
                                                }),
              IDCANCEL);
    EXPECT_EQ(cancelled.GetMaterial(), nullptr);
}

// A plain TEST without the fixture, so this test publishes no engine. The picker must then open
// and close as it does over an empty bank.
TEST(MaterialPickerWithoutEngineTest, ShowsOnlyTheHeaderAndChoosesNothing)
{
    CSimuMaterialSelectDlg dialog;
    int rows = -1;
    EXPECT_EQ(RunPicker<CSimuMaterialSelectDlg>(dialog,
                                                [&](CSimuMaterialSelectDlg& open) {
                                                    rows = open.Grid().GetRows();
                                                    open.OkButton().click();
                                                }),
              IDOK);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(dialog.GetMaterial(), nullptr);
}

TEST(ParameterPickerTest, ListsTheNamesInOrderUnderTheTitleAndReturnsTheChosenName)
{
    // The map holds the addresses of these values, so they are declared before the dialog and
    // outlive it.
    double low = 1.0;
    double high = 2.0;
    CSimuParameterSelectDlg dialog;
    // Given with 进料B first, but listed by name, so 进料A takes row 1 and choosing row 2 answers 进料B.
    // The title is repeated in the parameter column of each row.
    dialog.SetDoubleMap({{"进料B", &high}, {"进料A", &low}});
    dialog.SetTitle("进料温度");
    std::vector<std::vector<CString>> columns;
    EXPECT_EQ(RunPicker<CSimuParameterSelectDlg>(dialog,
                                                 [&](CSimuParameterSelectDlg& open) {
                                                     for (int col = 0; col < 3; ++col)
                                                         columns.push_back(GridColumn(open.Grid(), col));
                                                     ChooseRow<CSimuParameterSelectDlg>(2)(open);
                                                 }),
              IDOK);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("参数选择"));
    // Stops the test if the handler did not collect the three columns, since the checks below
    // index them.
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0], (std::vector<CString>{"序号", "1", "2"}));
    EXPECT_EQ(columns[1], (std::vector<CString>{"参数", "进料温度", "进料温度"}));
    EXPECT_EQ(columns[2], (std::vector<CString>{"名称", "进料A", "进料B"}));
    EXPECT_EQ(dialog.GetChosenName(), CString("进料B"));
}

TEST(ParameterPickerTest, CompositionMapIsListedAndTheHeaderRowChoosesNoName)
{
    MaterialSet feed;
    CSimuParameterSelectDlg dialog;
    // Only this map is set, so the two rows expected are the header and its one entry, listed
    // without any double map.
    dialog.SetCompositionMap({{"进料", &feed}});
    int rows = -1;
    EXPECT_EQ(RunPicker<CSimuParameterSelectDlg>(dialog,
                                                 [&](CSimuParameterSelectDlg& open) {
                                                     rows = open.Grid().GetRows();
                                                     ChooseRow<CSimuParameterSelectDlg>(-1)(open);
                                                 }),
              IDOK);
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(dialog.GetChosenName().IsEmpty());

    CSimuParameterSelectDlg nothing;
    // The variable still holds 2 from the first picker, so the 1 expected below must come from
    // this run.
    EXPECT_EQ(RunPicker<CSimuParameterSelectDlg>(nothing, [&](CSimuParameterSelectDlg& open) {
        rows = open.Grid().GetRows();
        open.CancelButton().click();
    }), IDCANCEL);
    EXPECT_EQ(rows, 1) << "with both maps empty the grid keeps only its header";
    EXPECT_TRUE(nothing.GetChosenName().IsEmpty());
}

} // namespace
