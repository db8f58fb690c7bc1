/*
 * Edits the built-in material bank through the grid of its editor and checks what reaches the bank
 * and when. EditBank arms a handler and calls the bank's configure operation, which opens the
 * editor through the installed dialog handler; the test's lambda then types into cells and clicks
 * buttons. Changes stay in the grid until Save, which checks the rows first. A refused Save leaves
 * the editor open with the faulty row selected, so those lambdas finish with Discard, while an
 * accepted Save closes it. Rows are looked up by component ID, and row 0 holds no component.
 */
#include "engine/dialogs/CoefficientConfgDlg.h"
#include "engine/dialogs/SimuMaterialBankConfgDlg.h"
#include "engine/dialogs/ThermoDialogService.h"
#include "engine/thermo/EquilPFunctor.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "platform/ui/DialogInputChecks.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/dialogs/DialogDriving.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>

namespace {

constexpr UINT kMethoxyMethylPropionate = 5;

// The editor's row of a component; -1 when none.
int RowOf(const CDataGrid& grid, UINT materialID)
{
    // Starts at 1 because row 0 is not a component; a bank of 23 components therefore gives 24
    // rows.
    for (int row = 1; row < grid.GetRows(); ++row)
        if (grid.GetValueMatrix(row, CSimuMaterialBankConfgDlg::kID) == materialID)
            return row;
    return -1;
}

// The rows marked selected.
std::vector<int> SelectedRows(const CDataGrid& grid)
{
    std::vector<int> rows;
    for (int row = 1; row < grid.GetRows(); ++row)
        if (grid.GetIsSelected(row))
            rows.push_back(row);
    return rows;
}

// The built-in bank of a published engine, edited through the bank's own
// configure operation with the workbench's dialogs installed.
class BankEditorTest : public testing::Test {
protected:
    // The bank is filled before the handler is installed, so an editor opened by a test finds the
    // built-in components.
    BankEditorTest()
    {
        EnsureBuiltInContents(m_engine->GetSimuMaterialBank(), m_engine->GetEquationBank());
        SetThermoDialogHandler(&m_dialogs);
    }
    // The handler is installed as a pointer to a member, so it is withdrawn here, before m_dialogs
    // is destroyed.
    ~BankEditorTest() override { SetThermoDialogHandler(nullptr); }

    CSimuMaterialBank& Bank() const { return *m_engine->GetSimuMaterialBank(); }

    // Opens the editor on the bank while handle drives it.
    void EditBank(std::function<void(CSimuMaterialBankConfgDlg&)> handle)
    {
        // Must come before DoConfigure, which returns only after the editor has been closed by
        // handle.
        WhenNextModalOpens<CSimuMaterialBankConfgDlg>(std::move(handle));
        Bank().DoConfigure();
    }

    // Declared first and so destroyed last, which keeps the engine alive while the dialogs and the
    // prompt recorder go away.
    PublishedEngine<> m_engine;
    CThermoDialogService m_dialogs{nullptr};
    ScriptedPrompts m_prompts;
};

TEST_F(BankEditorTest, ListsTheBankAndAnAddedComponentMustBeNamedBeforeSaving)
{
    // Adding a component moves this number on by one: the new row carries idsBefore + 1, and the
    // same number is read back after the discard.
    const int idsBefore = Bank().GetNextID();
    int rows = 0;
    std::vector<CString> water;
    std::vector<int> selected;
    bool stayedOpen = false;
    EditBank([&](CSimuMaterialBankConfgDlg& editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("物性库"));
        CDataGrid& grid = editor.Grid();
        rows = grid.GetRows();
        // The columns are, in order, ID, name, CAS, formula, molecular weight, boiling point, dew
        // point and latent heat; 5, 8 and 9 are not compared.
        for (int col : {0, 1, 2, 3, 4, 6, 7, 10})
            water.push_back(grid.GetTextMatrix(RowOf(grid, WATER), col));
        EXPECT_FALSE(IsEditable(grid, RowOf(grid, WATER), CSimuMaterialBankConfgDlg::kID));

        Click(editor.AddButton());
        ASSERT_EQ(grid.GetRows(), rows + 1);
        // The new row is appended. With 24 rows before, the old indices run from 0 to 23, so the
        // old count, 24, is the index of the new row.
        EXPECT_EQ(grid.GetValueMatrix(rows, 0), idsBefore + 1);
        // The new row has an ID but no name yet, so this Save has to be refused.
        Click(editor.SaveButton());
        // Visibility and selection are read before Discard, since that click closes the editor.
        stayedOpen = editor.isVisible();
        selected = SelectedRows(grid);
        Click(editor.DiscardButton());
    });
    EXPECT_EQ(rows, Bank().GetMaterialCount() + 1);
    // The two temperatures and the latent heat are compared with the bank's own values as
    // formatted text, the other columns with fixed text.
    CSimuMaterial& own = *Bank().GetMaterialByID(WATER);
    const std::vector<CString> expected = {"3",
                                           "水",
                                           "cas3",
                                           "H2O",
                                           "18",
                                           DecimalText(own.GetStdBoilPoint()),
                                           DecimalText(own.GetStdDewPoint()),
                                           DecimalText(own.GetStdLatentHeat())};
    EXPECT_EQ(water, expected);
    EXPECT_TRUE(stayedOpen);
    // Fatal when empty, because back() below needs at least one message.
    ASSERT_FALSE(m_prompts.Messages().empty());
    EXPECT_EQ(m_prompts.Messages().back().text, CString("请输入物料名称！"));
    EXPECT_EQ(selected, std::vector<int>{rows});
    EXPECT_EQ(Bank().GetMaterialCount(), 23) << "discarding keeps the bank";
    EXPECT_EQ(Bank().GetNextID(), idsBefore + 1) << "the added component's ID stays issued";
}

