/*
 * Drives the reactor's reaction dialog, and the picker it opens for a new row, against a small set
 * of reactions the fixture owns. EditReactions passes them as plain pointers and gives back a new
 * list after OK or no value after Cancel. Handlers are registered before the call or click that
 * opens their dialog, so the picker's handler is set inside the handler of the outer dialog. In
 * both grids row 0 is the header and reactions start at row 1.
 */
#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/SimuReactionSelectDlg.h"
#include "engine/dialogs/SimuReactorParaConfigDlg.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuReaction.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/QtText.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/dialogs/DialogDriving.h"
#include "tests/engine/dialogs/GridDropDownChoice.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/qt/Screenshot.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QScreen>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Column = CSimuReactorParaConfigDlg::Column;
using ReactionList = std::vector<std::unique_ptr<CSimuReaction>>;

constexpr UINT kMethanolSynthesis = 9;    // 2 H2 + CO --> CH4O, key CO
constexpr UINT kEsterification = 12;      // key C3H4O2
constexpr UINT kCopperOxideReduction = 16; // has an on/off switch
// Own relies on the bank returning null for this ID.
constexpr UINT kUnknownToTheBank = 99;

// A copy of a reaction's numbers by value, so that a test can take it before an edit and compare
// it exactly afterwards.
struct Kinetics {
    double forwardEa, forwardK0, reverseEa, reverseK0, heat;
    int mode;
    bool operator==(const Kinetics&) const = default;
};

Kinetics KineticsOf(const CSimuReaction& reaction)
{
    // The values are matched to the struct's fields by position. Two of the doubles swapped here
    // would still compile and would spoil the comparisons with written-out Kinetics.
    return {reaction.GetForwardEa(), reaction.GetForwardK0(), reaction.GetReverseEa(),
            reaction.GetReverseK0(), reaction.GetReactionHeat(), reaction.GetMode()};
}

// A reactor's own reactions as a reactor keeps them (copies of built-in
// reactions with their own kinetics, one whose ID the bank lacks), the
// engine's dialogs and a script for the reaction picker.
class ReactionDialogsTest : public testing::Test {
protected:
    // The bank must be filled first, because Bank dereferences what it looks up. The three own
    // reactions then become rows 1, 2 and 3 of the dialog, in this order.
    ReactionDialogsTest()
    {
        EnsureBuiltInContents(m_engine->GetSimuMaterialBank(), m_engine->GetEquationBank());
        // Five different non-zero values, so that a row added from the picker shows a lost or
        // swapped parameter.
        Bank(kEsterification).SetForwardKinetics(52000.0, 3.5);
        Bank(kEsterification).SetReverseKinetics(61000.0, 1.25);
        Bank(kEsterification).SetReactionHeat(-18000.0);
        Own(kMethanolSynthesis, {80000.0, 2.0e5, 0.0, 0.0, -90000.0, CSimuReaction::MODE_NO_SWITCH});
        Own(kCopperOxideReduction, {12000.0, 4.0, 0.0, 0.0, 80000.0, CSimuReaction::MODE_OFF});
        Own(kUnknownToTheBank, {1.0, 2.0, 3.0, 4.0, 5.0, CSimuReaction::MODE_NO_SWITCH});
    }

    // The ID must exist in the bank, as the lookup result is dereferenced unchecked. The reference
    // is to the bank's own reaction, so setting something through it changes what the dialogs read
    // from the bank.
    CSimuReaction& Bank(UINT id) const { return *m_engine->GetEquationBank()->GetReactionByID(id); }

    // The reactor's own copy of a built-in reaction (of reaction 5 under
    // another ID when the bank has no such reaction).
    void Own(UINT id, const Kinetics& kinetics)
    {
        CSimuReaction* built = m_engine->GetEquationBank()->GetReactionByID(id);
        // For ID 99 the copy keeps the equation of reaction 5, which is why the grid test expects
        // Bank(5)'s text in that row.
        auto& reaction = m_reactor.emplace_back(std::make_unique<CSimuReaction>(built ? *built : Bank(5)));
        // Changes nothing for a copy of the built-in reaction with this ID, but turns the fallback
        // copy's 5 into the wanted ID.
        reaction->SetID(id);
        reaction->SetForwardKinetics(kinetics.forwardEa, kinetics.forwardK0);
        reaction->SetReverseKinetics(kinetics.reverseEa, kinetics.reverseK0);
        reaction->SetReactionHeat(kinetics.heat);
        reaction->SetMode(kinetics.mode);
    }

