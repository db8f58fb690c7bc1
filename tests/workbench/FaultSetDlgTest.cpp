/*
 * Checks the list of faults set on simulated objects and the dialog that edits it, against an
 * engine holding two plain objects and one group with two members. A fault record finds its object
 * by an ID together with an owner ID, and one group member repeats a top-level ID, so a lookup
 * that ignored the owner would show up as a wrong object. The list tests cover lookup, adding,
 * removing and applying to the engine. The dialog tests click the real buttons, while scripted
 * prompts and a scripted device browser take the place of the windows a user would answer.
 */
#include "tests/support/ScriptedPrompts.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/BaseSimuObject.h"
#include "engine/core/SimuEngineDialogs.h"
#include "platform/ui/QtText.h"
#include "workbench/FaultSetDlg.h"
#include "workbench/FaultSetList.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <memory>

namespace {

constexpr DWORD kNoOwner = CFaultSetList::kNoOwner;

// An object offering two faults.
class CFaultyObject : public CBaseSimuObject {
public:
    CFaultyObject(DWORD id, const char* caption) : CBaseSimuObject(id, caption) {}

    std::vector<CString> GetAllFaultDesList() override { return {"卡死", "漂移"}; }
    CString GetFaultDesByIndex(int index) override
    {
        // An index outside the list, such as -1 or 2, gives an empty string instead of reading
        // past the vector.
        const std::vector<CString> all = GetAllFaultDesList();
        return index >= 0 && static_cast<std::size_t>(index) < all.size() ? all[static_cast<std::size_t>(index)]
                                                                          : CString();
    }
};

// A composite device whose two members carry their positions as IDs.
class CFaultyGroup : public CFaultyObject {
public:
    CFaultyGroup(DWORD id, const char* caption) : CFaultyObject(id, caption)
    {
        for (const char* member : {"A泵", "B泵"}) {
            // The size is read before the push, so "A泵" gets ID 0 and "B泵" gets ID 1, each equal
            // to its position.
            m_members.push_back(std::make_unique<CFaultyObject>(static_cast<DWORD>(m_members.size()), member));
            // The member lives on the heap behind its unique_ptr, so this raw pointer stays valid
            // when the vector grows.
            AddChildObject(m_members.back().get());
        }
    }

private:
    std::vector<std::unique_ptr<CFaultyObject>> m_members;
};

// The device browser answers from a script.
class ScriptedBrowser : public CSimuEngineDialogs {
public:
    // Installing in the constructor and clearing in the destructor leaves no pointer to a browser
    // that has been destroyed.
    ScriptedBrowser() { Install(this); }
    ~ScriptedBrowser() override { Install(nullptr); }

    std::optional<DWORD> SelectDataItem(DataItemPickMode, bool, std::vector<CBaseSimuObject*>) override { return {}; }
    // The answer is not used up: each call returns the same choice until a test changes it, and an
    // empty one stands for a cancelled browser.
    std::optional<SimuTagChoice> BrowseTag(std::vector<CBaseSimuObject*>) override { return answer; }
    void EditProperties(CBaseSimuObject&, CSimuMixPhaseMaterialHolder*) override {}
    void ConfigureIndicator(CSimuIndicator&) override {}

    std::optional<SimuTagChoice> answer;
};

// Top-level objects 1 "FV101" and 2 "LI102", and the group 10 "P201" whose
// member at position 1 shares its ID with FV101.
class FaultTest : public testing::Test {
protected:
    FaultTest()
    {
        m_valve = new CFaultyObject(1, "FV101");
        m_level = new CFaultyObject(2, "LI102");
        m_group = new CFaultyGroup(10, "P201");
        // The casts give the braced list a single element type, without which the loop could not
        // deduce one from two different pointer types.
        for (CBaseSimuObject* object : {static_cast<CBaseSimuObject*>(m_valve), static_cast<CBaseSimuObject*>(m_level),
                                        static_cast<CBaseSimuObject*>(m_group)})
            m_engine.AddSimuIndicator(object);
    }

    CBaseSimuObject* Member(std::size_t position) const { return m_group->GetChildSimuObjectSet()[position]; }
    static std::vector<CString> Lines(const QListWidget& list)
    {
        std::vector<CString> lines;
        for (int row = 0; row < list.count(); ++row)
            lines.push_back(ToCString(list.item(row)->text()));
        return lines;
    }
    static void Select(QListWidget& list, int row) { list.item(row)->setSelected(true); }

