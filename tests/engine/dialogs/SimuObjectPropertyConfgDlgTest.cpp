/*
 * Tests the property dialog by acting on its controls and comparing the plain fields of the host
 * behind it. Selecting a tree item decides which editor is offered, OnApply writes the editor's
 * content to the selected property, and an option list writes as soon as the user picks an entry.
 * The fixture builds its dialog without showing it, so visibility is asked relative to the dialog.
 * Refused input leaves the field as it was and adds a message to the scripted prompts. The later
 * tests change the model while the dialog is open, and open a nested dialog for a child part.
 */
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"

#include "engine/core/SimuPropertyComboBox.h"
#include "platform/grid/DataGrid.h"
#include "tests/engine/dialogs/PropertyHost.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/workbench/NextModalDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PropertyDialogTest : public PropertyHostTest {
protected:
    // The base class has already built host at this point, and since dialog is a member of the
    // derived class it is destroyed before host.
    PropertyDialogTest() : dialog(*host, &host->contents) {}

    // The ASSERT leaves only this helper when the item is missing; the calling test carries on.
    void Select(CSimuProperty* property)
    {
        QTreeWidgetItem* item = dialog.FindItem(property);
        ASSERT_NE(item, nullptr);
        dialog.Tree().setCurrentItem(item);
    }
    // isVisible() would be false for any control here, as the dialog itself is not shown.
    // isVisibleTo tells whether the control would appear if it were.
    bool Shown(const QWidget& control) const { return control.isVisibleTo(&dialog); }
    void ApplyText(const char* text)
    {
        // setText works on a read-only edit too, so a test can bring text to OnApply that a user
        // could not have typed.
        dialog.ValueEdit().setText(QString::fromUtf8(text));
        dialog.OnApply();
    }

    CSimuObjectPropertyConfgDlg dialog;
};

TEST_F(PropertyDialogTest, OpensOnTheFirstPropertyWithItsEditor)
{
    // The host has no child parts here, so the property root is the only top-level item.
    EXPECT_EQ(dialog.ChildRoot(), nullptr);
    EXPECT_EQ(dialog.Tree().topLevelItemCount(), 1);
    EXPECT_EQ(dialog.PropertyRoot()->text(0), QStringLiteral("属性"));
    EXPECT_EQ(dialog.PropertyOf(dialog.Tree().currentItem()), host->pressureProperty);
    EXPECT_EQ(dialog.EditorGroup().title(), QStringLiteral("压力:"));
    EXPECT_TRUE(Shown(dialog.ValueEdit()));
    EXPECT_EQ(dialog.ValueEdit().text(), QStringLiteral("101325.00"));
    EXPECT_EQ(dialog.UnitLabel().text(), QStringLiteral("Pa"));
    EXPECT_TRUE(Shown(dialog.ApplyButton()));
    EXPECT_TRUE(Shown(dialog.ReadOnlyCheck()));
    EXPECT_FALSE(Shown(dialog.Grid()));
    EXPECT_FALSE(Shown(dialog.OptionCombo()));
    // Collections list their children beneath them.
    EXPECT_EQ(dialog.FindItem(host->compositionProperty)->childCount(), 2);

    // A root shows no editor at all.
    dialog.Tree().setCurrentItem(dialog.PropertyRoot());
    EXPECT_FALSE(Shown(dialog.ValueEdit()));
    EXPECT_FALSE(Shown(dialog.ReadOnlyCheck()));
    EXPECT_FALSE(Shown(dialog.ApplyButton()));
}

TEST_F(PropertyDialogTest, PercentShowsPercentAndClampsWhatIsApplied)
{
    Select(host->percentProperty);
    EXPECT_EQ(dialog.ValueEdit().text(), QStringLiteral("12.50"));
    // The field holds a fraction while the editor shows percent. 150 is cut to 100 and stored as
    // 1.0, -3 is raised to 0, and " 42.5 " loses its blanks and is stored as 0.425. The editor
    // then shows the stored value again.
    const struct {
        const char* text;
        double stored;
        const char* shown;
    } cases[] = {{"150", 1.0, "100.00"}, {"-3", 0.0, "0.00"}, {" 42.5 ", 0.425, "42.50"}};
    for (const auto& c : cases) {
        ApplyText(c.text);
        // The tolerance allows for rounding in the conversion from percent to fraction.
        EXPECT_NEAR(host->opening, c.stored, 1e-7) << c.text;
        EXPECT_EQ(dialog.ValueEdit().text(), QString::fromUtf8(c.shown)) << c.text;
    }
}

