/*
 * Exercises the tree picker for data items: what it lists under each filter and mode, which nodes
 * OK accepts, and what the engine's selection calls answer through the dialog service. The tests
 * up to the last drive a picker that is never shown, calling accept or clicking filter buttons
 * directly; the last one goes through real modal runs. A refused node raises a prompt, which
 * m_prompts records, so the number of messages tells a refusal from an acceptance. Expected
 * property lists are taken from the plant's own objects, not written out.
 */
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/SimuDataItemSelectDlg.h"
#include "tests/engine/dialogs/PickerTestPlant.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/workbench/NextModalDialog.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

class DataItemPickerTest : public PickerPlantTest {
protected:
    // A picker over the plant, filled as it opens (filter 全部).
    std::unique_ptr<CSimuDataItemSelectDlg> Picker(int mode, bool compositionOnly = false) const
    {
        // The mode is fixed at construction: 0 is used for a data source and 1 for an instrument's
        // source. The tests read the tree without showing the dialog, so these calls alone have to
        // leave it filled.
        auto dialog = std::make_unique<CSimuDataItemSelectDlg>(mode);
        dialog->SetObjects(Objects());
        dialog->SetCompositionOnly(compositionOnly);
        dialog->SetFilter(CSimuDataItemSelectDlg::FILTER_ALL);
        return dialog;
    }

    static QStringList PropertyNames(const std::vector<CSimuProperty*>& properties)
    {
        QStringList names;
        for (CSimuProperty* property : properties)
            names << ToQString(property->GetName());
        return names;
    }

    // The property names the object shows when every property is listed.
    static QStringList AllPropertyNames(CBaseSimuObject& object) { return PropertyNames(object.GetPropertySet()); }

    // Keeps the order of the property set, since the result is compared with the tree's children
    // as a list. The tests pair type 1 with the instrument filter and type 2 with the operated
    // one.
    static QStringList PropertyNamesOfType(CBaseSimuObject& object, int itemType)
    {
        std::vector<CSimuProperty*> typed;
        for (CSimuProperty* property : object.GetPropertySet()) {
            if (property->GetDataItemType() == itemType)
                typed.push_back(property);
        }
        return PropertyNames(typed);
    }

    // Records the message boxes the picker raises, so refusals can be counted with no user there
    // to close them.
    ScriptedPrompts m_prompts;
};

TEST_F(DataItemPickerTest, AllListsObjectsSortedByCaptionWithPropertiesThenChildren)
{
    auto dialog = Picker(0);
    QTreeWidgetItem& root = dialog->Root();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("数据源"));
    EXPECT_EQ(root.text(0), QStringLiteral("组件"));
    EXPECT_TRUE(root.isExpanded());
    EXPECT_EQ(ChildTexts(root), (QStringList{"A进料", "FI101", "LI102", "P201", "V101"}));
    EXPECT_EQ(dialog->Tree().currentItem(), root.child(0));
    EXPECT_EQ(ChildTexts(*Child(root, "V101")), AllPropertyNames(*m_valve));

    // The expected list puts the group's own properties first and then its members' captions in
    // set order, without sorting them as the top level is sorted.
    QStringList group = AllPropertyNames(*m_group);
    for (CBaseSimuObject* member : m_group->GetChildSimuObjectSet())
        group << ToQString(member->GetCaption());
    EXPECT_EQ(ChildTexts(*Child(root, "P201")), group);
    QTreeWidgetItem* standby = Child(*Child(root, "P201"), "备泵");
    EXPECT_EQ(ChildTexts(*standby), AllPropertyNames(*m_group->GetChildSimuObjectSet()[1]));
    // The node carries the object itself, so the pointer must be that of the member at index 1,
    // not merely an object with the same caption.
    EXPECT_EQ(CSimuTreePickDlg::ItemData(*standby), m_group->GetChildSimuObjectSet()[1]);
}

TEST_F(DataItemPickerTest, InstrumentAndOperatedFiltersListTheirObjectsAndItemTypes)
{
    auto dialog = Picker(0);
    dialog->FilterButton(CSimuDataItemSelectDlg::FILTER_INSTRUMENTS).click();
    QTreeWidgetItem& root = dialog->Root();
    EXPECT_EQ(dialog->GetFilter(), CSimuDataItemSelectDlg::FILTER_INSTRUMENTS);
    EXPECT_EQ(ChildTexts(root), (QStringList{"FI101", "LI102"}));
    EXPECT_EQ(ChildTexts(*Child(root, "FI101")), PropertyNamesOfType(*m_flow, 1));
    EXPECT_EQ(Child(root, "LI102")->childCount(), 0) << "its only property is an operated item";

    dialog->FilterButton(CSimuDataItemSelectDlg::FILTER_OPERATED).click();
    EXPECT_EQ(ChildTexts(root), (QStringList{"P201", "V101"}));
    EXPECT_EQ(ChildTexts(*Child(root, "V101")), PropertyNamesOfType(*m_valve, 2));
    // Guards the comparison above, which two empty lists would also pass.
    EXPECT_FALSE(PropertyNamesOfType(*m_valve, 2).isEmpty());
    // The node that was current under the earlier filter is not kept: the first object of the new
    // list, here P201, becomes current.
    EXPECT_EQ(dialog->Tree().currentItem(), root.child(0));
}

