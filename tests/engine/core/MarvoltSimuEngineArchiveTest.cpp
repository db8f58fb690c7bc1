/*
 * Saves small engine models to bytes through the engine's own Serialize and loads those bytes into
 * a second engine. The cases check the field order, a byte-for-byte round trip, what writing
 * leaves in place, the IDs issued after loading, an older version and damaged input. The fuller
 * cases start from BuildModel, take a byte vector from Save and hand it, whole or altered, to
 * Load. Constructing a PublishedEngine publishes it, so it matters when a second engine is made
 * and which one is current.
 */
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuIndicator.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/core/SimuSwitch.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "engine/thermo/SimuReaction.h"
#include "platform/afx/ArchiveException.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <cstdint>
#include <map>
#include <utility>

namespace {

std::vector<BYTE> Save(CMarvoltSimuEngine& engine)
{
    return StoreBytes([&](CArchive& ar) { engine.Serialize(ar); });
}

// The same Serialize call reads here because LoadBytes supplies a loading archive. An exception
// raised while reading must pass through to the caller, since the damaged-file test waits for it.
void Load(CMarvoltSimuEngine& engine, const std::vector<BYTE>& bytes)
{
    LoadBytes(bytes, [&](CArchive& ar) { engine.Serialize(ar); });
}

// The highest object and property IDs anywhere in the model.
std::pair<DWORD, DWORD> HighestIDs(CMarvoltSimuEngine& engine)
{
    DWORD objectId = 0;
    // Connection points take IDs from the same counter but are not entries of the object list, so
    // the points of each device are visited as well.
    for (CBaseSimuObject* object : engine.GetSimuObjectList()) {
        objectId = std::max(objectId, object->GetID());
        if (auto* device = dynamic_cast<CSimuConnDevice*>(object)) {
            for (CSimuConnPoint* point : device->GetConnPointList())
                objectId = std::max(objectId, point->GetID());
        }
    }
    // The map is ordered by ID, so its last entry holds the highest one. The model needs at least
    // one property, because an empty map has no last entry to read.
    return {objectId, engine.GetPropertyMap().rbegin()->first};
}

class EngineArchiveTest : public FlowNetworkTest {
protected:
    // source -> pipe -> sink, an indicator on the pipe's flow and a switch;
    // initialised and run for a few ticks.
    void BuildModel()
    {
        // The source stands at 3e5 and the sink at 101325, so the line has a forward flow and the
        // saved record holds a running state.
        source = AddSource(3e5, 45.0);
        sink = AddSink(101325.0);
        pipe = Pipe(Out(source), In(sink));
        indicator = static_cast<CSimuIndicator*>(Engine().CreateSimuIndicatorByTypeID(SIMUOBJECT_INDICATOR));
        indicator->SetSimuGlobalProperty_ID(pipe->GetPropertyByIndex(2)->GetID());
        indicator->SetTag("FI-101");
        lamp = static_cast<CSimuSwitch*>(Engine().CreateSimuSwitchByTypeID(SIMUOBJECT_SWITCH));
        // Writing 1.0 to property 1 switches the lamp on, which gives the round trip a switch
        // state to keep.
        lamp->GetPropertyByIndex(1)->SetData(1.0);
        // A failed ASSERT in a helper leaves only the helper; the calling test would carry on with
        // what has been built so far.
        ASSERT_TRUE(Engine().DoInitialize());
        Step(3);
        indicator->GetData();
        // Stepping the simulation does not advance the tick counter. After three steps and this
        // one call it stands at 1, the value the round trip expects.
        Engine().AddTickBySelf();
    }