TEST_F(PropertyDialogTest, TextThatIsNoNumberIsRefusedWithAMessage)
{
    ScriptedPrompts prompts;
    // A leading number is not enough, so "12kPa" is not taken as 12. Qt's own conversion would
    // accept "inf", so that text has to be refused separately.
    for (const char* text : {"abc", "", "12kPa", "inf"}) {
        Select(host->pressureProperty);
        ApplyText(text);
        EXPECT_EQ(host->pressure, 101325.0) << text;
    }
    Select(host->numberProperty);
    ApplyText("x");
    EXPECT_EQ(host->count, 3);
    // Four texts refused for the pressure and one for the count make five.
    EXPECT_EQ(prompts.Messages().size(), 5u);
    // Texts take anything a project file can hold.
    Select(host->textProperty);
    // Refused because of the last character, which adds the sixth message; the Chinese text
    // applied next is accepted without one.
    ApplyText("R-102 😀");
    EXPECT_EQ(host->tag, CString("R-101"));
    ApplyText("R-102 备用");
    EXPECT_EQ(host->tag, CString("R-102 备用"));
    Select(host->numberProperty);
    ApplyText("5");
    EXPECT_EQ(host->count, 5);
    EXPECT_EQ(prompts.Messages().size(), 6u);
}

TEST_F(PropertyDialogTest, ChoiceEditorsShowAndApplyTheStoredChoice)
{
    Select(host->boolProperty);
    ASSERT_TRUE(Shown(dialog.OptionCombo()));
    EXPECT_EQ(dialog.OptionCombo().count(), 2);
    EXPECT_EQ(dialog.OptionCombo().currentText(), QStringLiteral("关"));
    // Index 0 is the off state and 1 the on state; unlike the option list further down, this
    // choice is written by OnApply.
    dialog.OptionCombo().setCurrentIndex(1);
    dialog.OnApply();
    EXPECT_TRUE(host->running);

    // Stored 9 is no phase state: nothing is selected, and applying without
    // a choice writes nothing.
    Select(host->enumProperty);
    ASSERT_TRUE(Shown(dialog.PhaseStateCombo()));
    EXPECT_EQ(dialog.PhaseStateCombo().count(), 7);
    EXPECT_EQ(dialog.PhaseStateCombo().currentIndex(), -1);
    dialog.OnApply();
    EXPECT_EQ(host->phaseState, 9.0);
    // Index and stored number agree for this entry: index 3 is stored as 3.0.
    dialog.PhaseStateCombo().setCurrentIndex(3);
    EXPECT_EQ(dialog.PhaseStateCombo().currentText(), QStringLiteral("气液混合"));
    dialog.OnApply();
    EXPECT_EQ(host->phaseState, 3.0);

    // An option is written as soon as the user chooses it.
    Select(host->optionProperty);
    ASSERT_TRUE(Shown(dialog.OptionCombo()));
    EXPECT_EQ(dialog.OptionCombo().count(), 2);
    EXPECT_EQ(dialog.OptionCombo().currentText(), QStringLiteral("自动"));
    dialog.OptionCombo().setFocus();
    // A key press counts as a choice by the user, whereas setCurrentIndex does not emit activated.
    // Up moves from the second entry to the first, and no OnApply follows.
    QTest::keyClick(&dialog.OptionCombo(), Qt::Key_Up);
    EXPECT_EQ(host->mode, CString("手动"));
}