TEST_F(BankEditorTest, AFilledInComponentAndEditedValuesReachTheBankOnSave)
{
    // The pointer is taken before the edit and compared after it: Save has to write into the
    // existing object, so that whoever holds the pointer sees the new values.
    CSimuMaterial* water = Bank().GetMaterialByID(WATER);
    UINT added = 0;
    EditBank([&](CSimuMaterialBankConfgDlg& editor) {
        CDataGrid& grid = editor.Grid();
        TypeIntoCell(grid, RowOf(grid, WATER), CSimuMaterialBankConfgDlg::kName, "纯水");
        TypeIntoCell(grid, RowOf(grid, WATER), CSimuMaterialBankConfgDlg::kMolecularWeight, "18.015");
        Click(editor.AddButton());
        const int row = grid.GetRows() - 1;
        // The bank issues the ID, so it is read from the grid here and used after Save to find the
        // new component.
        added = static_cast<UINT>(grid.GetValueMatrix(row, 0));
        // Each pair is a column number as text and the text to type, covering the columns that
        // Save insists on.
        const char* const cells[][2] = {{"1", "乙醇"}, {"2", "64-17-5"}, {"3", "C2H6O"}, {"4", "46.07"},
                                        {"6", "78.3"}, {"7", "78.3"},    {"10", "38600"}};
        for (const auto& cell : cells)
            TypeIntoCell(grid, row, QString::fromUtf8(cell[0]).toInt(), QString::fromUtf8(cell[1]));
        // No Discard follows, because an accepted Save closes the editor by itself.
        Click(editor.SaveButton());
    });
    EXPECT_TRUE(m_prompts.Messages().empty());
    EXPECT_EQ(Bank().GetMaterialByID(WATER), water) << "merged into the bank's own component";
    EXPECT_EQ(water->GetCaption(), CString("纯水"));
    // The comparison is exact: a value rounded to two decimals would no longer equal 18.015.
    EXPECT_EQ(water->GetMolecularWeight(), 18.015) << "the cell keeps more than the two decimals it shows";
    CSimuMaterial* ethanol = Bank().GetMaterialByID(added);
    ASSERT_NE(ethanol, nullptr);
    EXPECT_EQ(ethanol->GetCaption(), CString("乙醇"));
    EXPECT_EQ(ethanol->GetCAS(), CString("64-17-5"));
    EXPECT_EQ(ethanol->GetMolecularWeight(), 46.07);
    EXPECT_EQ(ethanol->GetStdLatentHeat(), 38600.0);
}

TEST_F(BankEditorTest, SaveRefusesAMissingTextANonNumberAndANonPositiveMolecularWeightWithTheRowSelected)
{
    struct Case {
        int col;
        const char* text;
        const char* message;
    };
    // The cases cover an empty text, a text that is no number as a whole ("18g" is not read as
    // 18), a number outside its range (0 is refused, as the weight must be above it) and
    // characters that a project file cannot hold. The messages about numbers also name the
    // component.
    const Case cases[] = {
        {CSimuMaterialBankConfgDlg::kCAS, "", "请输入物料CAS！"},
        {CSimuMaterialBankConfgDlg::kFormula, "", "请输入物料分子式！"},
        {CSimuMaterialBankConfgDlg::kMolecularWeight, "", "请输入物料摩尔量！"},
        {CSimuMaterialBankConfgDlg::kMolecularWeight, "18g", "“水的摩尔量”的“18g”不是数字，请输入数字！"},
        {CSimuMaterialBankConfgDlg::kMolecularWeight, "0", "“水”的摩尔量必须大于0！"},
        {CSimuMaterialBankConfgDlg::kBoilPoint, "", "请输入物料沸点！"},
        {CSimuMaterialBankConfgDlg::kDewPoint, "", "请输入物料露点！"},
        {CSimuMaterialBankConfgDlg::kLatentHeat, "abc", "“水的气化潜热”的“abc”不是数字，请输入数字！"},
        {CSimuMaterialBankConfgDlg::kFormula, "H₂O😀", "“分子式”中有项目文件无法保存的字符，请修改！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Counts afresh for each case, so exactly one message can be demanded below.
        ScriptedPrompts prompts;
        const double weight = Bank().GetMaterialByID(WATER)->GetMolecularWeight();
        std::vector<int> selected;
        int waterRow = 0;
        bool stayedOpen = false;
        EditBank([&](CSimuMaterialBankConfgDlg& editor) {
            CDataGrid& grid = editor.Grid();
            waterRow = RowOf(grid, WATER);
            // A valid change in another row, from 32 to 33, reveals a Save that writes some rows
            // before it finds the faulty one.
            TypeIntoCell(grid, RowOf(grid, METHANOL), CSimuMaterialBankConfgDlg::kMolecularWeight, "33");
            // The faulty text goes into water's row, which is the row expected to be selected
            // after the refusal.
            TypeIntoCell(grid, waterRow, c.col, QString::fromUtf8(c.text));
            Click(editor.SaveButton());
            stayedOpen = editor.isVisible();
            selected = SelectedRows(grid);
            Click(editor.DiscardButton());
        });
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, CString(c.message));
        EXPECT_EQ(selected, std::vector<int>{waterRow});
        EXPECT_EQ(Bank().GetMaterialByID(METHANOL)->GetMolecularWeight(), 32.0) << "no row is written";
        EXPECT_EQ(Bank().GetMaterialByID(WATER)->GetMolecularWeight(), weight);
    }
}

