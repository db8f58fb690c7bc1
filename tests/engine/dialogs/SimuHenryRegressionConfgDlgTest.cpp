/*
 * Drives the Henry coefficient dialog through the engine's dialog service and compares the set it
 * returns with the set it was given. A test hands Edit a lambda that runs while the modal dialog
 * is open; it selects tree lines, types and clicks, and copies what it sees into locals that are
 * checked once Edit has returned. The lambda has to close the dialog itself, because the service
 * call comes back only then. A set maps a solute ID to its solvents and each solvent to six
 * coefficients, so a solute with an empty inner map is a valid entry.
 */
#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/HenryCoefficientBox.h"
#include "engine/dialogs/HenryTree.h"
#include "engine/dialogs/SimuHenryRegressionConfgDlg.h"
#include "tests/engine/dialogs/DeviceSettingFixture.h"
#include "tests/engine/dialogs/HenryTreeLines.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The Henry set of a column with carbon dioxide in methanol and hydrogen
// sulphide without solvents.
class HenryDialogTest : public DeviceSettingTest {
protected:
    // Opens the dialog over the set through the engine's dialogs, as a
    // device asks for it, while handle drives it; the edited set on OK,
    // nothing on Cancel.
    static std::optional<SectionHenryMap> Edit(const SectionHenryMap& henry,
                                               std::function<void(CSimuHenryRegressionConfgDlg&)> handle)
    {
        CEngineDialogService dialogs(nullptr);
        // The handler is armed first, because EditHenrySet blocks in the modal dialog until the
        // handler has closed it.
        WhenNextModalOpens<CSimuHenryRegressionConfgDlg>(std::move(handle));
        return dialogs.EditHenrySet(henry);
    }

    static void Select(CSimuHenryRegressionConfgDlg& dialog, const QString& line)
    {
        // An empty line stands for the root; the other lines are written "solute" or
        // "solute/solvent", as HenryTreeLines returns them.
        ClickItem(dialog.Tree(), line.isEmpty() ? dialog.Tree().Root() : HenryTreeItem(dialog.Tree(), line));
    }

    static void TypeCoefficients(CSimuHenryRegressionConfgDlg& dialog, const QStringList& typed)
    {
        // Values go in by position, so typed may hold no more entries than the box has edits. The
        // last two are Tmin and Tmax.
        for (int n = 0; n < typed.size(); ++n)
            TypeInto(*dialog.Coefficients().Edits()[static_cast<std::size_t>(n)], typed[n]);
    }

    // Which of 增加, "溶剂：" with its combo and 删除 are shown.
    static QString ShownActions(const CSimuHenryRegressionConfgDlg& dialog)
    {
        // The fixed order makes the result comparable as one string: "增加,溶剂" for a solute, "删除"
        // for a pair and an empty string for the root.
        QStringList shown;
        if (dialog.AddButton().isVisible())
            shown << "增加";
        if (dialog.SolventCombo().isVisible())
            shown << "溶剂";
        if (dialog.DeleteButton().isVisible())
            shown << "删除";
        return shown.join(',');
    }

    static constexpr UINT kCarbonDioxide = 10;
    static constexpr UINT kHydrogenSulphide = 11;
    const HenryRegressionCoefs inMethanol{1.5e7, 2.0e5, 900.0, -6.0, 0.0, 80.0};
    const SectionHenryMap henry{{kCarbonDioxide, {{kMethanol, inMethanol}}}, {kHydrogenSulphide, {}}};
};

TEST_F(HenryDialogTest, OpensOnTheFirstSoluteOffersTheBankAsSolventsAndShowsWhatFitsTheSelection)
{
    QStringList tree;
    QString first;
    QStringList solvents;
    struct Shown {
        QString title;
        QString actions;
        QStringList values;
    };
    // Gets one entry per selected line: index 0 is the solute, 1 the pair and 2 the root.
    std::vector<Shown> shown;
    const auto answer = Edit(henry, [&](CSimuHenryRegressionConfgDlg& dialog) {
        tree = HenryTreeLines(dialog.Tree());
        first = dialog.Tree().currentItem()->text(0);
        for (int n = 0; n < dialog.SolventCombo().count(); ++n)
            solvents << dialog.SolventCombo().itemText(n);
        EXPECT_EQ(dialog.SolventCombo().currentIndex(), 0);
        for (const QString line : {"二氧化碳", "二氧化碳/甲醇", ""}) {
            Select(dialog, line);
            shown.push_back({dialog.Coefficients().title(), ShownActions(dialog), CoefficientTexts(dialog.Coefficients())});
        }
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_TRUE(answer) << "Escape ends the dialog as 关闭 does";
    EXPECT_EQ(tree, QString("物料|二氧化碳|二氧化碳/甲醇|硫化氢").split('|'));
    EXPECT_EQ(first, "二氧化碳");
    // This check is fatal because front() and solvents[2] below read entries that have to exist.
    ASSERT_EQ(solvents.size(), m_engine->GetSimuMaterialBank()->GetMaterialCount());
    EXPECT_EQ(solvents.front(), "甲醇");
    EXPECT_EQ(solvents[2], "水");
    const QStringList zeros = QString("0|0|0|0|0|0").split('|');
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].title, "二氧化碳:");
    EXPECT_EQ(shown[0].actions, "增加,溶剂");
    // Only a pair carries coefficients, so a solute shows zeros like the root, even when it has a
    // pair beneath it.
    EXPECT_EQ(shown[0].values, zeros);
    EXPECT_EQ(shown[1].title, "二氧化碳—甲醇:");
    EXPECT_EQ(shown[1].actions, "删除");
    // The large values are written out without an exponent: 1.5e7 reads 15000000.
    EXPECT_EQ(shown[1].values, QString("15000000|200000|900|-6|0|80").split('|'));
    EXPECT_EQ(shown[2].title, "物料:");
    EXPECT_EQ(shown[2].actions, "");
    EXPECT_EQ(shown[2].values, zeros);
}