    // The pointers are borrowed: m_reactor keeps the reactions and must not drop any while the
    // list is in use.
    std::vector<CSimuReaction*> Reactions() const
    {
        std::vector<CSimuReaction*> list;
        for (const auto& reaction : m_reactor)
            list.push_back(reaction.get());
        return list;
    }

    // Opens the reactor's reaction dialog through the engine's dialogs
    // while handle drives it.
    std::optional<ReactionList> EditReactions(std::function<void(CSimuReactorParaConfigDlg&)> handle)
    {
        // Has to come first, since the next call does not return until the modal dialog is closed.
        WhenNextModalOpens<CSimuReactorParaConfigDlg>(std::move(handle));
        return m_dialogs.EditReactions(Reactions());
    }

    // Declared first and so destroyed last, after the dialogs and the reactions that were copied
    // from its bank.
    PublishedEngine<> m_engine;
    CEngineDialogService m_dialogs{nullptr};
    ReactionList m_reactor;
    ScriptedPrompts m_prompts;
};

TEST_F(ReactionDialogsTest, TheGridShowsTheReactorsReactionsAndOnlyTheirParametersAndSwitchesCanBeEdited)
{
    // Filled while the dialog is open and compared after it has closed.
    std::vector<std::vector<CString>> rows;
    std::vector<std::vector<bool>> editable;
    const auto result = EditReactions([&](CSimuReactorParaConfigDlg& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("反应参数定义"));
        CDataGrid& grid = dialog.Grid();
        for (int row = 1; row < grid.GetRows(); ++row) {
            rows.emplace_back();
            editable.emplace_back();
            for (int col = 0; col < CSimuReactorParaConfigDlg::kColumnCount; ++col) {
                rows.back().push_back(grid.GetTextMatrix(row, col));
                editable.back().push_back(IsEditable(grid, row, col));
            }
        }
        Click(dialog.CancelButton());
    });
    EXPECT_FALSE(result.has_value());
    // Left to right: ID, equation, forward Ea and K0, reverse Ea and K0, heat, key component,
    // switch. A value of 2.0e5 reads "200000". The switch cell is empty for MODE_NO_SWITCH and
    // "FALSE" for MODE_OFF.
    const std::vector<std::vector<CString>> expected = {
        {"9", Bank(kMethanolSynthesis).GetEquationText(), "80000", "200000", "0", "0", "-90000", "CO", ""},
        {"16", Bank(kCopperOxideReduction).GetEquationText(), "12000", "4", "0", "0", "80000", "CuO", "FALSE"},
        {"99", Bank(5).GetEquationText(), "1", "2", "3", "4", "5", "", ""},
    };
    EXPECT_EQ(rows, expected);
    // Columns 2 to 6, the five kinetic numbers, take input.
    const std::vector<bool> parametersOnly = {false, false, true, true, true, true, true, false, false};
    std::vector<bool> withSwitch = parametersOnly;
    // Reaction 16 has a switch, so its last cell can be edited too.
    withSwitch[Column::kSwitch] = true;
    EXPECT_EQ(editable, (std::vector<std::vector<bool>>{parametersOnly, withSwitch, parametersOnly}));
}