TEST_F(PropertyDialogTest, ReadOnlyHidesEveryWayToWrite)
{
    Select(host->pressureProperty);
    // The click changes the property at once, without an Apply.
    dialog.ReadOnlyCheck().click();
    EXPECT_TRUE(host->pressureProperty->isReadOnly());
    EXPECT_FALSE(Shown(dialog.ApplyButton()));
    // The value is shown, not offered for an edit nothing would take.
    dialog.ValueEdit().setFocus();
    // Key events go through the edit's own read-only check, so the text must stay as it was.
    QTest::keyClicks(&dialog.ValueEdit(), "5");
    EXPECT_EQ(dialog.ValueEdit().text(), QStringLiteral("101325.00"));
    // This bypasses the read-only edit, so it shows that OnApply itself writes nothing to a
    // read-only property.
    ApplyText("5");
    EXPECT_EQ(host->pressure, 101325.0);
    dialog.ReadOnlyCheck().click();
    EXPECT_FALSE(host->pressureProperty->isReadOnly());
    EXPECT_TRUE(Shown(dialog.ApplyButton()));
    EXPECT_FALSE(dialog.ValueEdit().isReadOnly());

    // A read-only switch or option list cannot be changed either, unless
    // the option list's owner switches on it while read-only.
    Select(host->boolProperty);
    EXPECT_TRUE(dialog.OptionCombo().isEnabled());
    dialog.ReadOnlyCheck().click();
    EXPECT_FALSE(dialog.OptionCombo().isEnabled());
    Select(host->optionProperty);
    dialog.ReadOnlyCheck().click();
    EXPECT_FALSE(dialog.OptionCombo().isEnabled());
    dialog.OptionCombo().setFocus();
    // The same key changed the mode in the choice test; on the disabled combo it must do nothing.
    QTest::keyClick(&dialog.OptionCombo(), Qt::Key_Up);
    EXPECT_EQ(host->mode, CString("自动"));
    // The cast is valid only as long as the host creates this property as a combo box property.
    static_cast<CSimuPropertyComboBox*>(host->optionProperty)->SetSwitchableWhenReadOnly(true);
    // The flag is set on the property behind the dialog's back. Selecting the item that is already
    // current emits no change, so the test goes to another property and back to have the editor
    // set up again.
    Select(host->boolProperty);
    Select(host->optionProperty);
    EXPECT_TRUE(dialog.OptionCombo().isEnabled());
    // The property is still read-only, so Apply stays hidden although the combo can be used.
    EXPECT_FALSE(Shown(dialog.ApplyButton()));
    dialog.OptionCombo().setFocus();
    QTest::keyClick(&dialog.OptionCombo(), Qt::Key_Up);
    EXPECT_EQ(host->mode, CString("手动"));

    Select(host->listProperty);
    EXPECT_TRUE(Shown(dialog.AddButton()));
    EXPECT_TRUE(Shown(dialog.DeleteButton()));
    EXPECT_TRUE(Shown(dialog.AddPhaseCombo()));
    EXPECT_EQ(dialog.AddPhaseCombo().currentText(), QStringLiteral("液"));
    EXPECT_EQ(dialog.Grid().GetEditable(), GridEditable::KeyboardMouse);
    dialog.ReadOnlyCheck().click();
    // The grid stays visible so that the values can be read; only editing is switched off, as
    // checked at the end.
    EXPECT_TRUE(Shown(dialog.Grid()));
    EXPECT_TRUE(dialog.ReadOnlyCheck().isChecked());
    // The controls have different classes, so the list names the common base type, which could not
    // be deduced.
    for (const QWidget* control : std::initializer_list<const QWidget*>{&dialog.AddButton(), &dialog.DeleteButton(),
                                                                        &dialog.ApplyButton(), &dialog.AddPhaseCombo()})
        EXPECT_FALSE(Shown(*control));
    EXPECT_EQ(dialog.Grid().GetEditable(), GridEditable::None);
}

TEST_F(PropertyDialogTest, RenamingAPropertyItemRenamesTheProperty)
{
    QTreeWidgetItem* item = dialog.FindItem(host->textProperty);
    dialog.Tree().setCurrentItem(item);
    // Setting the item's text emits the tree's itemChanged signal, as an edit in place does, so
    // the rename takes the same path.
    item->setText(0, QStringLiteral("设备位号"));
    EXPECT_EQ(host->textProperty->GetName(), CString("设备位号"));
    EXPECT_EQ(dialog.EditorGroup().title(), QStringLiteral("设备位号:"));

    // A blank name, and any edit of a root, is discarded.
    item->setText(0, QStringLiteral("  "));
    EXPECT_EQ(item->text(0), QStringLiteral("设备位号"));
    dialog.PropertyRoot()->setText(0, QStringLiteral("别的"));
    EXPECT_EQ(dialog.PropertyRoot()->text(0), QStringLiteral("属性"));
}