TEST_F(DataItemPickerTest, InstrumentModeHidesTwoFiltersAndAllInstruments)
{
    auto dialog = Picker(1);
    EXPECT_TRUE(dialog->FilterButton(CSimuDataItemSelectDlg::FILTER_INSTRUMENTS).isHidden());
    EXPECT_TRUE(dialog->FilterButton(CSimuDataItemSelectDlg::FILTER_OPERATED).isHidden());
    EXPECT_FALSE(dialog->FilterButton(CSimuDataItemSelectDlg::FILTER_ALL).isHidden());
    EXPECT_TRUE(dialog->FilterButton(CSimuDataItemSelectDlg::FILTER_ALL).isChecked());
    // The filter is 全部, yet of the five objects FI101 and LI102 are left out, so the mode limits
    // the list independently of the filter.
    EXPECT_EQ(ChildTexts(dialog->Root()), (QStringList{"A进料", "P201", "V101"}));

    // The counter-check: the same button is offered in mode 0, so it is the mode that hides it.
    EXPECT_FALSE(Picker(0)->FilterButton(CSimuDataItemSelectDlg::FILTER_OPERATED).isHidden());
}

TEST_F(DataItemPickerTest, CompositionModeListsOnlyCompositionsAndRefusesAnObject)
{
    auto dialog = Picker(1, true);
    QTreeWidgetItem* source = Child(dialog->Root(), "A进料");
    // With no children the loop would pass without checking anything, and child(0) further down
    // would be null.
    ASSERT_GT(source->childCount(), 0);
    for (int n = 0; n < source->childCount(); ++n) {
        CObject* data = CSimuTreePickDlg::ItemData(*source->child(n));
        EXPECT_TRUE(data->IsKindOf(RUNTIME_CLASS(CSimuPropertyComposition)) ||
                    data->IsKindOf(RUNTIME_CLASS(CSimuPropertyListComposition)));
        EXPECT_EQ(source->child(n)->childCount(), 0) << "compositions are listed without their members";
    }
    // An object without compositions stays in the tree with nothing below it; it is not dropped.
    EXPECT_EQ(Child(dialog->Root(), "V101")->childCount(), 0);

    // The object node is refused with one prompt and leaves no choice. The composition accepted
    // next sets the ID, and the message count staying at 1 shows that it raised no second prompt.
    dialog->Tree().setCurrentItem(source);
    dialog->accept();
    EXPECT_EQ(m_prompts.Messages().size(), 1u);
    EXPECT_EQ(dialog->GetChosenPropertyID(), CSimuDataItemSelectDlg::kNoChoice);

    dialog->Tree().setCurrentItem(source->child(0));
    dialog->accept();
    EXPECT_EQ(dialog->GetChosenPropertyID(),
              static_cast<CSimuProperty*>(CSimuTreePickDlg::ItemData(*source->child(0)))->GetID());
    EXPECT_EQ(m_prompts.Messages().size(), 1u);

    EXPECT_FALSE(Picker(0, true)->IsCompositionOnly()) << "the flag means nothing for a data source";
}

TEST_F(DataItemPickerTest, OkRefusesTheRootObjectsAndPropertylessInstrumentsAndStaysOpen)
{
    auto dialog = Picker(0);
    dialog->FilterButton(CSimuDataItemSelectDlg::FILTER_INSTRUMENTS).click();
    // Three kinds of node that are no data item: the root, an instrument that has properties below
    // it, and one whose list is empty under this filter.
    std::vector<QTreeWidgetItem*> refused = {&dialog->Root(), Child(dialog->Root(), "FI101"),
                                             Child(dialog->Root(), "LI102")};
    for (QTreeWidgetItem* item : refused) {
        dialog->Tree().setCurrentItem(item);
        dialog->accept();
    }
    // One prompt for each refused node, three in all. The assertion also keeps the index below
    // within the list.
    ASSERT_EQ(m_prompts.Messages().size(), refused.size());
    EXPECT_EQ(m_prompts.Messages()[0].text, CString("请选择数据源！"));
    // The low four bits of a message box type hold its button set, so the mask drops icon flags
    // before the comparison.
    EXPECT_EQ(m_prompts.Messages()[0].type & 0xF, static_cast<UINT>(MB_OK));
    EXPECT_EQ(dialog->GetChosenPropertyID(), CSimuDataItemSelectDlg::kNoChoice);
    EXPECT_NE(dialog->result(), QDialog::Accepted);
}

TEST_F(DataItemPickerTest, TheServiceAnswersThePickedPropertyAndNothingOnCancel)
{
    QWidget frame;
    CEngineDialogService service(&frame);
    CSimuEngineDialogs::Install(&service);
    // The handler picks the valve's last child. Its children follow the order of the property set,
    // so that child stands for the set's last property.
    CSimuProperty* opening = m_valve->GetPropertySet().back();
    WhenNextModalOpens<CSimuDataItemSelectDlg>([&](CSimuDataItemSelectDlg& open) {
        QTreeWidgetItem* valve = Child(open.Root(), "V101");
        open.Tree().setCurrentItem(valve);
        // The refused OK has to leave the dialog open, or the same handler could not go on to pick
        // a property.
        open.OkButton().click();
        EXPECT_TRUE(open.isVisible()) << "an object is no data item";
        open.Tree().setCurrentItem(valve->child(valve->childCount() - 1));
        open.OkButton().click();
    });
    EXPECT_EQ(m_engine->DoSelectDataSourceItem(), opening);

    WhenNextModalOpens<CSimuDataItemSelectDlg>([](CSimuDataItemSelectDlg& open) {
        // The hidden filter shows that this engine call opens the picker in the instrument mode,
        // unlike the call before it.
        EXPECT_TRUE(open.FilterButton(CSimuDataItemSelectDlg::FILTER_OPERATED).isHidden());
        open.CancelButton().click();
    });
    EXPECT_EQ(m_engine->DoSelectSourceItemForInstrument(), nullptr);
    // The service is a local, so it is uninstalled before it goes out of scope and leaves the
    // engine a dangling pointer.
    CSimuEngineDialogs::Install(nullptr);
}

} // namespace
