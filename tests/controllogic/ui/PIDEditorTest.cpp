// The PID block in the editor: its name, its dialog's checks in order with
// the focus on the field to change, and the dialog of the output-to-DCS
// block.

#include "tests/controllogic/ui/WendrelEditorFixture.h"

#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/SLPlugOutPortToDCSModule.h"
#include "controllogic/ui/SLPIDCtrlConfgDlg.h"
#include "controllogic/ui/SLPlugOutToDCSConfgDlg.h"
#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/HaldrinStores.h"
#include "tests/workbench/NextModalDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

namespace {

// A click on the button's mark.
void Choose(QRadioButton& button) { QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, button.height() / 2)); }

TEST_F(WendrelEditorTest, PIDBlocksAreNumberedAndTheFirstFreeNumberComesBack)
{
    CFODrawShape* first = Drop(901, {200, 200});
    // A PID block is 90 by 50 around the drop point: 200 - 45 = 155 and 200 + 45 = 245 across, 200
    // - 25 = 175 and 200 + 25 = 225 down.
    EXPECT_EQ(first->GetSnapRect(), CRect(155, 175, 245, 225));
    EXPECT_EQ(first->GetObjectName(), "PID1");
    EXPECT_EQ(Drop(901, {400, 200})->GetObjectName(), "PID2");
    EXPECT_EQ(Drop(802, {400, 400})->GetObjectName(), "DCS控制输出点1");
    Click({200, 200});
    Key(Qt::Key_Delete);
    // PID2 is still there, so the freed number 1 is used before 3.
    EXPECT_EQ(Drop(901, {200, 400})->GetObjectName(), "PID1");
}

// One tag serves one controller: a pasted PID that shares its tag with
// another controller of the diagram is named; one without a tag is not.
TEST_F(WendrelEditorTest, APastedPIDSharingItsTagIsNamedInAMessage)
{
    CFODrawShape* tagged = Drop(901, {200, 200});
    CFODrawShape* untagged = Drop(901, {200, 400});
    static_cast<CSLPIDCtrlModule&>(*tagged->GetSLModule()).SetTag("FIC101");
    const char* const shared =
        "粘贴的PID控制器与图中已有的控制器使用同一位号，一个位号只能由一个控制器使用，请修改位号：";

    // The untagged block is pasted first. Two blocks then have an empty tag, which must not count
    // as a shared one.
    View()->SelectShape(untagged);
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Model()->GetShapeCount(), 3);
    EXPECT_TRUE(m_prompts.Messages().empty());

    View()->SelectShape(tagged);
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Model()->GetShapeCount(), 4);
    // The copy keeps the tag and the paste goes through; the message only asks the user to change
    // it.
    EXPECT_EQ(static_cast<CSLPIDCtrlModule&>(*Model()->GetShapeAt(3)->GetSLModule()).GetTag(), "FIC101");
    ASSERT_EQ(m_prompts.Messages().size(), 1u);
    EXPECT_EQ(m_prompts.Messages()[0].text, CString(shared) + "FIC101");
}

TEST_F(WendrelEditorTest, ThePIDDialogChecksStopInOrderWithTheFocusOnTheField)
{
    CFODrawShape* block = Drop(901, {200, 200});
    // A case types text into field and, unless otherField is 0, otherText into a second one. A
    // null message means that only the number of prompts is checked, and focus is the control that
    // must hold the focus afterwards.
    struct Case {
        const char* what;
        int field;
        const char* text;
        int otherField;
        const char* otherText;
        const char* message;
        int focus;
    };
    // The cases start from a new block, whose PV and OP ranges are both 0 to 100. Some break two
    // rules at once and so fix the order of the checks: with a low limit of 150 under a high one
    // of 100 no set point could fit, yet the message is about the limits. An upper OP limit of -10
    // against a lower one of 0 does the same for the output.
    const Case cases[] = {
        {"no tag", 4030, "", 0, "", "当前PID控制器缺少位号，请填写。", 4030},
        {"crossed PV limits", 4015, "150", 0, "", "测量上限比下限低！请修改测量上下限。", 4014},
        {"equal PV limits", 4015, "100", 0, "", "测量上限比下限低！请修改测量上下限。", 4014},
        {"SP above the range", 4002, "120", 0, "", "设定值超出PV值的范围！请修改设定值。", 4002},
        {"SP beyond any range", 4002, "1e308", 0, "", "设定值超出PV值的范围！请修改设定值。", 4002},
        {"crossed OP limits", 4016, "-10", 0, "", "输出上限比下限低！请修改输出上下限。", 4016},
        {"OP outside its limits", 4013, "120", 0, "", "输出OP超出上下限范围！请重新修改MV输出。", 4013},
        {"OP high above 100", 4016, "120", 4013, "50", "输出OP的上限不能超过100%。", 4016},
        {"OP low below 0", 4017, "-5", 0, "", "输出OP的下限不能低过0%。", 4017},
        {"no number", 4029, "1,5", 0, "", nullptr, 4029},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh prompts for each case let the count below start from zero.
        ScriptedPrompts prompts;
        WhenNextModalOpens<CSLPIDCtrlConfgDlg>([&c](CSLPIDCtrlConfgDlg& dialog) {
            // A valid tag comes first, since the check for a missing tag would otherwise stop
            // every case. The case "no tag" then overwrites it with an empty text.
            TypeInto(dialog.Edit(4030), "FIC101");
            TypeInto(dialog.Edit(c.field), c.text);
            if (c.otherField != 0) TypeInto(dialog.Edit(c.otherField), c.otherText);
            QTest::mouseClick(dialog.GetDlgItem(1), Qt::LeftButton);
            // A failed check must keep the dialog open so that the value can be corrected.
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.focusWidget(), dialog.GetDlgItem(c.focus));
            dialog.reject();
        });
        DoubleClick({200, 212});
        ASSERT_EQ(prompts.Messages().size(), 1u);
        if (c.message) {
            EXPECT_EQ(prompts.Messages()[0].text, CString(c.message));
        }
        // The same block serves all cases, so a refused OK must write nothing, not even the valid
        // tag typed above.
        EXPECT_EQ(PIDOf(block).GetTag(), "");
    }
}

