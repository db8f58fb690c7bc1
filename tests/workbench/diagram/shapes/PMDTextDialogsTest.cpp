/*
 * Drives the configuration dialogs of the two text shapes through their edits and buttons, without
 * running them modally, and compares the shape with what was entered. SetShape carries the shape's
 * values into the edits; an accepted OK carries them back, while Cancel or a refused text leaves
 * the shape as it was. The indicator tests share one dialog and one shape bound to item 21, and a
 * scripted picker answers their browse button.
 */
#include "tests/support/ScriptedArrayPicker.h"
#include "tests/workbench/diagram/shapes/TextShapeFixture.h"

#include "workbench/diagram/shapes/PMDStaticTextShape.h"
#include "workbench/diagram/shapes/PMDTextConfigDlg.h"
#include "workbench/diagram/shapes/PMDTextIndicatorConfigDlg.h"
#include "workbench/diagram/shapes/PMDTextIndicatorShape.h"

#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace {

// "温度" alone can be stored, as the accepted prefix "进口温度" shows; it is the escaped bytes after it
// that the dialogs refuse.
const char* kUnstorable = "温度 \xF0\x9F\x94\xA5";

class TextIndicatorDialogTest : public TextShapeTest {
protected:
    void SetUp() override
    {
        TextShapeTest::SetUp();
        // After the workbench installed its own pick dialog.
        m_picker.emplace();
        // Filled before SetShape, because the tests read the edits right after it. Item 21 exists
        // in the fixture's data center.
        m_shape.SetDataItemID(21);
        m_shape.SetPrefix("出口温度");
        m_shape.SetUnit("℃");
        m_dialog.SetShape(&m_shape);
    }

    // Declared before the dialog that is given its address, so it is destroyed after it.
    CPMDTextIndicatorShape m_shape;
    CPMDTextIndicatorConfigDlg m_dialog;
    // Optional because the fixture's members are built before SetUp runs, which is too early for
    // the picker.
    std::optional<ScriptedArrayPicker> m_picker;
};

} // namespace

TEST_F(TextIndicatorDialogTest, ShowsPrefixAndUnitWithAnEmptyTarget)
{
    EXPECT_EQ(m_dialog.windowTitle(), QStringLiteral("文本指示配置"));
    EXPECT_EQ(m_dialog.TargetEdit().text(), QString()) << "the bound item is not shown";
    EXPECT_EQ(m_dialog.PrefixEdit().text(), QStringLiteral("出口温度"));
    EXPECT_EQ(m_dialog.UnitEdit().text(), QStringLiteral("℃"));
    EXPECT_TRUE(m_dialog.OkButton().isDefault());
}

// An empty target with no pick leaves the binding alone, while prefix and unit are written back,
// an emptied unit included.
TEST_F(TextIndicatorDialogTest, OkWithoutBrowsingKeepsTheItemAndRewritesPrefixAndUnit)
{
    m_dialog.PrefixEdit().setText(QStringLiteral("进口温度"));
    m_dialog.UnitEdit().clear();
    m_dialog.OkButton().click();
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_shape.GetDataItemID(), 21);
    EXPECT_EQ(m_shape.GetPrefix(), "进口温度");
    EXPECT_EQ(m_shape.GetUnit(), "");
}

TEST_F(TextIndicatorDialogTest, TypingATargetWithoutBrowsingBindsItemZero)
{
    // TI101 is the name of item 11, but typed text is not looked up: without a pick behind it, OK
    // stores 0 in place of 21.
    m_dialog.TargetEdit().setText(QStringLiteral("TI101"));
    m_dialog.OkButton().click();
    EXPECT_EQ(m_shape.GetDataItemID(), 0);
}

