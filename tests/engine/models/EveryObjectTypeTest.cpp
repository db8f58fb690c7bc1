// Every type of object the engine's factories make: what its properties
// show when new equals what they show saved and reopened, and its data
// items are found exactly while the object is in the model (taken off the
// engine's lists, as a deleted shape takes it, its users find nothing; put
// back, as undo puts it, they find it again).

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStream.h"
#include "tests/engine/core/FlowTestSupport.h"

#include <map>
#include <string>

namespace {

struct FactoryType {
    int type;
    SimuObjectKind kind;
};

// Every type id the factories make, except connection points (a device
// owns them).
std::vector<FactoryType> EveryListedType()
{
    std::vector<FactoryType> types;
    for (int type = 0; type < 128; ++type) {
        const SimuObjectTypeEntry* entry = CSimuObjectFactory::Find(type);
        if (entry != nullptr && entry->kind != SimuObjectKind::ConnPoint)
            types.push_back({type, entry->kind});
    }
    return types;
}

std::string TypeName(const testing::TestParamInfo<FactoryType>& info) { return "type" + std::to_string(info.param.type); }

class EveryObjectTypeTest : public testing::TestWithParam<FactoryType> {
protected:
    // A new object of the type, in the engine's lists as its shape puts it.
    CBaseSimuObject* MakeListed()
    {
        CMarvoltSimuEngine& engine = *m_engine;
        switch (GetParam().kind) {
        case SimuObjectKind::Device: {
            CSimuConnDevice* device = engine.CreateSimuDeviceByTypeID(static_cast<SIMUOBJECT_TYPE>(GetParam().type));
            engine.AddSimuDevice(device);
            return device;
        }
        case SimuObjectKind::Stream:
            return engine.CreateSimuStreamByTypeID(static_cast<SIMUOBJECT_TYPE>(GetParam().type));
        case SimuObjectKind::Indicator:
            return engine.CreateSimuIndicatorByTypeID(static_cast<SIMUOBJECT_TYPE>(GetParam().type));
        case SimuObjectKind::Switch:
            return engine.CreateSimuSwitchByTypeID(static_cast<SIMUOBJECT_TYPE>(GetParam().type));
        case SimuObjectKind::ConnPoint:
            break;
        }
        return nullptr;
    }
    // Off the engine's lists, as the process diagram takes a deleted shape's
    // object off (it stays for undo).
    void TakeOff(CBaseSimuObject& object)
    {
        CMarvoltSimuEngine& engine = *m_engine;
        switch (GetParam().kind) {
        case SimuObjectKind::Device:
            engine.RemoveSimuObject(object.GetID());
            engine.RemoveDevice(object.GetID());
            break;
        case SimuObjectKind::Stream:
            engine.RemoveSimuObject(object.GetID());
            engine.RemoveStream(object.GetID());
            break;
        case SimuObjectKind::Indicator:
            engine.RemoveSimuIndicator(&object);
            break;
        case SimuObjectKind::Switch:
            engine.RemoveSimuSwitch(&object);
            break;
        case SimuObjectKind::ConnPoint:
            break;
        }
    }
    void PutBack(CBaseSimuObject& object)
    {
        CMarvoltSimuEngine& engine = *m_engine;
        switch (GetParam().kind) {
        case SimuObjectKind::Device:
            engine.AddSimuDevice(static_cast<CSimuConnDevice*>(&object));
            break;
        case SimuObjectKind::Stream:
            engine.AddSimuStream(static_cast<CSimuStream*>(&object));
            break;
        case SimuObjectKind::Indicator:
            engine.AddSimuIndicator(&object);
            break;
        case SimuObjectKind::Switch:
            engine.AddSimuSwitch(&object);
            break;
        case SimuObjectKind::ConnPoint:
            break;
        }
    }
    // The IDs of every property the engine maps, with the value it shows.
    static std::map<DWORD, double> ShownValues(CMarvoltSimuEngine& engine)
    {
        std::map<DWORD, double> values;
        for (const auto& [id, property] : engine.GetPropertyMap())
            values.emplace(id, property->GetData());
        return values;
    }

    PublishedEngine<CMarvoltSimuEngine> m_engine;
};

TEST_P(EveryObjectTypeTest, ANewObjectShowsWhatItShowsSavedAndReopened)
{
    CBaseSimuObject* object = MakeListed();
    ASSERT_NE(object, nullptr);
    const std::map<DWORD, double> shown = ShownValues(*m_engine);
    const std::vector<BYTE> saved = StoreBytes([&](CArchive& ar) { m_engine->Serialize(ar); });

    PublishedEngine<CMarvoltSimuEngine> reopened;
    LoadBytes(saved, [&](CArchive& ar) { reopened->Serialize(ar); });
    const std::map<DWORD, double> reopenedShown = ShownValues(*reopened);
    for (const auto& [id, value] : shown) {
        const auto found = reopenedShown.find(id);
        ASSERT_NE(found, reopenedShown.end()) << id;
        EXPECT_EQ(found->second, value) << reopened->GetPropertyByID(id)->GetCaption().GetString();
    }
}

TEST_P(EveryObjectTypeTest, ItsItemsAreFoundOnlyWhileItIsInTheModel)
{
    const std::map<DWORD, double> before = ShownValues(*m_engine);
    CBaseSimuObject* object = MakeListed();
    ASSERT_NE(object, nullptr);
    std::vector<DWORD> made;
    for (const auto& [id, property] : m_engine->GetPropertyMap())
        if (!before.contains(id))
            made.push_back(id);
    ASSERT_FALSE(made.empty());

    TakeOff(*object);
    for (const DWORD id : made) {
        CProcessDataItem* item = m_engine->GetProcessDataItemByID(id);
        EXPECT_EQ(item, nullptr) << (item ? item->GetCaption().GetString() : "") << " of an object off the model";
    }
    PutBack(*object);
    for (const DWORD id : made)
        EXPECT_NE(m_engine->GetProcessDataItemByID(id), nullptr) << id << " after undo";
    EXPECT_EQ(m_engine->GetPropertyMap().size(), before.size() + made.size());
}

INSTANTIATE_TEST_SUITE_P(Factory, EveryObjectTypeTest, testing::ValuesIn(EveryListedType()), TypeName);

} // namespace
