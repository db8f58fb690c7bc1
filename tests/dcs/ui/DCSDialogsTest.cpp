/*
 * Checks the small DCS entry dialogs together with the placement helper and the two-item combo
 * box. The dialog tests share one pattern: fill the fields, register a script for the next modal
 * dialog, then call DoModal, which runs the script and returns once it has pressed a closing
 * button. Results are read from the dialog's members or from the component it edits.
 * ScriptedPrompts collects the messages shown when an input is refused.
 */
#include "dcs/BaseComponent.h"
#include "dcs/HaldrinState.h"
#include "dcs/ui/DCSComboBox.h"
#include "dcs/ui/DCSDialogPlacement.h"
#include "dcs/ui/DataSourceConfgDlg.h"
#include "dcs/ui/NewDCSViewConfgDlg.h"
#include "dcs/ui/SetDoubleValueDlg.h"
#include "dcs/ui/SetModeValueDlg.h"
#include "dcs/ui/UINameSettingDlg.h"
#include "processdata/ProcessArrayDataItem.h"
#include "processdata/ProcessHoldane.h"
#include "tests/dcs/HaldrinTestState.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/workbench/NextModalDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// As typed (the test keyboard knows no Chinese): the field's contents replaced.
void ReplaceText(QLineEdit& edit, const QString& text)
{
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    edit.insert(text);
}

// Near the left edge, where a radio button's mark is.
void Press(QAbstractButton& button) { QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, button.height() / 2)); }

// A data center whose picker hands out one item, or none.
class PickingCenter : public CProcessHoldane {
public:
    // The center owns the item and hands out its address, so a test can change the id, caption or
    // value between two openings of the dialog.
    CProcessArrayDataItem item;
    bool cancel = false;

    // Only the item's current id is found. Once a test gives the item another id, looking up the
    // old one yields null.
    CProcessDataItem* GetProcessDataItemByID(DWORD id) override { return id == item.GetID() ? &item : nullptr; }
    CProcessDataItem* DoSelectDataSourceItem() override { return cancel ? nullptr : &item; }
};

class Component : public CBaseComponent {};

} // namespace