TEST_F(TextIndicatorDialogTest, BrowsingPicksTheItemAndItsUnitWhichMayBeOverwritten)
{
    m_shape.SetDataItemID(-1);
    m_picker->answers = {&Item(11)};
    m_dialog.BrowseButton().click();
    EXPECT_EQ(m_dialog.TargetEdit().text(), QStringLiteral("TI101"));
    EXPECT_EQ(m_dialog.UnitEdit().text(), QStringLiteral("℃"));
    EXPECT_EQ(m_shape.GetDataItemID(), -1) << "nothing is written before OK";

    m_dialog.UnitEdit().setText(QStringLiteral("K"));
    m_dialog.OkButton().click();
    EXPECT_EQ(m_shape.GetDataItemID(), 11);
    EXPECT_EQ(m_shape.GetUnit(), "K");
    // The 12.3 of item 11 is shown with four decimals, followed by the typed K and not the item's
    // own unit.
    EXPECT_EQ(m_shape.GetShownText(), "出口温度: 12.3000 K");
}

TEST_F(TextIndicatorDialogTest, CancelledPickAndCancelChangeNothing)
{
    // No answer is scripted yet, so this browse ends as a cancelled pick and the edits keep what
    // they held.
    m_dialog.BrowseButton().click();
    EXPECT_EQ(m_dialog.TargetEdit().text(), QString());
    EXPECT_EQ(m_dialog.UnitEdit().text(), QStringLiteral("℃"));

    // This pick succeeds, yet it lives in the dialog alone, and Cancel drops it together with the
    // typed prefix.
    m_picker->answers = {&Item(12)};
    m_dialog.BrowseButton().click();
    m_dialog.PrefixEdit().setText(QStringLiteral("别的"));
    m_dialog.CancelButton().click();
    EXPECT_EQ(m_dialog.result(), QDialog::Rejected);
    EXPECT_EQ(m_shape.GetDataItemID(), 21);
    EXPECT_EQ(m_shape.GetPrefix(), "出口温度");
}

TEST_F(TextIndicatorDialogTest, TextAProjectFileCannotHoldIsRefusedAndNothingIsWritten)
{
    // The pick is valid and only the unit is not, so the unchanged item 21 shows that the texts
    // are checked before anything is written.
    m_picker->answers = {&Item(11)};
    m_dialog.BrowseButton().click();
    m_dialog.UnitEdit().setText(QString::fromUtf8(kUnstorable));
    m_dialog.OkButton().click();
    ASSERT_EQ(Prompts().Messages().size(), 1u);
    EXPECT_EQ(Prompts().Messages()[0].text, "“单位”中有项目文件无法保存的字符，请修改！");
    EXPECT_NE(m_dialog.result(), QDialog::Accepted) << "the dialog stays open";
    EXPECT_EQ(m_shape.GetDataItemID(), 21);
    EXPECT_EQ(m_shape.GetUnit(), "℃");
}

TEST_F(TextIndicatorDialogTest, BrowsingWithoutAProjectDoesNothing)
{
    m_app.CloseProject();
    ASSERT_EQ(GetCurrentProject(), nullptr);
    m_dialog.BrowseButton().click();
    EXPECT_EQ(m_dialog.TargetEdit().text(), QString());
}

TEST_F(TextShapeTest, StaticTextDialogEditsTheText)
{
    CPMDStaticTextShape shape;
    shape.SetText("冷却水");
    {
        CPMDTextConfigDlg dialog;
        dialog.SetShape(&shape);
        EXPECT_EQ(dialog.TextEdit().text(), QStringLiteral("冷却水"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("文本指示配置"));
        dialog.TextEdit().setText(QStringLiteral("循环水"));
        dialog.CancelButton().click();
    }
    EXPECT_EQ(shape.GetText(), "冷却水");
    {
        // A new dialog for each round, so that result() speaks of this round's button and not of
        // an earlier one.
        CPMDTextConfigDlg dialog;
        dialog.SetShape(&shape);
        dialog.TextEdit().setText(QString::fromUtf8(kUnstorable));
        dialog.OkButton().click();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(Prompts().Messages().size(), 1u);
        EXPECT_EQ(Prompts().Messages()[0].text, "“显示内容”中有项目文件无法保存的字符，请修改！");
    }
    EXPECT_EQ(shape.GetText(), "冷却水");
    {
        CPMDTextConfigDlg dialog;
        dialog.SetShape(&shape);
        dialog.TextEdit().clear();
        dialog.OkButton().click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(shape.GetText(), "") << "an empty text is stored";
}
