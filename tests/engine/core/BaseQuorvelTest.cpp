/*
 * Tests how the simulation engine keeps its objects and their properties: IDs, lists, lookups,
 * faults, data items and the pick dialogs. An object sits in the general list and in one for its
 * kind, and both must agree after adding and removing. Taking an object off the lists leaves it
 * alive, while DoModelVerify deletes listed objects whose IDs it is not given. The tests therefore
 * hold bare pointers and must drop them after such a call. The last test compares lookup by ID
 * with a plain search of the list over long random runs.
 */
#include "engine/core/SimuConnDevice.h"
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuPropertyGroup.h"
#include "engine/core/SimuStream.h"
#include "processdata/ControlType.h"
#include "tests/engine/core/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// A listed object made the way the factories make them.
CTestSimuObject* AddIndicator(CBaseQuorvel& engine, std::vector<UINT> bindIndexes)
{
    // Made with new and never deleted here, because the engine deletes its objects itself, as in
    // DoModelVerify.
    auto* object = new CTestSimuObject(engine.GenerateNewObjectID(), std::move(bindIndexes));
    // Create runs before the object is listed; the tests ask for a property by index only on
    // objects that have been through it.
    object->Create();
    engine.AddSimuIndicator(object);
    return object;
}

// Works as AddIndicator does but lists the object as a switch, which matters where measured values
// are taken from indicators only.
CTestSimuObject* AddSwitch(CBaseQuorvel& engine, std::vector<UINT> bindIndexes)
{
    auto* object = new CTestSimuObject(engine.GenerateNewObjectID(), std::move(bindIndexes));
    object->Create();
    engine.AddSimuSwitch(object);
    return object;
}


} // namespace

TEST(BaseQuorvel, ObjectAndPropertyIdsCountApartFromOne)
{
    CBaseQuorvel engine;
    EXPECT_EQ(engine.GenerateNewObjectID(), 1u);
    EXPECT_EQ(engine.GenerateNewObjectID(), 2u);
    // Properties have a counter of their own, so this is 1 although two object IDs are already
    // gone.
    EXPECT_EQ(engine.GetnerateNewPropertyID(), 1u);
    // A refused type id still uses up an object ID.
    EXPECT_EQ(engine.CreateSimuSwitchByTypeID(SIMUOBJECT_VALVE), nullptr);
    EXPECT_EQ(engine.CreateSimuIndicatorByTypeID(static_cast<SIMUOBJECT_TYPE>(12)), nullptr);
    // 1 and 2 were handed out above and the two refused calls used up 3 and 4.
    EXPECT_EQ(engine.GenerateNewObjectID(), 5u);
    // Handing out IDs lists nothing.
    EXPECT_EQ(engine.GetSimuObjectCount(), 0u);
}

TEST(BaseQuorvel, AddingTwiceListsOnceAndRemovingKeepsTheObjectAlive)
{
    PublishedEngine<> engine;
    CTestSimuObject* indicator = AddIndicator(*engine, {1});
    // The second add must be ignored in both the indicator list and the general list.
    engine->AddSimuIndicator(indicator);
    EXPECT_EQ(engine->GetSimuIndicatorCount(), 1u);
    EXPECT_EQ(engine->GetSimuObjectCount(), 1u);
    EXPECT_EQ(engine->GetIndicatorList().front(), indicator);
    EXPECT_TRUE(engine->GetManipulatorList().empty());

    engine->RemoveSimuIndicator(indicator);
    EXPECT_EQ(engine->GetSimuIndicatorCount(), 0u);
    // Reading the ID from the object after its removal relies on it still being alive.
    EXPECT_EQ(engine->GetSimuObjectByID(indicator->GetID()), nullptr);
    // Taken off the lists, not deleted: the diagram may put it back.
    engine->AddSimuIndicator(indicator);
    EXPECT_EQ(engine->GetSimuIndicatorByID(indicator->GetID()), indicator);
    EXPECT_EQ(engine->GetSimuObjectByIndex(0), indicator);
    // An index past the end gives null.
    EXPECT_EQ(engine->GetSimuObjectByIndex(1), nullptr);
}

