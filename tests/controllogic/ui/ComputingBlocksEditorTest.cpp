// The computing blocks in the editor: their sheet "属性" with the input
// page first, pages that write their module when left, and each page's
// refusals.

#include "tests/controllogic/ui/WendrelEditorFixture.h"

#include "controllogic/SLArithmeticModules.h"
#include "controllogic/SLDynamicModules.h"
#include "controllogic/SLNonlinearModules.h"
#include "controllogic/SLRandomModule.h"
#include "controllogic/SLUtFunctionModule.h"
#include "controllogic/ui/SLBasicPropConPage.h"
#include "controllogic/ui/SLComputingShapes.h"
#include "controllogic/ui/SLParameterPage.h"
#include "platform/propertygrid/PropertySheet.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/workbench/NextModalDialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>
#include <memory>

namespace {

// Drives the property sheets of computing blocks with mouse and key events, then checks what the
// modules hold. Each editor test drops a block, registers a handler for the next modal sheet and
// only then double clicks the block: the double click returns once the handler has closed the
// sheet, so the module is checked after it. Refusal messages are collected by the ScriptedPrompts
// object meanwhile. The last test needs no editor; it stores a shape to bytes and reads back both
// those bytes and a hand-built older layout.
void ClickTab(CPropertySheet& sheet, int tab)
{
    QTest::mouseClick(&sheet.TabBar(), Qt::LeftButton, {}, sheet.TabBar().tabRect(tab).center());
}

// The cast is unchecked, so call this only for blocks whose first page is the input page; the
// random block's sheet has a single page of the other type.
CSLBasicPropConPage& InputPage(CPropertySheet& sheet) { return *static_cast<CSLBasicPropConPage*>(sheet.GetPage(0)); }

// Taking the last page serves both kinds of sheet: index 1 after an input page, index 0 where the
// block has no inputs. The cast is unchecked here too.
CSLParameterPage& OwnPage(CPropertySheet& sheet) { return *static_cast<CSLParameterPage*>(sheet.GetPage(sheet.GetPageCount() - 1)); }

// The block dropped at (200, 200) opens its sheet; the handler closes it.
constexpr CPoint kDrop{200, 200};
constexpr CPoint kBody{205, 200};

// Separates two moments of writing: the input page stores its values on the tab change, so
// cancelling afterwards discards only what was typed on the second page.
TEST_F(WendrelEditorTest, TheInputPageComesFirstAndWritesSignsAndDefaultsWhenLeft)
{
    CFODrawShape* block = Drop(1007, kDrop);
    ASSERT_NE(block, nullptr);
    ScriptedPrompts prompts;
    WhenNextModalOpens<CPropertySheet>([](CPropertySheet& sheet) {
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("属性"));
        ASSERT_EQ(sheet.GetPageCount(), 2);
        EXPECT_EQ(sheet.TabBar().tabText(0), QStringLiteral("连接"));
        EXPECT_EQ(sheet.TabBar().tabText(1), QStringLiteral("参数"));
        CSLBasicPropConPage& inputs = InputPage(sheet);
        // Clicks 6 pixels from the left edge at mid height, where a check box has its indicator,
        // rather than at the widget's centre.
        QTest::mouseClick(&inputs.SignBox(1), Qt::LeftButton, {}, QPoint(6, inputs.SignBox(1).height() / 2));
        EXPECT_EQ(inputs.SignBox(1).text(), QStringLiteral("-"));
        // Edits count from 0 while the labels count from 1: index 0 is U10, index 1 is U20, so
        // this is the third input.
        TypeInto(inputs.DefaultEdit(2), "2.5");
        ClickTab(sheet, 1);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        TypeInto(OwnPage(sheet).FieldEdit(0), "3");
        QTest::mouseClick(&sheet.CancelButton(), Qt::LeftButton);
    });
    DoubleClick(kBody);
    auto& sum = static_cast<CSLSumPropModule&>(*block->GetSLModule());
    // Leaving the input page wrote it; the gain's page was cancelled.
    EXPECT_EQ(sum.GetSign(1), -1);
    EXPECT_DOUBLE_EQ(sum.GetDefault(2), 2.5);
    EXPECT_DOUBLE_EQ(sum.GetK(), 1.0);
    EXPECT_TRUE(prompts.Messages().empty());
}