TEST_F(HenryDialogTest, AddEntersTheNamedSolventWithTheTypedValuesOnceAndRefusesANameNoComponentHas)
{
    QStringList tree;
    const auto answer = Edit(henry, [&](CSimuHenryRegressionConfgDlg& dialog) {
        Select(dialog, "硫化氢");
        TypeCoefficients(dialog, QString("2e6|6|0.5|0|0|100").split('|'));
        // A refused name must leave the typed coefficients alone: the next click, with water,
        // stores 2e6, 6, 0.5, 0, 0 and 100 without their being typed again.
        TypeInto(*dialog.SolventCombo().lineEdit(), "不存在的物料");
        Click(dialog.AddButton());
        TypeInto(*dialog.SolventCombo().lineEdit(), "水");
        Click(dialog.AddButton());
        // These values differ from the stored ones in each field, so an overwrite of the existing
        // pair would show up in the final comparison.
        TypeCoefficients(dialog, QString("7|7|7|7|7|70").split('|'));
        Click(dialog.AddButton()); // the pair exists: nothing changes
        Select(dialog, "二氧化碳");
        TypeInto(*dialog.SolventCombo().lineEdit(), "甲醇");
        Click(dialog.AddButton()); // carbon dioxide has methanol already
        tree = HenryTreeLines(dialog.Tree());
        Click(dialog.CloseButton());
    });
    ASSERT_TRUE(answer);
    ASSERT_EQ(Messages().size(), 1u);
    // A position of 0 means the message starts with this text; whatever follows it is left
    // unchecked.
    EXPECT_EQ(Messages()[0].Find("“溶剂”中的“不存在的物料”不在列表中，请从列表中选择："), 0) << Messages()[0].GetString();
    EXPECT_EQ(tree, QString("物料|二氧化碳|二氧化碳/甲醇|硫化氢|硫化氢/水").split('|'));
    SectionHenryMap expected = henry;
    expected[kHydrogenSulphide][kWater] = {2e6, 6, 0.5, 0, 0, 100};
    EXPECT_EQ(*answer, expected);
}

TEST_F(HenryDialogTest, DeleteKeepsTheSoluteWithoutSolventsAlsoWhenOpenedAgain)
{
    QString selected;
    const auto answer = Edit(henry, [&](CSimuHenryRegressionConfgDlg& dialog) {
        Select(dialog, "二氧化碳/甲醇");
        Click(dialog.DeleteButton());
        // Deleting the selected pair has to leave a valid selection, and the test expects its
        // solute to become current.
        selected = dialog.Tree().currentItem()->text(0);
        Click(dialog.CloseButton());
    });
    ASSERT_TRUE(answer);
    EXPECT_EQ(selected, "二氧化碳");
    EXPECT_EQ(*answer, (SectionHenryMap{{kCarbonDioxide, {}}, {kHydrogenSulphide, {}}}));

    QStringList reopened;
    // The answer is fed back in, so the emptied solute must survive both being returned and being
    // listed.
    Edit(*answer, [&](CSimuHenryRegressionConfgDlg& dialog) {
        reopened = HenryTreeLines(dialog.Tree());
        Click(dialog.CloseButton());
    });
    EXPECT_EQ(reopened, QString("物料|二氧化碳|硫化氢").split('|'));
}

TEST_F(HenryDialogTest, ApplyStoresTheSelectedPairsValuesAndARefusedFieldStoresNothing)
{
    struct Case {
        const char* what;
        QStringList typed;
        bool stored;
        const char* message;
    };
    // The typed lists end in Tmin and Tmax: 5|60 is a valid range, the empty last field is
    // reported as Tmax, and 70|60 puts the lower bound above the upper one.
    const Case cases[] = {
        {"numbers", QString("1e6|2|3|-4|5|60").split('|'), true, nullptr},
        {"a text that is no number", QString("1e6|2|3|-4|5|").split('|'), false, "“Tmax”为空，请输入数字！"},
        {"Tmin above Tmax", QString("1e6|2|3|-4|70|60").split('|'), false, "“温度范围”的下限大于上限，请修改！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder for each case keeps the messages of one case out of the next comparison.
        ScriptedPrompts prompts;
        const auto answer = Edit(henry, [&](CSimuHenryRegressionConfgDlg& dialog) {
            Select(dialog, "二氧化碳/甲醇");
            TypeCoefficients(dialog, c.typed);
            Click(dialog.ApplyButton());
            // Closing after a refused Apply still returns the set, so the answer holds a value in
            // all three cases.
            Click(dialog.CloseButton());
        });
        ASSERT_TRUE(answer);
        // A refusal must not store part of the fields: the first four are valid numbers in each
        // case, yet the pair still has to equal inMethanol.
        EXPECT_EQ(answer->at(kCarbonDioxide).at(kMethanol),
                  (c.stored ? HenryRegressionCoefs{1e6, 2, 3, -4, 5, 60} : inMethanol));
        EXPECT_EQ(prompts.MessageTexts(), c.message ? std::vector<CString>{c.message} : std::vector<CString>{});
    }
}

} // namespace