TEST_F(WendrelEditorTest, ThePIDDialogWritesEveryFieldOnOK)
{
    CFODrawShape* block = Drop(901, {200, 200});
    WhenNextModalOpens<CSLPIDCtrlConfgDlg>([](CSLPIDCtrlConfgDlg& dialog) {
        EXPECT_FALSE(dialog.Radio(4024).isEnabled()) << "cascade needs an SP link";
        EXPECT_TRUE(dialog.Edit(4013).isEnabled()) << "a new block is manual";
        // The output has to be typed while the block is still manual, because choosing automatic
        // in the next step disables the field.
        TypeInto(dialog.Edit(4013), "5");
        Choose(dialog.Radio(4022));
        EXPECT_FALSE(dialog.Edit(4013).isEnabled());
        TypeInto(dialog.Edit(4030), "TIC7");
        Choose(dialog.Radio(4026));
        TypeInto(dialog.Edit(4014), "200");
        TypeInto(dialog.Edit(4015), "50");
        TypeInto(dialog.Edit(4002), "150");
        TypeInto(dialog.Edit(4029), "2.5");
        TypeInto(dialog.Edit(4028), "40");
        TypeInto(dialog.Edit(4027), "3");
        TypeInto(dialog.Edit(4016), "90");
        TypeInto(dialog.Edit(4017), "10");
        // The OP of 5 lies below the new lower limit of 10. With the increment output chosen, OK
        // accepts it and stores 5 instead of raising it to 10.
        Choose(dialog.Radio(4020));
        QTest::mouseClick(dialog.GetDlgItem(1), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        // Should OK have been refused, this still closes the dialog and lets the double click
        // return.
        dialog.reject();
    });
    EXPECT_TRUE(m_prompts.Messages().empty());
    DoubleClick({200, 212});
    const CSLPIDCtrlModule& pid = PIDOf(block);
    EXPECT_EQ(pid.GetTag(), "TIC7");
    EXPECT_EQ(pid.GetMode(), SL_MODE_AUTO);
    EXPECT_EQ(pid.GetAction(), SL_ACTION_DIRECT);
    EXPECT_DOUBLE_EQ(pid.GetPVHigh(), 200.0);
    EXPECT_DOUBLE_EQ(pid.GetPVLow(), 50.0);
    EXPECT_DOUBLE_EQ(pid.GetSP(), 150.0);
    // The set point as a share of the PV range: (150 - 50) / (200 - 50) = 100 / 150, or 66.67
    // percent.
    EXPECT_DOUBLE_EQ(pid.GetSPPercent(), 200.0 / 3.0);
    EXPECT_DOUBLE_EQ(pid.GetKc(), 2.5);
    EXPECT_DOUBLE_EQ(pid.GetTi(), 40.0);
    EXPECT_DOUBLE_EQ(pid.GetTd(), 3.0);
    EXPECT_DOUBLE_EQ(pid.GetOPHigh(), 90.0);
    EXPECT_DOUBLE_EQ(pid.GetOPLow(), 10.0);
    EXPECT_TRUE(pid.IsIncrementOP());
    EXPECT_DOUBLE_EQ(pid.GetOP(), 5.0) << "an increment block keeps its OP unclamped";
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(WendrelEditorTest, ThePIDDialogShowsWorkedOutValuesShortAndWholeAndKeepsThemUntouched)
{
    // In manual the set point follows the measurement; the output is the
    // controller's own.
    CFODrawShape* block = Drop(901, {200, 200});
    CSLPIDCtrlModule& pid = PIDOf(block);
    pid.SetTag("LIC201");
    pid.SetSP(2.03925693305032);
    pid.SetOP(47.382910374);
    pid.SetPVHigh(1234567.8);
    WhenNextModalOpens<CSLPIDCtrlConfgDlg>([](CSLPIDCtrlConfgDlg& dialog) {
        // Fractions are cut to six significant digits, so 47.382910374 shows as 47.3829. A large
        // value is rounded to a whole number, 1234567.8 to 1234568, and not shown with an
        // exponent.
        const std::pair<int, const char*> shown[] = {
            {4002, "2.03926"}, {4013, "47.3829"}, {4014, "1234568"}, {4015, "0"}, {4016, "100"}};
        for (const auto& [id, text] : shown) {
            QLineEdit& edit = dialog.Edit(id);
            EXPECT_EQ(edit.text(), QString::fromUtf8(text)) << id;
            // The text must fit the field with 4 pixels to spare, or the user would see only part
            // of a number.
            EXPECT_LE(edit.fontMetrics().horizontalAdvance(edit.text()), edit.contentsRect().width() - 4) << id;
        }
        QTest::mouseClick(dialog.GetDlgItem(1), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    DoubleClick({200, 212});
    // The comparison is exact on purpose. Reading the shown text back would turn 2.03925693305032
    // into 2.03926, losing digits each time the dialog is closed with OK.
    EXPECT_EQ(pid.GetSP(), 2.03925693305032) << "a value left as shown is written back as it was";
    EXPECT_EQ(pid.GetOP(), 47.382910374);
    EXPECT_EQ(pid.GetPVHigh(), 1234567.8);

    WhenNextModalOpens<CSLPIDCtrlConfgDlg>([](CSLPIDCtrlConfgDlg& dialog) {
        // The text typed is the very one already shown. It still counts as an edit, so comparing
        // the old and new text would not be enough to tell whether a field was touched.
        TypeInto(dialog.Edit(4002), "2.03926");
        QTest::mouseClick(dialog.GetDlgItem(1), Qt::LeftButton);
    });
    DoubleClick({200, 212});
    EXPECT_EQ(pid.GetSP(), 2.03926) << "a typed value is written";
}

TEST_F(WendrelEditorTest, TheDCSOutputDialogNeedsATagTheDCSKnows)
{
    // The stores are not passed to the dialog; creating them is what makes the tag FIC101 known to
    // its check, so they must live through the double click.
    CHaldrinStores stores;
    PIDModuleParameters record;
    record.Tag = "FIC101";
    stores.GetParameterCenter()->AddModuleParameter(&record);
    CFODrawShape* block = Drop(802, {200, 200});
    auto& module = static_cast<CSLPlugOutPortToDCSModule&>(*block->GetSLModule());
    // Both attempts happen in one dialog: the unknown TIC1 leaves it open for a second try.
    WhenNextModalOpens<CSLPlugOutToDCSConfgDlg>([](CSLPlugOutToDCSConfgDlg& dialog) {
        TypeInto(dialog.TagEdit(), "TIC1");
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        // The record says FIC101, so the lookup ignores case. The block keeps the tag as it was
        // typed, which the label below shows too.
        TypeInto(dialog.TagEdit(), "fic101");
        // Index 1 is the entry for SL_DCS_WRITE_MANUAL_OP, so the order of the combo's entries
        // matters here.
        dialog.WriteModeCombo().setCurrentIndex(1);
        TypeInto(dialog.OPEdit(), "35");
        QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
    });
    DoubleClick({200, 212});
    ASSERT_EQ(m_prompts.Messages().size(), 1u);
    EXPECT_EQ(m_prompts.Messages()[0].text, CString("请输入有效的PID位号！"));
    EXPECT_EQ(m_prompts.Messages()[0].caption, CString("警告"));
    EXPECT_EQ(module.GetTag(), "fic101");
    EXPECT_EQ(module.GetWriteMode(), SL_DCS_WRITE_MANUAL_OP);
    EXPECT_DOUBLE_EQ(module.GetOP(), 35.0);
    // The label is put together from the tag, the write mode and the output, with 35.0 shown
    // without decimals.
    EXPECT_EQ(module.GetLabel(), "fic101 MAN OP 35%");
}

} // namespace