// Runs the same steps on both types, so that 1001 shows a zero is refused for the division's sake
// and not by the input page in general.
TEST_F(WendrelEditorTest, OnlyTheDivisionRefusesAZeroU20AndItHasNoU3)
{
    for (const UINT type : {1002u, 1001u}) {
        SCOPED_TRACE(type);
        CFODrawShape* block = Drop(type, kDrop);
        ScriptedPrompts prompts;
        WhenNextModalOpens<CPropertySheet>([type](CPropertySheet& sheet) {
            CSLBasicPropConPage& inputs = InputPage(sheet);
            EXPECT_EQ(inputs.DefaultEdit(2).isEnabled(), type != 1002);
            EXPECT_EQ(inputs.SignBox(2).isEnabled(), type != 1002);
            TypeInto(inputs.DefaultEdit(1), "0");
            QTest::mouseClick(&sheet.OkButton(), Qt::LeftButton);
            // For 1002 the first OK must leave the sheet open with the focus on the refused edit,
            // so a second value and a second OK are needed. For 1001 the first OK has already
            // closed it.
            if (type == 1002) {
                EXPECT_TRUE(sheet.isVisible());
                EXPECT_EQ(sheet.focusWidget(), &inputs.DefaultEdit(1));
                TypeInto(inputs.DefaultEdit(1), "4");
                QTest::mouseClick(&sheet.OkButton(), Qt::LeftButton);
            }
            EXPECT_FALSE(sheet.isVisible());
        });
        DoubleClick(kBody);
        const auto& module = static_cast<CSLBaseXGModule&>(*block->GetSLModule());
        EXPECT_DOUBLE_EQ(module.GetDefault(1), type == 1002 ? 4.0 : 0.0);
        EXPECT_EQ(prompts.MessageTexts(), type == 1002 ? std::vector<CString>{"除数不能为零!请重新输入U20。"} : std::vector<CString>{});
        // Removes this pass's block, since the next pass drops at the same point and its double
        // click must find the new one.
        Click(kBody);
        Key(Qt::Key_Delete);
    }
}

TEST_F(WendrelEditorTest, TheInputPageRefusesTextThatIsNoNumberOrBeyondTheLargestDouble)
{
    Drop(1001, kDrop);
    ScriptedPrompts prompts;
    WhenNextModalOpens<CPropertySheet>([](CPropertySheet& sheet) {
        CSLBasicPropConPage& inputs = InputPage(sheet);
        // 1e999 is a well-formed number but exceeds the largest double, about 1.8e308, so it gets
        // the range message and not the one for text.
        TypeInto(inputs.DefaultEdit(0), "1e999");
        ClickTab(sheet, 1);
        TypeInto(inputs.DefaultEdit(0), "abc");
        ClickTab(sheet, 1);
        // Both tab clicks were refused, so the input page is still the active one.
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        sheet.reject();
    });
    DoubleClick(kBody);
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[0].text, CString("输入的U10超出数值范围！请重新输入。"));
    EXPECT_EQ(prompts.Messages()[1].text, CString("“U10”的“abc”不是数字，请输入数字！"));
}

// Field 0 is the minimum and field 1 the maximum. 5 with 1 is refused, then changing only the
// maximum to 9 is enough, so the refusal must leave the typed 5 in place.
TEST_F(WendrelEditorTest, TheRandomPageRefusesAMinimumAboveTheMaximum)
{
    CFODrawShape* block = Drop(702, kDrop);
    ScriptedPrompts prompts;
    WhenNextModalOpens<CPropertySheet>([](CPropertySheet& sheet) {
        ASSERT_EQ(sheet.GetPageCount(), 1);
        CSLParameterPage& page = OwnPage(sheet);
        TypeInto(page.FieldEdit(0), "5");
        TypeInto(page.FieldEdit(1), "1");
        QTest::mouseClick(&sheet.OkButton(), Qt::LeftButton);
        EXPECT_TRUE(sheet.isVisible());
        TypeInto(page.FieldEdit(1), "9");
        QTest::mouseClick(&sheet.OkButton(), Qt::LeftButton);
    });
    DoubleClick(kBody);
    EXPECT_EQ(prompts.MessageTexts(), std::vector<CString>{"随机数最大值小于最小值，请重新设定参数！"});
    const auto& random = static_cast<CSLRandomModule&>(*block->GetSLModule());
    EXPECT_DOUBLE_EQ(random.GetMin(), 5.0);
    EXPECT_DOUBLE_EQ(random.GetMax(), 9.0);
}

TEST_F(WendrelEditorTest, ResettingTheTimeFunctionActsAtOnceEvenWhenTheSheetIsCancelled)
{
    CFODrawShape* block = Drop(703, kDrop);
    auto& ut = static_cast<CSLUtFunctionModule&>(*block->GetSLModule());
    // Each calculation advances the time by 1, so two of them give the reset something to undo.
    ut.Calculate();
    ut.Calculate();
    ASSERT_DOUBLE_EQ(ut.GetTime(), 2.0);
    WhenNextModalOpens<CPropertySheet>([](CPropertySheet& sheet) {
        QPushButton* reset = nullptr;
        // Finds the button by its caption; the pointer stays null if none matches, and the
        // assertion then ends the handler before the click.
        for (QPushButton* button : OwnPage(sheet).findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("信号归零")) reset = button;
        }
        ASSERT_NE(reset, nullptr);
        QTest::mouseClick(reset, Qt::LeftButton);
        QTest::mouseClick(&sheet.CancelButton(), Qt::LeftButton);
    });
    DoubleClick(kBody);
    EXPECT_DOUBLE_EQ(ut.GetTime(), 0.0);
}