TEST(BaseQuorvel, DevicesAndStreamsTakenOffByIdAreListedAgainOnce)
{
    PublishedEngine<> engine;
    CSimuConnDevice* device = engine->CreateSimuDeviceByTypeID(SIMUOBJECT_SOURCE);
    engine->AddSimuDevice(device);
    CSimuStream* stream = engine->CreateSimuStreamByTypeID(SIMUOBJECT_STREAM);
    engine->AddSimuStream(stream);

    // The second round removes objects that have already been put back once, so leftovers from the
    // first would show.
    for (int round = 0; round < 2; ++round) {
        // Two calls for each object: RemoveSimuObject works on the general list and RemoveDevice
        // on the device list. Streams go the same way.
        engine->RemoveSimuObject(device->GetID());
        engine->RemoveDevice(device->GetID());
        engine->RemoveSimuObject(stream->GetID());
        engine->RemoveStream(stream->GetID());
        EXPECT_TRUE(engine->GetSimuDeviceList().empty());
        EXPECT_TRUE(engine->GetSimuStreamList().empty());
        for (int add = 0; add < 2; ++add) {
            engine->AddSimuDevice(device);
            engine->AddSimuStream(stream);
        }
        EXPECT_EQ(engine->GetSimuDeviceList(), CBaseQuorvel::DeviceList{device});
        EXPECT_EQ(engine->GetSimuStreamList(), CBaseQuorvel::StreamList{stream});
        // The general list keeps the order of adding, with the device first.
        EXPECT_EQ(engine->GetSimuObjectList(), (CBaseQuorvel::ObjectList{device, stream}));
    }
}

TEST(BaseQuorvel, ModelVerifyDeletesUnshownObjectsAndTheirProperties)
{
    PublishedEngine<> engine;
    CTestSimuObject* kept = AddIndicator(*engine, {1});
    CTestSimuObject* dropped = AddIndicator(*engine, {1, 2});
    CTestSimuObject* droppedSwitch = AddSwitch(*engine, {1});
    // Read now, because the verify call deletes the objects these IDs are taken from.
    const DWORD droppedProperty = dropped->GetPropertyByIndex(1)->GetID();
    const DWORD switchProperty = droppedSwitch->GetPropertyByIndex(0)->GetID();
    // Shows that the property could be found before, so the null afterwards means it was removed.
    ASSERT_NE(engine->GetProcessDataItemByID(droppedProperty), nullptr);

    // The argument names the objects to keep, not those to delete.
    engine->DoModelVerify({kept->GetID()});
    EXPECT_EQ(engine->GetSimuObjectCount(), 1u);
    EXPECT_EQ(engine->GetIndicatorList(), CBaseQuorvel::ObjectList{kept});
    EXPECT_TRUE(engine->GetSwitchList().empty());
    EXPECT_EQ(engine->GetProcessDataItemByID(droppedProperty), nullptr);
    EXPECT_EQ(engine->GetProcessDataItemByID(switchProperty), nullptr);
    // The property of the kept object must survive the removal of its neighbours' properties.
    EXPECT_EQ(engine->GetPropertyByID(kept->GetPropertyByIndex(0)->GetID()), kept->GetPropertyByIndex(0));

    // An empty list keeps nothing; it does not mean that the check is skipped.
    engine->DoModelVerify({});
    EXPECT_EQ(engine->GetSimuObjectCount(), 0u);
    EXPECT_TRUE(engine->GetPropertyMap().empty());
}