TEST_F(BankEditorTest, SearchSelectsTheLastRowWhoseNameOrCasMatchesAndDeleteOnlyWarns)
{
    struct Case {
        const char* text;
        std::vector<UINT> selected;
        const char* message;
    };
    // "甲醇" fits two rows, methanol by its name and the other by its typed CAS, and the later row
    // wins. "醇" is only a part of such names and finds nothing, so a match needs the whole text.
    const Case cases[] = {
        {"", {}, "请输入搜索条件！"},
        {"cas3", {WATER}, nullptr},
        // Methanol's name is also the CAS text typed for a later row.
        {"甲醇", {kMethoxyMethylPropionate}, nullptr},
        {"醇", {}, "没有找到相关物料！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedPrompts prompts;
        std::vector<int> selected;
        std::vector<int> expected;
        int rows = 0;
        EditBank([&](CSimuMaterialBankConfgDlg& editor) {
            CDataGrid& grid = editor.Grid();
            // This CAS is typed but never saved, so finding it shows that the search reads the
            // grid and not the bank.
            TypeIntoCell(grid, RowOf(grid, kMethoxyMethylPropionate), CSimuMaterialBankConfgDlg::kCAS, "甲醇");
            TypeInto(editor.SearchEdit(), QString::fromUtf8(c.text));
            Click(editor.SearchButton());
            selected = SelectedRows(grid);
            for (UINT id : c.selected)
                expected.push_back(RowOf(grid, id));
            // Makes water the current row for the delete button. The search result has been copied
            // before this, so moving the row cannot disturb it.
            grid.SetRow(RowOf(grid, WATER));
            Click(editor.DeleteButton());
            rows = grid.GetRows();
            Click(editor.DiscardButton());
        });
        EXPECT_EQ(selected, expected);
        std::vector<CString> messages;
        for (const auto& shown : prompts.Messages())
            messages.push_back(shown.text);
        std::vector<CString> expectedMessages;
        if (c.message)
            expectedMessages.push_back(c.message);
        // Delete warns in each case, after any message from the search, so its text comes last.
        expectedMessages.push_back("物料删除会导致用到此物料的设备出错！");
        EXPECT_EQ(messages, expectedMessages);
        EXPECT_EQ(rows, 24) << "删除 removes nothing";
    }
}

TEST_F(BankEditorTest, CoefficientsEditedThroughACellButtonReachTheBankOnlyOnSave)
{
    // Runs the same edit twice, ending in Save or in Discard, so that the outer button is the only
    // difference.
    const auto editVapourPressure = [&](bool save) {
        EditBank([&](CSimuMaterialBankConfgDlg& editor) {
            // Two modal dialogs are nested here: this handler has to be armed before the cell
            // button is clicked, because that click opens the coefficient dialog and returns after
            // its OK.
            WhenNextModalOpens<CCoefficientConfgDlg>([](CCoefficientConfgDlg& coefficients) {
                EXPECT_EQ(coefficients.windowTitle(), QStringLiteral("饱和蒸汽压 Kpa"));
                TypeInto(*coefficients.Edits()[0], "8.5");
                Click(coefficients.OkButton());
            });
            ClickCellButton(editor.Grid(), RowOf(editor.Grid(), WATER), CSimuMaterialBankConfgDlg::kVapourPressure);
            // The OK above changed only the editor's copy; this click decides whether the bank
            // gets it.
            Click(save ? editor.SaveButton() : editor.DiscardButton());
        });
    };
    // Looks the component up on each call, so it reports what the bank holds at that moment.
    const auto antoineA = [&] {
        EquilPFacs facs;
        Bank().GetMaterialByID(WATER)->GetEquilPFunctor()->GetCoefficients(facs);
        return facs.A;
    };
    const double before = antoineA();
    // The discarded edit comes first, while the bank still holds its original value; after a save,
    // 8.5 would be there already and the check would prove nothing.
    editVapourPressure(false);
    EXPECT_EQ(antoineA(), before);
    editVapourPressure(true);
    EXPECT_EQ(antoineA(), 8.5);
}

} // namespace
