/*
 * Tests the device picker in two ways: directly, on a dialog filled by Browser, and through the
 * engine's DoSelectTag with the dialog service installed. The dialog lists the model's devices
 * under one root, with a group's members beneath it, and a filter narrows that list. Accepting
 * takes the current item: a group or the bare root is refused with a message, while a member is
 * reported together with the ID of its group. A device without a group has -1 as its parent.
 */
#include "engine/dialogs/EngineDialogService.h"
#include "engine/dialogs/SimuTagBrowseDlg.h"
#include "tests/engine/dialogs/PickerTestPlant.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/workbench/NextModalDialog.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

class TagBrowserTest : public PickerPlantTest {
protected:
    std::unique_ptr<CSimuTagBrowseDlg> Browser(int filter = CSimuTagBrowseDlg::FILTER_ALL) const
    {
        auto dialog = std::make_unique<CSimuTagBrowseDlg>();
        dialog->SetObjects(Objects());
        dialog->SetFilter(filter);
        return dialog;
    }

    static QStringList Captions(const std::vector<CBaseSimuObject*>& objects)
    {
        QStringList captions;
        for (CBaseSimuObject* object : objects)
            captions << ToQString(object->GetCaption());
        return captions;
    }

    ScriptedPrompts m_prompts;
};

TEST_F(TagBrowserTest, FiltersListTheirDevicesInRegistrationOrderWithTheirParts)
{
    auto dialog = Browser();
    // The reference is used across all filter changes below, so relisting must keep the same root
    // item and replace only its children.
    QTreeWidgetItem& root = dialog->Root();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("设备"));
    EXPECT_EQ(root.text(0), QStringLiteral("设备"));
    EXPECT_TRUE(dialog->FilterButton(CSimuTagBrowseDlg::FILTER_ALL).isChecked());
    EXPECT_EQ(ChildTexts(root), (QStringList{"V101", "P201", "A进料", "FI101", "LI102"}));
    EXPECT_EQ(ChildTexts(*Child(root, "P201")), Captions(m_group->GetChildSimuObjectSet()));
    EXPECT_EQ(Child(root, "V101")->childCount(), 0) << "properties are not listed";
    EXPECT_EQ(dialog->Tree().currentItem(), root.child(0));

    // "A进料" appears under none of the narrower filters; only the full list shows it.
    const struct {
        int filter;
        QStringList shown;
    } cases[] = {
        {CSimuTagBrowseDlg::FILTER_INSTRUMENTS, {"FI101", "LI102"}},
        {CSimuTagBrowseDlg::FILTER_VALVES, {"V101"}},
        {CSimuTagBrowseDlg::FILTER_PUMPS, {"P201"}},
    };
    for (const auto& filterCase : cases) {
        dialog->FilterButton(filterCase.filter).click();
        EXPECT_EQ(ChildTexts(root), filterCase.shown) << filterCase.filter;
        EXPECT_EQ(dialog->GetFilter(), filterCase.filter);
    }
}

TEST_F(TagBrowserTest, AGroupIsRefusedAndAMemberIsChosenWithItsGroup)
{
    auto dialog = Browser(CSimuTagBrowseDlg::FILTER_PUMPS);
    QTreeWidgetItem* group = Child(dialog->Root(), "P201");
    dialog->Tree().setCurrentItem(group);
    // Calls accept() directly instead of clicking OK; the refusal must leave both IDs at -1.
    dialog->accept();
    ASSERT_EQ(m_prompts.Messages().size(), 1u);
    EXPECT_EQ(m_prompts.Messages()[0].text, CString("请选择数据源！"));
    EXPECT_EQ(dialog->GetChosenID(), -1);
    EXPECT_EQ(dialog->GetChosenParentID(), -1);

    dialog->Tree().setCurrentItem(Child(*group, "备泵"));
    dialog->accept();
    CBaseSimuObject* standby = m_group->GetChildSimuObjectSet()[1];
    EXPECT_EQ(dialog->GetChosenObject(), standby);
    EXPECT_EQ(dialog->GetChosenID(), static_cast<LONG>(standby->GetID()));
    EXPECT_EQ(dialog->GetChosenParentID(), static_cast<LONG>(m_group->GetID()));
    // Still the one message from the refused group, so choosing the member added none.
    EXPECT_EQ(m_prompts.Messages().size(), 1u);
}

TEST_F(TagBrowserTest, AnEmptyModelOffersNothingToChoose)
{
    CSimuTagBrowseDlg dialog;
    dialog.SetFilter(CSimuTagBrowseDlg::FILTER_ALL);
    // With no device to select, the root is current, and accepting it is refused as a group is.
    EXPECT_EQ(dialog.Tree().currentItem(), &dialog.Root());
    dialog.accept();
    EXPECT_EQ(m_prompts.Messages().size(), 1u);
    EXPECT_EQ(dialog.GetChosenObject(), nullptr);
}

TEST_F(TagBrowserTest, TheServiceAnswersTopLevelObjectsAndGroupMembersAsTheEngineFindsThem)
{
    QWidget frame;
    CEngineDialogService service(&frame);
    // The engine keeps this pointer to a local object, so it is withdrawn at the end of the test.
    CSimuEngineDialogs::Install(&service);
    const auto pick = [](const char* group, const char* member) {
        // The names are captured by value because the lambda runs after pick has returned; they
        // point to string literals, which stay valid.
        WhenNextModalOpens<CSimuTagBrowseDlg>([group, member](CSimuTagBrowseDlg& open) {
            QTreeWidgetItem* item = Child(open.Root(), group);
            open.Tree().setCurrentItem(member ? Child(*item, member) : item);
            open.OkButton().click();
        });
    };

    // A starting value that makes it visible whether the call writes the parent ID.
    LONG parentId = 7;
    pick("P201", "主泵后阀");
    EXPECT_EQ(m_engine->DoSelectTag(parentId), m_group->GetChildSimuObjectSet()[3]);
    EXPECT_EQ(parentId, static_cast<LONG>(m_group->GetID()));

    pick("LI102", nullptr);
    EXPECT_EQ(m_engine->DoSelectTag(parentId), m_level);
    // The variable still held the group's ID from the first pick, so the call must have reset it.
    EXPECT_EQ(parentId, -1);

    parentId = 7;
    WhenNextModalOpens<CSimuTagBrowseDlg>([](CSimuTagBrowseDlg& open) { open.CancelButton().click(); });
    EXPECT_EQ(m_engine->DoSelectTag(parentId), nullptr);
    EXPECT_EQ(parentId, 7) << "cancel leaves the owner untouched";
    CSimuEngineDialogs::Install(nullptr);
}

} // namespace