TEST(BaseQuorvel, FaultsReachTopLevelObjectsAndChildrenByPosition)
{
    PublishedEngine<> engine;
    CTestSimuObject* valve = AddSwitch(*engine, {});
    CTestSimuObject* group = AddSwitch(*engine, {});
    std::vector<std::unique_ptr<CTestSimuObject>> members;
    for (DWORD position = 0; position < 6; ++position) {
        // The children are numbered 0 to 5 by position and take no IDs from the engine. The vector
        // owns them; the group gets bare pointers.
        members.push_back(std::make_unique<CTestSimuObject>(position, std::vector<UINT>{}));
        group->AddChildObject(members.back().get());
    }
    // Given as the parent, this value marks the first argument as the ID of a top-level object.
    constexpr DWORD kTopLevel = 0xFFFFFFFFu;
    // Child position, parent ID, fault number: the third child of the group gets fault 1.
    engine->SetFaultByIDandIndex(2, group->GetID(), 1);
    engine->SetFaultByIDandIndex(valve->GetID(), kTopLevel, 0);
    EXPECT_EQ(members[2]->GetFaultIndex(), 1);
    EXPECT_EQ(valve->GetFaultIndex(), 0);
    // -1 means no fault. A fault on a child must not mark its parent.
    EXPECT_EQ(group->GetFaultIndex(), -1);

    // No child at that position: nothing is set, not even on the top-level
    // object that happens to carry that number as its ID.
    engine->SetFaultByIDandIndex(valve->GetID(), valve->GetID(), 4);
    // The valve was named as its own parent but has no children, so fault 4 went nowhere and fault
    // 0 from before remains.
    EXPECT_EQ(valve->GetFaultIndex(), 0);

    // Clearing has to reach into the children too, not just the top-level list.
    engine->ClearFaultState();
    EXPECT_EQ(members[2]->GetFaultIndex(), -1);
    EXPECT_EQ(valve->GetFaultIndex(), -1);
}

TEST(BaseQuorvel, DataItemsOfferOperatedValuesEverywhereAndMeasuredOnlyFromIndicators)
{
    PublishedEngine<> engine;
    CTestSimuObject* indicator = AddIndicator(*engine, {1, 2});
    // The indicator's first property is left measured, so the indicator supplies one item to each
    // result.
    indicator->GetPropertyByIndex(1)->SetDataItemType(ITEM_OPERATED);
    CTestSimuObject* valve = AddSwitch(*engine, {1, 2, 3});
    valve->GetPropertyByIndex(0)->SetDataItemType(ITEM_OPERATED);
    // A type that is neither measured nor operated. This property must turn up in neither result,
    // and nor must the valve's second one, which is measured but not on an indicator.
    valve->GetPropertyByIndex(2)->SetDataItemType(7);
    // Children of a composite object are walked after its own properties, and
    // a property with children stands for its children.
    CTestSimuObject member(0, {1});
    member.Create();
    member.GetPropertyByIndex(0)->SetDataItemType(ITEM_OPERATED);
    valve->AddChildObject(&member);
    auto group = std::make_unique<CSimuPropertyGroup>(99, 4, "组");
    // The group takes ownership; the returned pointer is kept for the comparison below.
    CSimuProperty* grouped = group->AddChildProperty(std::make_unique<CSimuProperty>(100, 1, "g"));
    grouped->SetDataItemType(ITEM_OPERATED);
    valve->AddProperty(std::move(group));

    CSimuProperty sentinel(50, 1, "already there");
    // Filled beforehand to show that the call appends and does not clear the vector.
    std::vector<CProcessDataItem*> measured{&sentinel};
    std::vector<CProcessDataItem*> operated;
    engine->GetProcessDataItems(measured, operated);
    EXPECT_EQ(measured, (std::vector<CProcessDataItem*>{&sentinel, indicator->GetPropertyByIndex(0)}));
    // The order follows the walk: the indicator, the valve's own property, the child of its
    // property group and last its child object. The group 99 itself is absent.
    EXPECT_EQ(operated, (std::vector<CProcessDataItem*>{indicator->GetPropertyByIndex(1), valve->GetPropertyByIndex(0),
                                                        grouped, member.GetPropertyByIndex(0)}));
}

TEST(BaseQuorvel, PickDialogsAnswerTheChosenItemOrNull)
{
    PublishedEngine<> engine;
    CTestSimuObject* indicator = AddIndicator(*engine, {1});
    const DWORD propertyId = indicator->GetPropertyByIndex(0)->GetID();
    // With no dialogs to ask, the engine answers null.
    EXPECT_EQ(engine->DoSelectDataSourceItem(), nullptr); // nothing installed

    ScriptedEngineDialogs dialogs;
    // The scripted dialogs cancel until they are given an answer.
    EXPECT_EQ(engine->DoSelectDataSinkItem(), nullptr); // cancelled
    dialogs.dataItemAnswer = propertyId;
    EXPECT_EQ(engine->DoSelectDataSourceItem(), indicator->GetPropertyByIndex(0));
    EXPECT_EQ(dialogs.lastMode, DataItemPickMode::AnyItem);
    // The engine holds one property so far, so one item is on offer.
    EXPECT_EQ(dialogs.offered, 1u);
    engine->DoSelectSourceItemForMaterialInstrument();
    EXPECT_EQ(dialogs.lastMode, DataItemPickMode::InstrumentSource);
    EXPECT_TRUE(dialogs.lastCompositionOnly);
    // No property has this ID, so a choice that cannot be found ends as null, just like a
    // cancelled one.
    dialogs.dataItemAnswer = 12345;
    EXPECT_EQ(engine->DoSelectSourceItemForInstrument(), nullptr);
}