    CSimuSource* source = nullptr;
    CSimuSink* sink = nullptr;
    CSimuStream* pipe = nullptr;
    CSimuIndicator* indicator = nullptr;
    CSimuSwitch* lamp = nullptr;
};

TEST_F(EngineArchiveTest, AnEmptyEngineWritesItsFieldsInOrder)
{
    Engine().AddTickBySelf();
    const std::vector<BYTE> expected = StoreBytes([](CArchive& ar) {
        // These are the data-center version 0, the tick count 1 and the engine version 2. The
        // empty engine below is advanced by one tick to match the second number.
        ar << std::int32_t{0} << std::int32_t{1} << std::int32_t{2};
        CSimuMaterialBank().Serialize(ar);
        ar << std::int32_t{0} << DWORD{0} << DWORD{0};
        // The last three of these six zeros are the switch count, the line-part version and the
        // line count.
        for (int field = 0; field < 6; ++field)
            ar << std::int32_t{0};
    });
    PublishedEngine<CMarvoltSimuEngine> empty;
    empty->AddTickBySelf();
    EXPECT_EQ(Save(*empty), expected);
}

TEST_F(EngineArchiveTest, AFreshEngineLoadsTheSameModelAndSavesTheSameBytes)
{
    BuildModel();
    const std::vector<BYTE> saved = Save(Engine());
    const CSimuStreamLine* line = Engine().GetStreamLines().front().get();

    PublishedEngine<CMarvoltSimuEngine> loaded;
    Load(*loaded, saved);
    // Saving the copy again covers stored fields that the checks below do not name.
    EXPECT_EQ(Save(*loaded), saved);

    ASSERT_EQ(loaded->GetSimuObjectCount(), Engine().GetSimuObjectCount());
    // Objects are paired by index, so this also requires loading to keep the order of the list.
    for (std::size_t n = 0; n < Engine().GetSimuObjectCount(); ++n) {
        CBaseSimuObject* original = Engine().GetSimuObjectList()[n];
        CBaseSimuObject* copy = loaded->GetSimuObjectList()[n];
        EXPECT_EQ(copy->GetID(), original->GetID());
        EXPECT_EQ(copy->GetCaption(), original->GetCaption());
        EXPECT_EQ(copy->GetRuntimeClass(), original->GetRuntimeClass());
    }
    ASSERT_EQ(loaded->GetPropertyMap().size(), Engine().GetPropertyMap().size());
    for (const auto& [id, property] : Engine().GetPropertyMap())
        EXPECT_EQ(loaded->GetPropertyByID(id)->GetCaption(), property->GetCaption()) << id;
    EXPECT_EQ(loaded->GetNowTicks(), 1);
    EXPECT_EQ(loaded->GetSimuStatus(), 1);

    // The test does not initialise the loaded engine, so the line, its ends and its flow state
    // must come from loading alone. The ends are compared by ID because each engine has its own
    // points.
    ASSERT_EQ(loaded->GetStreamLines().size(), 1u);
    const CSimuStreamLine* loadedLine = loaded->GetStreamLines().front().get();
    EXPECT_EQ(loadedLine->GetFromConnPoint()->GetID(), Out(source)->GetID());
    EXPECT_EQ(loadedLine->GetToConnPoint()->GetID(), In(sink)->GetID());
    EXPECT_EQ(loadedLine->GetCompensatedRate(), line->GetCompensatedRate());
    EXPECT_EQ(loadedLine->MoleFlow(), line->MoleFlow());
    EXPECT_EQ(loadedLine->GetStreamObjects().size(), 1u);
    auto* loadedIndicator = dynamic_cast<CSimuIndicator*>(loaded->GetIndicatorList().front());
    ASSERT_NE(loadedIndicator, nullptr);
    EXPECT_EQ(loadedIndicator->GetTag(), CString("FI-101"));
    EXPECT_TRUE(dynamic_cast<CSimuSwitch*>(loaded->GetSwitchList().front())->GetSwitchState());

    // The loaded model runs at once, exactly as the original.
    Step();
    // The line above moved only the fixture's engine; the copy needs a tick of its own before the
    // two flows can be compared.
    loaded->DoSimulationOnce(1.0);
    EXPECT_EQ(loadedLine->VolFlow(), line->VolFlow());
    EXPECT_EQ(loadedIndicator->GetData(), indicator->GetData());
}

// Dialogs list the banks' reactions and components while the engine's
// record is written to see what they changed: writing it moves none of
// them. A built-in reaction that was changed is built again.
TEST_F(EngineArchiveTest, WritingTheRecordLeavesTheBanksObjectsWhereTheyWere)
{
    BuildModel();
    const std::vector<BYTE> first = Save(Engine());
    // Maps kind and ID to an object's address, with kind 0 for reactions and 1 for materials, as
    // the two may share IDs. Equal maps mean that nothing was added, removed or moved.
    const auto objectsOfTheBanks = [this] {
        std::map<std::pair<int, UINT>, const void*> objects;
        for (const auto& [id, reaction] : Engine().GetEquationBank()->GetReactions())
            objects[{0, id}] = reaction.get();
        for (const auto& [id, material] : Engine().GetSimuMaterialBank()->GetMaterials())
            objects[{1, id}] = material.get();
        return objects;
    };
    const auto before = objectsOfTheBanks();
    ASSERT_EQ(Engine().GetEquationBank()->GetReactionCount(), 16);

    EXPECT_EQ(Save(Engine()), first);
    EXPECT_EQ(objectsOfTheBanks(), before);

    CSimuReaction& changed = *Engine().GetEquationBank()->GetReactionByID(12);
    changed.SetForwardKinetics(52000.0, 3.5);
    EXPECT_EQ(Save(Engine()), first);
    // The changed reaction was built again during the save, so it is looked up by ID instead of
    // through the earlier reference. Reaction 5 was not changed and must keep its address.
    EXPECT_EQ(Engine().GetEquationBank()->GetReactionByID(12)->GetForwardK0(), 0.0);
    EXPECT_EQ(Engine().GetEquationBank()->GetReactionByID(5), before.at({0, 5}));
}

TEST_F(EngineArchiveTest, IssuedIDsContinueAboveEverythingStoredOrFound)
{
    BuildModel();
    const auto [highestObject, highestProperty] = HighestIDs(Engine());
    struct Case {
        const char* what;
        DWORD storedObject;
        DWORD storedProperty;
        DWORD nextObject;
        DWORD nextProperty;
    };
    // The next ID is one above the larger of the stored and the found value. A stored 1 loses to
    // the highest ID found, while a stored highest + 3 gives highest + 4.
    for (const Case& c : {Case{"stored below", 1, 1, highestObject + 1, highestProperty + 1},
                          Case{"stored above", highestObject + 3, highestProperty + 5, highestObject + 4,
                               highestProperty + 6}}) {
        // The engine loaded in the previous round was published in place of the fixture's, so the
        // fixture's engine is published again before it is changed and saved.
        SetSimuEngine(&Engine());
        Engine().SetLastObjectID(c.storedObject);
        Engine().SetLastPropertyID(c.storedProperty);
        const std::vector<BYTE> saved = Save(Engine());
        PublishedEngine<CMarvoltSimuEngine> loaded;
        Load(*loaded, saved);
        EXPECT_EQ(loaded->GenerateNewObjectID(), c.nextObject) << c.what;
        EXPECT_EQ(loaded->GetnerateNewPropertyID(), c.nextProperty) << c.what;
    }
}

TEST_F(EngineArchiveTest, AVersionOneFileHasNoSwitches)
{
    AddSource(2e5);
    std::vector<BYTE> bytes = Save(Engine());
    // The engine version follows the data-center version and the ticks; the
    // last three ints are the switch count, the line-part version and the
    // line count.
    bytes[8] = 1;
    // Each int takes four bytes, so the switch count lies from 12 to 8 bytes before the end. The
    // two ints after it stay for the line part.
    bytes.erase(bytes.end() - 12, bytes.end() - 8);
    PublishedEngine<CMarvoltSimuEngine> loaded;
    Load(*loaded, bytes);
    EXPECT_EQ(loaded->GetSimuDeviceCount(), 1u);
    EXPECT_TRUE(loaded->GetSwitchList().empty());
}

TEST_F(EngineArchiveTest, DamagedFilesRaiseTheArchiveException)
{
    BuildModel();
    const std::vector<BYTE> saved = Save(Engine());
    // A stride of 7 cuts both between and inside four-byte fields: 0, 7, 14 and 21 leave
    // remainders 0, 3, 2 and 1. Each cut loses at least one byte and gets a new engine.
    for (std::size_t cut = 0; cut < saved.size(); cut += 7) {
        PublishedEngine<CMarvoltSimuEngine> loaded;
        const std::vector<BYTE> truncated(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(Load(*loaded, truncated), CArchiveException) << "cut at " << cut;
    }
    std::vector<BYTE> newer = saved;
    // Byte 8 is the low byte of the engine version. Version 3 is one above the version that is
    // written, so loading must refuse it.
    newer[8] = 3;
    PublishedEngine<CMarvoltSimuEngine> loaded;
    EXPECT_THROW(Load(*loaded, newer), CArchiveException);
}

} // namespace