TEST_F(ReactionDialogsTest, OkMakesTheReactorsNewListFromTheRowsAndChangesNoReactionItShowed)
{
    // Taken before the dialog opens, to show afterwards that the edits went into copies.
    const std::vector<Kinetics> ownBefore = {KineticsOf(*m_reactor[0]), KineticsOf(*m_reactor[1]),
                                             KineticsOf(*m_reactor[2])};
    const Kinetics bankBefore = KineticsOf(Bank(kMethanolSynthesis));
    QStringList switches;
    const auto result = EditReactions([&](CSimuReactorParaConfigDlg& dialog) {
        CDataGrid& grid = dialog.Grid();
        TypeIntoCell(grid, 1, Column::kForwardEa, "85000");
        // Row 2 is reaction 16, which starts as MODE_OFF. The call also returns the entries on
        // offer, checked below.
        switches = ChooseInDropDown(grid, 2, Column::kSwitch, "TRUE");
        WhenNextModalOpens<CSimuReactionSelectDlg>([](CSimuReactionSelectDlg& picker) {
            EXPECT_EQ(picker.windowTitle(), QStringLiteral("反应方程式选择"));
            // The picker's rows follow the IDs, so row 12 is reaction 12, kEsterification.
            picker.Grid().SetRow(12);
            Click(picker.OkButton());
        });
        Click(dialog.AddButton());
        // The header, the reactor's three reactions and the added one.
        EXPECT_EQ(grid.GetRows(), 5);
        Click(dialog.OkButton());
    });
    EXPECT_EQ(switches, (QStringList{"TRUE", "FALSE"}));
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->size(), 4u);
    const ReactionList& list = *result;
    EXPECT_EQ(list[0]->GetID(), kMethanolSynthesis);
    // Just the forward Ea differs from what the fixture set: 80000 has become 85000.
    EXPECT_EQ(KineticsOf(*list[0]), (Kinetics{85000.0, 2.0e5, 0.0, 0.0, -90000.0, CSimuReaction::MODE_NO_SWITCH}));
    EXPECT_EQ(list[1]->GetID(), kCopperOxideReduction);
    EXPECT_EQ(list[1]->GetMode(), CSimuReaction::MODE_ON);
    EXPECT_EQ(list[2]->GetID(), kUnknownToTheBank) << "a reaction the bank lacks is kept";
    EXPECT_EQ(KineticsOf(*list[2]), ownBefore[2]);
    EXPECT_EQ(list[3]->GetID(), kEsterification);
    EXPECT_EQ(KineticsOf(*list[3]), KineticsOf(Bank(kEsterification))) << "an added row keeps its parameters";
    EXPECT_EQ(list[3]->GetEquationText(), Bank(kEsterification).GetEquationText());

    // Compares addresses, each new reaction against each of the reactor's, as equal contents alone
    // would not show that they are separate objects.
    for (std::size_t n = 0; n < list.size(); ++n)
        for (const auto& own : m_reactor)
            EXPECT_NE(list[n].get(), own.get()) << "the list is made of new copies";
    EXPECT_EQ((std::vector<Kinetics>{KineticsOf(*m_reactor[0]), KineticsOf(*m_reactor[1]),
                                     KineticsOf(*m_reactor[2])}),
              ownBefore);
    EXPECT_EQ(KineticsOf(Bank(kMethanolSynthesis)), bankBefore) << "the built-in reaction is never written";
}

TEST_F(ReactionDialogsTest, ThePickerShowsTheWidestEquationInFullAndPicksItByClick)
{
    CString pickedId;
    const auto result = EditReactions([&](CSimuReactorParaConfigDlg& dialog) {
        WhenNextModalOpens<CSimuReactionSelectDlg>([&](CSimuReactionSelectDlg& picker) {
            CDataGrid& grid = picker.Grid();
            const QFontMetrics metrics = grid.fontMetrics();
            // Widths are measured in pixels with the grid's own font, not in characters. The
            // search starts from row 1, and on a tie the earlier row stays.
            int widest = 1;
            for (int row = 2; row < grid.GetRows(); ++row) {
                if (metrics.horizontalAdvance(ToQString(grid.GetTextMatrix(row, 1))) >
                    metrics.horizontalAdvance(ToQString(grid.GetTextMatrix(widest, 1))))
                    widest = row;
            }
            const QString equation = ToQString(grid.GetTextMatrix(widest, 1));
            pickedId = grid.GetTextMatrix(widest, 0);
            const QModelIndex cell = grid.GridModel().CellIndex(widest, 1);
            // The widest equation may lie below the visible rows. Scrolling comes before
            // visualRect, whose result is in viewport coordinates, so that the click at its centre
            // lands on the cell.
            grid.scrollTo(cell);
            const QRect shown = grid.visualRect(cell);
            EXPECT_GE(shown.width(), metrics.horizontalAdvance(equation)) << "the column fits " << equation.toStdString();
            EXPECT_GE(shown.left(), 0);
            EXPECT_LE(shown.right(), grid.viewport()->width()) << "the grid shows the column whole";
            EXPECT_LE(picker.width(), picker.screen()->availableGeometry().width());
            EXPECT_LE(picker.OkButton().geometry().right(), picker.width());
            EXPECT_TRUE(SaveScreenshotWhenAsked(picker, "reaction-picker.png"));
            // A real mouse click, unlike SetRow in the other tests, so this checks that the mouse
            // alone makes the row current.
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, shown.center());
            Click(picker.OkButton());
        });
        Click(dialog.AddButton());
        Click(dialog.OkButton());
    });
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->size(), 4u);
    // The added reaction comes last in the list. Its ID is turned into text to match the cell read
    // from the picker.
    EXPECT_EQ(DecimalText(result->back()->GetID()), pickedId);
}