    CBaseQuorvel m_engine;
    CFaultyObject* m_valve;
    CFaultyObject* m_level;
    CFaultyGroup* m_group;
    ScriptedPrompts m_prompts;
    // Declared last, so it is destroyed first and uninstalls itself while the engine and the
    // prompts still exist.
    ScriptedBrowser m_browser;
};

} // namespace

TEST_F(FaultTest, RecordsNameObjectsByIdAndOwner)
{
    const CFaultSetList list(&m_engine, {});
    struct Case {
        FaultSetting fault;
        CBaseSimuObject* expected;
    };
    // The first two records differ only in their owner and must find different objects. {2, 10}
    // must give null although LI102 has ID 2 at the top level: a record with an owner is never
    // looked up outside that owner.
    const std::vector<Case> cases = {
        {{1, kNoOwner, 0}, m_valve},  {{1, 10, 0}, Member(1)},      {{0, 10, 0}, Member(0)},
        {{2, 10, 0}, nullptr},        // past the owner's members
        {{1, 77, 0}, nullptr},        // the owner is gone
        {{5, kNoOwner, 0}, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.FindObject(c.fault), c.expected) << c.fault.objectId << "/" << c.fault.ownerId;
    EXPECT_EQ(CFaultSetList(nullptr, {}).FindObject({1, kNoOwner, 0}), nullptr);
}

TEST_F(FaultTest, EachObjectTakesOneFaultOfItsOwnList)
{
    CFaultSetList list(&m_engine, {{1, kNoOwner, 0}});
    // The list already holds fault 0 of FV101. Fault 1 is refused as well, since the limit is one
    // fault per object and not one per object and fault.
    EXPECT_EQ(list.Add(*m_valve, kNoOwner, 1), CFaultSetList::AddResult::ObjectHasFault);
    // The member with the same ID is another object.
    EXPECT_EQ(list.Add(*Member(1), 10, 1), CFaultSetList::AddResult::Added);
    EXPECT_EQ(list.Add(*Member(1), 10, 0), CFaultSetList::AddResult::ObjectHasFault);
    // With two faults the valid indexes are 0 and 1, so 2 and -1 test the values just outside both
    // ends.
    EXPECT_EQ(list.Add(*m_level, kNoOwner, 2), CFaultSetList::AddResult::NoSuchFault);
    EXPECT_EQ(list.Add(*m_level, kNoOwner, -1), CFaultSetList::AddResult::NoSuchFault);
    // One initial record and one successful Add; the refused calls left nothing behind.
    EXPECT_EQ(list.GetFaults().size(), 2u);
    // Remove takes a position, not an object ID: with two records, 2 is just past the end.
    // Removing 0 drops FV101 and leaves the member's record.
    EXPECT_FALSE(list.Remove(2));
    EXPECT_TRUE(list.Remove(0));
    ASSERT_EQ(list.GetFaults().size(), 1u);
    EXPECT_EQ(list.GetFaults()[0].ownerId, 10u);
}

TEST_F(FaultTest, ApplyingClearsEveryFaultThenSetsTheList)
{
    // LI102 is not in the list applied below, so its fault can only go away if applying clears
    // objects the list does not name.
    m_level->SetFaultIndex(0);
    const std::vector<FaultSetting> faults = {{1, kNoOwner, 1}, {0, 10, 0}};
    CFaultSetList::ApplyToEngine(m_engine, faults);
    EXPECT_EQ(m_valve->GetFaultIndex(), 1);
    EXPECT_EQ(Member(0)->GetFaultIndex(), 0);
    // -1 means no fault. This member has the same ID as FV101, which did get one, so the owner was
    // respected.
    EXPECT_EQ(Member(1)->GetFaultIndex(), -1);
    EXPECT_EQ(m_level->GetFaultIndex(), -1);

    // The same list again gives the same state; an empty one clears all.
    CFaultSetList::ApplyToEngine(m_engine, faults);
    EXPECT_EQ(m_valve->GetFaultIndex(), 1);
    CFaultSetList::ApplyToEngine(m_engine, {});
    EXPECT_EQ(m_valve->GetFaultIndex(), -1);
    EXPECT_EQ(Member(0)->GetFaultIndex(), -1);
}

TEST_F(FaultTest, DialogListsFaultsOfObjectsThatExist)
{
    CFaultSetDlg dialog(&m_engine, {{1, kNoOwner, 1}, {9, kNoOwner, 0}, {1, 10, 0}});
    // Three records give two lines, because no object has ID 9. A line is the object's caption
    // followed by the fault's text.
    EXPECT_EQ(Lines(dialog.AddedFaultList()), (std::vector<CString>{"FV101漂移", "B泵卡死"}));
    EXPECT_TRUE(Lines(dialog.BrowsedObjectList()).empty());

    // Without an engine no object can be found, so even the record of FV101 gets no line.
    CFaultSetDlg withoutEngine(nullptr, {{1, kNoOwner, 1}});
    EXPECT_EQ(withoutEngine.AddedFaultList().count(), 0);
    withoutEngine.BrowseButton().click();
    EXPECT_EQ(withoutEngine.BrowsedObjectList().count(), 0);
}

TEST_F(FaultTest, DialogSaysFaultsBelongToTheRunNotTheFile)
{
    CFaultSetDlg dialog(&m_engine, {});
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("所设故障只在本次运行中有效，不保存在工程文件中。")) << texts.join('|').toStdString();
}