TEST_F(WendrelEditorTest, ThePureLagPageTakesWholeTicksFrom0To5000)
{
    CFODrawShape* block = Drop(1102, kDrop);
    ScriptedPrompts prompts;
    WhenNextModalOpens<CPropertySheet>([](CPropertySheet& sheet) {
        ClickTab(sheet, 1);
        QLineEdit& tau = OwnPage(sheet).FieldEdit(0);
        // Truncated, these would be 0 and 5000, both allowed; the range is therefore checked on
        // the number as typed.
        for (const char* refused : {"-0.5", "5000.5"}) {
            TypeInto(tau, refused);
            QTest::mouseClick(&sheet.OkButton(), Qt::LeftButton);
            EXPECT_TRUE(sheet.isVisible()) << refused;
        }
        // Within the range, and stored truncated: 4999.9 becomes 4999 steps, where rounding would
        // give 5000.
        TypeInto(tau, "4999.9");
        QTest::mouseClick(&sheet.OkButton(), Qt::LeftButton);
    });
    DoubleClick(kBody);
    EXPECT_EQ(prompts.MessageTexts(), std::vector<CString>(2, "纯滞后步数必须在0到5000以内！"));
    EXPECT_EQ(static_cast<CSLPureLagModule&>(*block->GetSLModule()).GetLagSteps(), 4999);
}

TEST(HysteresisDeadZoneRecordTest, ItsSignsAndDefaultsSurviveARecordAndAnOlderRecordStillReads)
{
    CSLFailLagRingRelayShape shape;
    CRect box(0, 0, 70, 40);
    shape.Create(box);
    auto& module = static_cast<CSLFailLagRingRelayModule&>(*shape.GetSLModule());
    // The sign and default differ from the 1 and 0.0 that a module without stored inputs shows, so
    // a lost value cannot pass unnoticed.
    module.SetSign(1, -1);
    module.SetDefault(2, 2.5);
    module.SetM(3.0);
    const std::vector<BYTE> bytes = StoreBytes([&shape](CArchive& ar) { ar << &shape; });

    // Yields null when the record holds an object of another class; otherwise the caller owns the
    // shape.
    const auto load = [](const std::vector<BYTE>& record) {
        CObject* object = nullptr;
        LoadBytes(record, [&object](CArchive& ar) { ar >> object; });
        return std::unique_ptr<CSLFailLagRingRelayShape>(dynamic_cast<CSLFailLagRingRelayShape*>(object));
    };
    const std::unique_ptr<CSLFailLagRingRelayShape> loaded = load(bytes);
    ASSERT_NE(loaded, nullptr);
    const auto& reread = static_cast<CSLFailLagRingRelayModule&>(*loaded->GetSLModule());
    EXPECT_EQ(reread.GetSign(1), -1);
    EXPECT_DOUBLE_EQ(reread.GetDefault(2), 2.5);
    EXPECT_DOUBLE_EQ(reread.GetM(), 3.0);

    // The older layout: schema 0, and the module's record without the
    // three-input part at the end.
    const std::vector<BYTE> full = StoreBytes([&module](CArchive& ar) { module.Serialize(ar); });
    const std::vector<BYTE> old = StoreBytes([&module](CArchive& ar) { module.SerializeWithoutInputs(ar); });
    // Compares from the back to prove that the module's record is the very end of the shape's
    // bytes. The cut below relies on it, as it removes exactly that many bytes.
    ASSERT_TRUE(std::equal(full.rbegin(), full.rend(), bytes.rbegin()));
    std::vector<BYTE> older(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(full.size()));
    older.insert(older.end(), old.begin(), old.end());
    // The tag fills bytes 0 and 1, so byte 2 is the low byte of the schema number.
    ASSERT_EQ(older[2], 1);  // the class's schema follows the new-class tag
    older[2] = 0;
    const std::unique_ptr<CSLFailLagRingRelayShape> fromOlder = load(older);
    ASSERT_NE(fromOlder, nullptr);
    const auto& olderModule = static_cast<CSLFailLagRingRelayModule&>(*fromOlder->GetSLModule());
    // The inputs missing from the record keep sign 1 and default 0, while M is still read as 3.
    EXPECT_EQ(olderModule.GetSign(1), 1);
    EXPECT_DOUBLE_EQ(olderModule.GetDefault(2), 0.0);
    EXPECT_DOUBLE_EQ(olderModule.GetM(), 3.0);
}

} // namespace