TEST(BaseQuorvel, TagBrowserFindsTopLevelObjectsAndChildren)
{
    PublishedEngine<> engine;
    CTestSimuObject* group = AddSwitch(*engine, {});
    CTestSimuObject member(0, {});
    group->AddChildObject(&member);
    ScriptedEngineDialogs dialogs;

    // An arbitrary start value that shows whether the call wrote to it.
    LONG parent = 77;
    EXPECT_EQ(engine->DoSelectTag(parent), nullptr);
    EXPECT_EQ(parent, 77); // cancelled: untouched

    struct Case {
        SimuTagChoice choice;
        CBaseSimuObject* expected;
    };
    // With parent -1 the second number is an object ID; otherwise it is a child's position under
    // that parent. The group has one child, so position 0 finds it and position 1 finds nothing.
    for (const Case& c : {Case{{-1, static_cast<LONG>(group->GetID())}, group},
                          Case{{static_cast<LONG>(group->GetID()), 0}, &member},
                          Case{{static_cast<LONG>(group->GetID()), 1}, nullptr}, Case{{-1, -1}, nullptr}}) {
        dialogs.tagAnswer = c.choice;
        EXPECT_EQ(engine->DoSelectTag(parent), c.expected);
        // The parent is written back even when the object is not found; only a cancelled dialog
        // leaves it alone.
        EXPECT_EQ(parent, c.choice.parentId);
    }
}

TEST(BaseQuorvel, DestroyingThePublishedEngineUnpublishesIt)
{
    auto engine = std::make_unique<CBaseQuorvel>();
    SetSimuEngine(engine.get());
    // An object with properties gives the destructor something to take down while the engine is
    // still published.
    AddIndicator(*engine, {1, 2});
    engine.reset();
    // The published pointer is a bare one and would otherwise point at the destroyed engine.
    EXPECT_EQ(GetSimuEngine(), nullptr);
}

TEST(BaseQuorvel, ARegisteredPropertyMovesWithItsNewId)
{
    PublishedEngine<> engine;
    CTestSimuObject* indicator = AddIndicator(*engine, {1});
    CSimuProperty* property = indicator->GetPropertyByIndex(0);
    const DWORD oldId = property->GetID();
    property->SetID(99);
    EXPECT_EQ(engine->GetPropertyByID(99), property);
    // The old ID must be given up, or one property would answer to two.
    EXPECT_EQ(engine->GetPropertyByID(oldId), nullptr);
    // Deleting has to unregister the property under its present ID, 99; an entry left behind would
    // point at freed memory.
    engine->DoModelVerify({});
    EXPECT_EQ(engine->GetPropertyByID(99), nullptr);
}