TEST_F(FaultTest, DialogBrowsesAddsAndRefusesASecondFaultPerObject)
{
    CFaultSetDlg dialog(&m_engine, {{1, kNoOwner, 0}});

    dialog.AddButton().click();
    m_browser.answer = SimuTagChoice{-1, 1}; // FV101, which has a fault
    dialog.BrowseButton().click();
    // An object that already has a fault is refused while browsing, before it reaches the list.
    EXPECT_EQ(dialog.BrowsedObjectList().count(), 0);

    m_browser.answer = SimuTagChoice{10, 1}; // member B of P201
    dialog.BrowseButton().click();
    EXPECT_EQ(Lines(dialog.BrowsedObjectList()), (std::vector<CString>{"B泵"}));
    EXPECT_EQ(Lines(dialog.ObjectFaultList()), (std::vector<CString>{"卡死", "漂移"}));
    // B泵 is listed but not selected, so this click still asks for an object; the next one, with
    // the object selected, asks for a fault.
    dialog.AddButton().click();
    Select(dialog.BrowsedObjectList(), 0);
    dialog.AddButton().click();
    Select(dialog.ObjectFaultList(), 1);
    dialog.AddButton().click();
    // The click before added the fault without a message. The selection still stands, so the same
    // click is now refused.
    dialog.AddButton().click();

    std::vector<CString> texts;
    for (const ScriptedPrompts::Shown& shown : m_prompts.Messages()) {
        texts.push_back(shown.text);
        EXPECT_EQ(shown.caption, "Velmora");
    }
    EXPECT_EQ(texts, (std::vector<CString>{"请选择故障变量！", "同一设备只能添加一种故障！", "请选择故障变量！",
                                           "请选择具体故障！", "同一设备只能添加一种故障！"}));
    EXPECT_EQ(Lines(dialog.AddedFaultList()), (std::vector<CString>{"FV101卡死", "B泵漂移"}));
    ASSERT_EQ(dialog.GetFaults().size(), 2u);
    EXPECT_EQ(dialog.GetFaults()[1].objectId, 1u);
    EXPECT_EQ(dialog.GetFaults()[1].ownerId, 10u);
    EXPECT_EQ(dialog.GetFaults()[1].faultIndex, 1);

    // A cancelled browser keeps the browsed object.
    m_browser.answer.reset();
    dialog.BrowseButton().click();
    EXPECT_EQ(Lines(dialog.BrowsedObjectList()), (std::vector<CString>{"B泵"}));
}

TEST_F(FaultTest, DialogRemovesTheRecordOfTheSelectedLine)
{
    // The first record's object is gone, so its line is missing.
    CFaultSetDlg dialog(&m_engine, {{9, kNoOwner, 0}, {1, kNoOwner, 1}, {2, kNoOwner, 0}});
    dialog.RemoveButton().click();
    ASSERT_EQ(m_prompts.Messages().size(), 1u);
    EXPECT_EQ(m_prompts.Messages()[0].text, "请选择要删除的故障！");

    // Row 1 on screen is record 2, because record 0 has no line. Using the row as the record's
    // index would remove FV101 instead.
    Select(dialog.AddedFaultList(), 1); // "LI102卡死"
    dialog.RemoveButton().click();
    EXPECT_EQ(Lines(dialog.AddedFaultList()), (std::vector<CString>{"FV101漂移"}));
    ASSERT_EQ(dialog.GetFaults().size(), 2u);
    // The record without a line survives the removal of another one.
    EXPECT_EQ(dialog.GetFaults()[0].objectId, 9u);
    EXPECT_EQ(dialog.GetFaults()[1].objectId, 1u);
}