TEST_F(PropertyDialogTest, CloseNormalisesTheContents)
{
    // The other liquid fractions add up to 1, so closing has to turn 3.0 into 3 / (3 + 1) = 0.75.
    host->contents.SetPhaseMaterialFraction(Material(NITROGEN), MATERIAL_PHASE_LIQUID, 3.0);
    dialog.CloseButton().click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_NEAR(host->contents.GetPhaseComposition(MATERIAL_PHASE_LIQUID)->at(Material(NITROGEN)), 0.75, 1e-12);
}

TEST_F(PropertyDialogTest, ChildrenTheModelDroppedMeanwhileAreNeverUsed)
{
    auto* list = static_cast<CSimuPropertyListComposition*>(host->listProperty);
    // The selected property is the very child that the model drops below, so the dialog is left
    // with a selection that no longer exists.
    Select(list->GetChildProperty(MATERIAL_PHASE_LIQUID));
    // The model rebuilds the contents while the dialog is open (as a
    // running simulation does for a stream's).
    host->contents.ClearMixPMaterialSet();
    // Only gas is filled in again, so registering the contents creates a gas child and no liquid
    // one.
    host->contents.SetPhaseMaterialFraction(Material(NITROGEN), MATERIAL_PHASE_GAS, 1.0);
    host->contents.DoRegisterMixPCompostion(list);
    // Makes sure the selected child is really gone; otherwise the steps below would prove nothing.
    ASSERT_EQ(list->GetChildProperty(MATERIAL_PHASE_LIQUID), nullptr);

    // Both ways of writing to the selection are tried, and neither may touch the dropped child.
    dialog.OnApply();
    dialog.ReadOnlyCheck().click();
    // Lets queued events run before the tree is read.
    QApplication::processEvents();
    // The tree lists what the model holds now.
    QTreeWidgetItem* listItem = dialog.FindItem(list);
    // The list's item is looked up after the change, and its single child has to stand for the new
    // gas property.
    ASSERT_EQ(listItem->childCount(), 1);
    EXPECT_EQ(dialog.PropertyOf(listItem->child(0)), list->GetChildProperty(MATERIAL_PHASE_GAS));
}

TEST_F(PropertyDialogTest, ChildPartsAreListedAndOpenInANestedDialog)
{
    // Declared before withParts, so the part outlives the dialog that lists its properties.
    PropertyHost part(Engine());
    part.SetCaption("冷凝器");
    host->AddChildObject(&part);
    // A second dialog is needed, because the fixture's own was built before the part was added.
    CSimuObjectPropertyConfgDlg withParts(*host, &host->contents);
    ASSERT_NE(withParts.ChildRoot(), nullptr);
    EXPECT_EQ(withParts.ChildRoot()->text(0), QStringLiteral("子部件"));
    ASSERT_EQ(withParts.ChildRoot()->childCount(), 1);
    QTreeWidgetItem* partItem = withParts.ChildRoot()->child(0);
    EXPECT_EQ(partItem->text(0), QStringLiteral("冷凝器"));
    EXPECT_EQ(withParts.PropertyOf(partItem->child(0)), part.pressureProperty);

    // Editing a part's property from the outer tree writes the part.
    withParts.Tree().setCurrentItem(partItem->child(0));
    // The plain field of the part is checked afterwards, not that of the host whose dialog this
    // is.
    withParts.ValueEdit().setText("7");
    withParts.OnApply();
    EXPECT_EQ(part.pressure, 7.0);

    bool opened = false;
    // Armed before the signal below, because the nested dialog is modal and the signal returns
    // only after reject() has closed it. It has to open on the part's first property.
    WhenNextModalOpens<CSimuObjectPropertyConfgDlg>([&](CSimuObjectPropertyConfgDlg& nested) {
        opened = nested.PropertyOf(nested.Tree().currentItem()) == part.pressureProperty;
        nested.reject();
    });
    // Emitting the signal stands in for a double click with the mouse.
    emit withParts.Tree().itemDoubleClicked(partItem, 0);
    EXPECT_TRUE(opened);
}

} // namespace