// The object index answers as the list walked from its start would (the
// first listed object of the ID, null for none) through every path that
// lists, takes off, renumbers or reads objects back: random walks of 300
// steps over adding indicators and switches, taking them off and putting
// them back, renumbering (to a fresh ID or to another object's), reading
// an object's record back under another ID, keeping only some IDs, and
// clearing the engine; after each step every ID asked, listed or not.
TEST(BaseQuorvel, TheObjectIndexAnswersAsTheListThroughEveryChange)
{
    // Fixed seeds, so that a failing run can be repeated; the trace names the one that failed.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PublishedEngine<> engine;
        std::mt19937 random(seed);
        // count must be at least 1, because count - 1 would wrap round at zero. The steps below
        // therefore check for an empty list before they draw from it.
        const auto pick = [&](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };
        // Every object made, listed or not (taken off objects stay alive).
        std::vector<CTestSimuObject*> made;
        // Searches by pointer, not by ID, because IDs may be shared here and the lookup by ID is
        // what is being tested.
        const auto listed = [&](CTestSimuObject* object) {
            const auto& list = engine->GetSimuObjectList();
            return std::find(list.begin(), list.end(), object) != list.end();
        };
        for (int step = 0; step < 300; ++step) {
            // This is the engine's own list, not a copy, so it changes with the calls below.
            const auto& list = engine->GetSimuObjectList();
            switch (pick(8)) {
            // Two of the eight draws add an object, so the lists tend to grow.
            case 0:
            case 1:
                made.push_back(pick(2) == 0 ? AddIndicator(*engine, {1}) : AddSwitch(*engine, {1}));
                break;
            case 2:
                if (!list.empty())
                    engine->RemoveSimuObject(list[pick(list.size())]->GetID());
                break;
            case 3:
                if (!made.empty()) {
                    CTestSimuObject* object = made[pick(made.size())];
                    // Put back as an indicator even if it was first made as a switch; the general
                    // list does not depend on the kind.
                    if (!listed(object))
                        engine->AddSimuIndicator(object);
                }
                break;
            case 4:
                // Half of the time the object gets the ID of a randomly drawn listed one, which is
                // how two objects come to share an ID and the first in the list has to win.
                if (!list.empty())
                    list[pick(list.size())]->SetID(pick(2) == 0 ? engine->GenerateNewObjectID()
                                                                 : list[pick(list.size())]->GetID());
                break;
            case 5:
                if (!list.empty()) {
                    // Its own record read back with another ID.
                    CBaseSimuObject* object = list[pick(list.size())];
                    CMemFile file;
                    {
                        // The storing archive writes out its buffer when it is destroyed, so this
                        // block has to end before the file is read.
                        CArchive store(&file, CArchive::store);
                        CTestSimuObject record(engine->GenerateNewObjectID(), {});
                        // Calls the base version directly, so only the base record is written; the
                        // load below reads the same part into the listed object, which thereby
                        // changes its ID.
                        record.CBaseSimuObject::Serialize(store);
                    }
                    file.SeekToBegin();
                    CArchive load(&file, CArchive::load);
                    object->CBaseSimuObject::Serialize(load);
                }
                break;
            case 6:
                // Runs in only a quarter of its draws, so that the lists have time to fill between
                // clear-outs.
                if (!list.empty() && pick(4) == 0) {
                    std::vector<DWORD> kept;
                    for (CBaseSimuObject* object : list) {
                        if (pick(2) == 0)
                            kept.push_back(object->GetID());
                    }
                    // A copy, because the list itself shrinks during the call. It tells deleted
                    // objects from those taken off earlier, which are still alive.
                    const std::vector<CBaseSimuObject*> before(list.begin(), list.end());
                    engine->DoModelVerify(kept);
                    // The objects taken off are deleted: forget them.
                    std::erase_if(made, [&](CTestSimuObject* object) {
                        // Only pointer values are compared, since the object may already be
                        // deleted. The list is asked again because an object that was not chosen
                        // survives if it shares an ID with a chosen one.
                        return std::find(before.begin(), before.end(), object) != before.end() && !listed(object);
                    });
                }
                break;
            case 7:
                // One draw in 20 of one case in eight is one step in 160, or about two clears in a
                // walk of 300.
                if (pick(20) == 0) {
                    engine->ClearUpAllObject();
                    // Also forgets the objects that were off the list, so none of them is put back
                    // after a clear.
                    made.clear();
                }
                break;
            }
            // Uses up a new ID that no object has, so the loop from 0 to this one also asks for
            // IDs that must give null.
            const DWORD highest = engine->GenerateNewObjectID();
            for (DWORD id = 0; id <= highest; ++id) {
                const auto& now = engine->GetSimuObjectList();
                // The slow answer, searched from the start of the list, against which the lookup
                // is measured.
                const auto first =
                    std::find_if(now.begin(), now.end(), [id](CBaseSimuObject* object) { return object->GetID() == id; });
                // Stops the whole test at the first difference, with the ID and step that led to
                // it.
                ASSERT_EQ(engine->GetSimuObjectByID(id), first == now.end() ? nullptr : *first)
                    << "ID " << id << " after step " << step;
            }
        }
    }
}