TEST(SetDoubleValueDlg, ShowsLimitsAndAcceptsAnyNumberButNoText)
{
    ScriptedPrompts prompts;
    CSetDoubleValueDlg dialog;
    dialog.SetTitle("H alarm");
    dialog.m_dHighLimit = 100;
    dialog.m_dLowLimit = -5;
    dialog.m_dValue = 95;
    // DoModal does not return while the dialog is open, so the script has to be registered before
    // the call.
    WhenNextModalOpens<CSetDoubleValueDlg>([](CSetDoubleValueDlg& open) {
        EXPECT_EQ(open.windowTitle(), "H alarm");
        EXPECT_EQ(open.HighLimitLabel().text(), "+100.0000");
        EXPECT_EQ(open.LowLimitLabel().text(), "-5.0000");
        EXPECT_EQ(open.ValueEdit().text(), "95");
        ReplaceText(open.ValueEdit(), "abc");
        Press(open.ExecButton());
        EXPECT_TRUE(open.isVisible()) << "a text that is no number keeps it open";
        // The limits are shown but not enforced: 250 passes although the high limit is 100.
        ReplaceText(open.ValueEdit(), "250");
        Press(open.ExecButton());
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetValue(), 250.0) << "the caller clamps";
    // One message, for the text that is no number; the value above the limit brings none.
    EXPECT_EQ(prompts.Messages().size(), 1u);
}

TEST(SetModeValueDlg, ReturnsTheChosenOption)
{
    CSetModeValueDlg dialog;
    dialog.m_strTitle = "编辑状态切换";
    dialog.m_strFirstOption = "不可编辑";
    dialog.m_strSecondOption = "可编辑";
    // The member carries the choice both ways: 1 preselects the second option, and after the
    // dialog closes it holds the index of the option chosen.
    dialog.m_nChoice = 1;
    WhenNextModalOpens<CSetModeValueDlg>([](CSetModeValueDlg& open) {
        EXPECT_TRUE(open.SecondOption().isChecked());
        EXPECT_EQ(open.FirstOption().text(), "不可编辑");
        Press(open.FirstOption());
        Press(open.ExecButton());
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nChoice, 0);
}

TEST(UINameSettingDlg, KeepsEmptyNamesAndRefusesWhatAFileCannotHold)
{
    ScriptedPrompts prompts;
    CUINameSettingDlg dialog;
    dialog.m_strName = "Unit1";
    dialog.m_strTitle = "当前画面名称设置";
    WhenNextModalOpens<CUINameSettingDlg>([](CUINameSettingDlg& open) {
        EXPECT_EQ(open.windowTitle(), "当前画面名称设置");
        // The text ends in a four-byte UTF-8 character, which is refused with a message while the
        // dialog stays open. An empty name is a valid entry and closes it.
        ReplaceText(open.NameEdit(), QString::fromUtf8("回流\xF0\x9F\x98\x80"));
        Press(open.OkButton());
        EXPECT_TRUE(open.isVisible());
        ReplaceText(open.NameEdit(), "");
        Press(open.OkButton());
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strName, "");
    EXPECT_EQ(prompts.Messages().size(), 1u);
}

TEST(NewDCSViewConfgDlg, OffersSixSectionsAndTenPages)
{
    CNewDCSViewConfgDlg dialog;
    WhenNextModalOpens<CNewDCSViewConfgDlg>([](CNewDCSViewConfgDlg& open) {
        EXPECT_EQ(open.SectionCombo().count(), 6);
        EXPECT_EQ(open.PageCombo().count(), 10);
        // Labels count from 1 while the results are indexes from 0, so choosing page 10 returns 9.
        EXPECT_EQ(open.PageCombo().itemText(9), "10");
        open.SectionCombo().setCurrentIndex(2);
        open.PageCombo().setCurrentIndex(9);
        Press(open.OkButton());
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nSectionIndex, 2);
    EXPECT_EQ(dialog.m_nPageIndex, 9);
}

TEST(DataSourceConfgDlg, BrowseBindsTheItemAndDerivesTheTag)
{
    ScopedHaldrinState state;
    PickingCenter center;
    center.item.SetID(77);
    center.item.SetCaption("FV101-阀门开度");
    center.item.SetData(42.0);
    // The dialog finds its data center through the module state. The saved state puts the previous
    // pointer back, so this local object does not stay registered after the test.
    CHaldrinState::SetHoldane(&center);
    Component component;
    component.m_strTag = "OLD";
    WhenNextModalOpens<CDataSourceConfgDlg>([](CDataSourceConfgDlg& open) {
        Press(open.BrowseButton());
        EXPECT_EQ(open.CaptionEdit().text(), "FV101-阀门开度");
        // The tag is the part of the caption before the hyphen, and it replaces the old tag in the
        // edit field as soon as the item is picked.
        EXPECT_EQ(open.TagEdit().text(), "FV101");
        Press(open.OkButton());
    });
    CDataSourceConfgDlg dialog(QPoint(-50, -50), &component);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(component.m_dwDataItemID, 77u);
    EXPECT_EQ(component.m_strTag, "FV101");
    // The value 42 arrives with OK, without waiting for a later update of the component.
    EXPECT_EQ(component.m_dValue, 42.0) << "read at once";

    // A caption without a hyphen, or one starting with it, keeps the tag; a
    // caption typed by hand keeps the item; Cancel changes nothing.
    for (const char* caption : {"液位", "-液位"}) {
        // Cutting at a leading hyphen would give an empty tag, and without a hyphen there is
        // nothing to cut, so FV101 from the first binding has to survive both rounds.
        center.item.SetCaption(caption);
        WhenNextModalOpens<CDataSourceConfgDlg>([](CDataSourceConfgDlg& open) {
            Press(open.BrowseButton());
            EXPECT_EQ(open.TagEdit().text(), "FV101");
            Press(open.OkButton());
        });
        CDataSourceConfgDlg again(QPoint(10, 10), &component);
        again.DoModal();
    }
    // The picker's item no longer has the id the component is bound to. Keeping 77 below shows
    // that a typed caption neither picks the item again nor drops a binding whose item cannot be
    // found.
    center.item.SetID(78);
    WhenNextModalOpens<CDataSourceConfgDlg>([](CDataSourceConfgDlg& open) {
        ReplaceText(open.CaptionEdit(), "手填");
        Press(open.OkButton());
    });
    CDataSourceConfgDlg typed(QPoint(10, 10), &component);
    typed.DoModal();
    EXPECT_EQ(component.m_strCaption, "手填");
    EXPECT_EQ(component.m_dwDataItemID, 77u);
}

TEST(DCSDialogPlacement, KeepsTwentyPixelsInsideTheScreen)
{
    const QSize screen(1000, 800);
    const QSize dialog(200, 100);
    EXPECT_EQ(KeepInsideScreen({300, 200}, dialog, screen), QPoint(300, 200));
    // The right and bottom edges keep the margin: 1000 - 200 - 20 = 780 and 800 - 100 - 20 = 680.
    EXPECT_EQ(KeepInsideScreen({990, 790}, dialog, screen), QPoint(780, 680));
    // Negative positions move to 0, so the margin does not apply at the left and top.
    EXPECT_EQ(KeepInsideScreen({-5, -40}, dialog, screen), QPoint(0, 0));
    // A dialog exactly on the limit is not moved.
    EXPECT_EQ(KeepInsideScreen({780, 680}, dialog, screen), QPoint(780, 680));
}

TEST(DCSComboBox, LabelsByIndexAndBlankItemsWithoutColour)
{
    CDCSComboBox box;
    // The box has its two items from the start, so SetItemLabel fills existing places and does not
    // add any.
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.currentIndex(), 0);
    box.SetItemLabel(0, "Auto", RGB(0, 255, 0));
    box.SetItemLabel(1, "Manual", RGB(255, 255, 0));
    EXPECT_EQ(box.GetItemLabel(1), "Manual");
    // An index outside the two items gives an empty label on either side of the range.
    EXPECT_EQ(box.GetItemLabel(2), "");
    EXPECT_EQ(box.GetItemLabel(-1), "");

    // Only item 0 gets a label and a colour here; item 1 stays as constructed.
    CDCSComboBox partial;
    partial.SetItemLabel(0, "Internal", RGB(0, 255, 0));
    QImage image(60, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    partial.DrawItem(painter, QRect(2, 2, 56, 16), 1, false);
    painter.end();
    // The point lies in the middle of the item's rectangle, so any fill drawn for the item without
    // a colour would replace the white.
    EXPECT_EQ(image.pixelColor(30, 10), QColor(Qt::white));
}