TEST_F(ReactionDialogsTest, DeleteRemovesTheCurrentRowAndAsksForOneWithoutIt)
{
    const auto result = EditReactions([&](CSimuReactorParaConfigDlg& dialog) {
        // No row is current yet, so this click removes nothing and raises the one message checked
        // below.
        Click(dialog.DeleteButton());
        dialog.Grid().SetRow(2);
        Click(dialog.DeleteButton());
        // Four rows less reaction 16, which stood in row 2.
        EXPECT_EQ(dialog.Grid().GetRows(), 3);
        Click(dialog.OkButton());
    });
    ASSERT_EQ(m_prompts.Messages().size(), 1u);
    EXPECT_EQ(m_prompts.Messages()[0].text, CString("Please SELECT a ROW to proceed..."));
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(result->size(), 2u);
    EXPECT_EQ((*result)[0]->GetID(), kMethanolSynthesis);
    EXPECT_EQ((*result)[1]->GetID(), kUnknownToTheBank);

    // The first edit returned a new list and left m_reactor alone, so this dialog starts with all
    // three reactions again.
    const auto emptied = EditReactions([](CSimuReactorParaConfigDlg& dialog) {
        while (dialog.Grid().GetRows() > 1) {
            // The rows below move up after each deletion, so row 1 is the next one until the
            // header is left alone. Choosing it each time gives Delete a current row.
            dialog.Grid().SetRow(1);
            Click(dialog.DeleteButton());
        }
        Click(dialog.OkButton());
    });
    // OK on an empty grid gives an empty list, which differs from the missing value that Cancel
    // gives.
    ASSERT_TRUE(emptied.has_value());
    EXPECT_TRUE(emptied->empty());
}

TEST_F(ReactionDialogsTest, AParameterThatIsNoNumberKeepsTheDialogOpen)
{
    bool stayedOpen = false;
    const auto result = EditReactions([&](CSimuReactorParaConfigDlg& dialog) {
        TypeIntoCell(dialog.Grid(), 2, Column::kReactionHeat, "");
        Click(dialog.OkButton());
        // Read straight after the click, since an accepted OK would have closed the dialog.
        stayedOpen = dialog.isVisible();
        // Ends the modal dialog that the refused OK left open, so that EditReactions can return.
        Click(dialog.CancelButton());
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_FALSE(result.has_value());
    ASSERT_EQ(m_prompts.Messages().size(), 1u);
    // The message counts rows as the grid does, with the header as 0, so the cell emptied in row 2
    // is named 第2行.
    EXPECT_EQ(m_prompts.Messages()[0].text, CString("“第2行的反应热”为空，请输入数字！"));
}

TEST_F(ReactionDialogsTest, ThePickerListsTheBuiltInReactionsAndTheHeaderRowPicksNone)
{
    CSimuReactionSelectDlg picker;
    std::vector<std::vector<CString>> rows;
    WhenNextModalOpens<CSimuReactionSelectDlg>([&](CSimuReactionSelectDlg& open) {
        // Rows 1, 9 and 16 are expected to hold the reactions with those same IDs.
        for (int row : {1, 9, 16})
            rows.push_back({open.Grid().GetTextMatrix(row, 0), open.Grid().GetTextMatrix(row, 1),
                            open.Grid().GetTextMatrix(row, 2)});
        // No row has been chosen, so the header is still current. OK then closes with IDOK but
        // leaves GetReaction null, and a caller has to check for that as well as for Cancel.
        Click(open.OkButton());
    });
    EXPECT_EQ(picker.DoModal(), IDOK);
    EXPECT_EQ(picker.GetReaction(), nullptr);
    EXPECT_EQ(picker.Grid().GetRows(), m_engine->GetEquationBank()->GetReactionCount() + 1);
    const std::vector<std::vector<CString>> expected = {
        {"1", Bank(1).GetEquationText(), ""},
        {"9", Bank(kMethanolSynthesis).GetEquationText(), "CO"},
        {"16", Bank(kCopperOxideReduction).GetEquationText(), "CuO"},
    };
    EXPECT_EQ(rows, expected);
}

} // namespace
