/*
 * Stores small test objects into byte vectors, loads them into objects that may define other bind
 * indexes, and compares IDs, captions, units, limits and registration with what was stored.
 * StoredObject runs under an engine of its own, which is gone when it returns, so an ID checked
 * after a load comes either from the archive or from the counter of the engine published for
 * loading. A published engine is needed before properties are created, since CTestSimuObject draws
 * their IDs from it. The remaining cases check fault indexes, registration and damaged archives.
 */
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuPropertyDouble.h"
#include "engine/core/SimuPropertyDoubleSet.h"
#include "processdata/ControlType.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {

// Stores an object of a class that defines the given bind indexes, with
// descriptions a loader can recognise: caption "s<bind>", unit "u<bind>",
// limits bind*10 and bind, operated, writer code bind.
std::vector<BYTE> StoredObject(DWORD id, const std::vector<UINT>& bindIndexes, DWORD firstPropertyId)
{
    PublishedEngine<> engine;
    // New IDs continue from the last one, so 100 sets the counter to 99 and three properties get
    // 100, 101 and 102. firstPropertyId must be at least 1, as 0 would wrap around.
    engine->SetLastPropertyID(firstPropertyId - 1);
    // Declared after the engine, so it is destroyed first, while the engine its properties are
    // registered with is still published.
    CTestSimuObject object(id, bindIndexes);
    object.Create();
    object.SetCaption("stored");
    object.SetEnable(false);
    for (CSimuProperty* property : object.GetPropertySet()) {
        const UINT bind = property->GetBindDataID();
        CString text;
        text.Format("s%u", bind);
        property->SetName(text);
        text.Format("u%u", bind);
        property->SetUnitString(text);
        property->SetDataUpLimit(bind * 10.0);
        property->SetDataLowLimit(bind);
        property->SetDataItemType(ITEM_OPERATED);
        property->SetControlType(static_cast<int>(bind));
    }
    return StoreBytes([&](CArchive& ar) { object.Serialize(ar); });
}

} // namespace

TEST(BaseSimuObject, ArchiveKeepsIdCaptionAndEnabledFlag)
{
    // The bytes must be made before the engine below is published: the helper's engine sets the
    // global pointer to null when it ends, which would unpublish one created earlier.
    const auto bytes = StoredObject(42, {}, 1);
    PublishedEngine<> engine;
    CTestSimuObject loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetID(), 42u);
    EXPECT_EQ(loaded.GetCaption(), "stored");
    EXPECT_FALSE(loaded.Enabled());
}

TEST(BaseSimuObject, StoredPropertiesBindByIndexOntoAClassThatGainedProperties)
{
    const auto bytes = StoredObject(1, {1, 2, 4}, 100);
    PublishedEngine<> engine;
    // The five defaults draw 501 to 505 from this counter, well clear of the stored 100 to 102, so
    // the origin of an ID can be read from its value.
    engine->SetLastPropertyID(500);
    CTestSimuObject loaded;
    loaded.DefineProperties({1, 2, 3, 4, 5});
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });

    ASSERT_EQ(loaded.GetPropertyCount(), 5u);
    // Binds 1, 2 and 4 take over the stored 100, 101 and 102. Binds 3 and 5 have no stored record
    // and keep the 503 and 505 they were created with.
    const std::vector<DWORD> expectedIds{100, 101, 503, 102, 505};
    for (std::size_t n = 0; n < 5; ++n) {
        CSimuProperty* property = loaded.GetPropertyByIndex(n);
        EXPECT_EQ(property->GetID(), expectedIds[n]) << n;
        // The engine must find the property under its final ID, so registration has to follow the
        // change from the default ID to the stored one.
        EXPECT_EQ(engine->GetPropertyByID(expectedIds[n]), property) << n;
    }
    CSimuProperty* fourth = loaded.GetPropertyByIndex(3);
    EXPECT_EQ(fourth->GetName(), "s4");
    EXPECT_EQ(fourth->GetUnitString(), "u4");
    EXPECT_EQ(fourth->GetDataUpLimit(), 40.0);
    EXPECT_EQ(fourth->GetDataLowLimit(), 4.0);
    EXPECT_EQ(fourth->GetDataItemType(), ITEM_OPERATED);
    EXPECT_EQ(fourth->GetControlType(), 4);
    // Bind 3 is absent from the archive, so its caption and item type are still those given at
    // creation.
    CSimuProperty* gained = loaded.GetPropertyByIndex(2);
    EXPECT_EQ(gained->GetName(), "p3");
    EXPECT_EQ(gained->GetDataItemType(), ITEM_MEASURED);
    // The value stays bound to the loaded object's own member.
    fourth->SetData(8.0);
    EXPECT_EQ(loaded.Value(3), 8.0);
}

// With a stored count of zero the two default properties exist in the object but not in the
// engine's map. This differs from a partial match, where the properties without a record are
// registered too.
TEST(BaseSimuObject, NoStoredPropertiesLeavesTheDefaultsUnregistered)
{
    const auto bytes = StoredObject(1, {}, 1);
    PublishedEngine<> engine;
    CTestSimuObject loaded;
    loaded.DefineProperties({1, 2});
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetPropertyCount(), 2u);
    EXPECT_TRUE(engine->GetPropertyMap().empty());
}

TEST(BaseSimuObject, RecordsTheClassNoLongerDefinesAreReadAndDropped)
{
    // More stored properties than defined, and a bind index the class lost:
    // the archive must stay in step for what follows the object.
    std::vector<BYTE> bytes = StoredObject(1, {1, 2, 3, 7}, 10);
    // The number behind the object acts as a marker: if loading skipped a dropped record or read
    // too few of its bytes, 12345 would not come back.
    const auto tail = StoreBytes([](CArchive& ar) { ar << std::int32_t{12345}; });
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    PublishedEngine<> engine;
    CTestSimuObject loaded;
    loaded.DefineProperties({1, 3});
    std::int32_t after = 0;
    LoadBytes(bytes, [&](CArchive& ar) {
        loaded.Serialize(ar);
        ar >> after;
    });
    EXPECT_EQ(after, 12345);
    // The stored IDs are 10, 11, 12 and 13 for binds 1, 2, 3 and 7. Binds 1 and 3 therefore
    // receive 10 and 12, while 11 and 13 must not reach the engine's map.
    EXPECT_EQ(loaded.GetPropertyByIndex(0)->GetID(), 10u);
    EXPECT_EQ(loaded.GetPropertyByIndex(1)->GetID(), 12u);
    EXPECT_EQ(engine->GetPropertyMap().size(), 2u);
}

TEST(BaseSimuObject, TemperaturesStoredWithThePressureUnitLoadInCelsius)
{
    struct Case {
        const char* caption;
        const char* storedUnit;
        const char* loadedUnit;
    };
    // The unit changes only when a temperature caption meets "Pa". A temperature in "K" and a
    // pressure in "Pa" must come through as stored, so neither caption nor unit alone may trigger
    // the correction.
    for (const Case& c : {Case{"初始温度", "Pa", "℃"}, Case{"设计温度", "Pa", "℃"}, Case{"初始温度", "K", "K"},
                          Case{"初始压力", "Pa", "Pa"}}) {
        std::vector<BYTE> bytes;
        {
            // The inner scope ends this engine before the loading engine is published. Otherwise
            // its destructor would clear the pointer to the second one.
            PublishedEngine<> engine;
            CTestSimuObject stored(1, {1});
            stored.Create();
            stored.GetPropertyByIndex(0)->SetName(c.caption);
            stored.GetPropertyByIndex(0)->SetUnitString(c.storedUnit);
            bytes = StoreBytes([&](CArchive& ar) { stored.Serialize(ar); });
        }
        PublishedEngine<> engine;
        CTestSimuObject loaded;
        loaded.DefineProperties({1});
        LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(loaded.GetPropertyByIndex(0)->GetUnitString(), c.loadedUnit) << c.caption << " " << c.storedUnit;
    }
}

TEST(BaseSimuObject, TruncatedPropertyListRaisesTheArchiveException)
{
    std::vector<BYTE> bytes = StoredObject(1, {1, 2}, 1);
    // Properties are the last thing the object writes, so cutting ten bytes off the end damages
    // the property list and leaves the base part whole.
    bytes.resize(bytes.size() - 10);
    PublishedEngine<> engine;
    CTestSimuObject loaded;
    loaded.DefineProperties({1, 2});
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
}

TEST(BaseSimuObject, ClearingAFaultClearsTheChildrenToo)
{
    CTestSimuObject group(1, {});
    CTestSimuObject first(0, {});
    CTestSimuObject second(1, {});
    group.AddChildObject(&first);
    group.AddChildObject(&second);
    first.SetFaultIndex(3);
    // Setting a fault of 0 or more is expected to stay with the group: the child keeps its 3 when
    // the group gets 2. Only the reset to -1 is checked to pass down.
    group.SetFaultIndex(2);
    EXPECT_EQ(group.GetFaultIndex(), 2);
    EXPECT_EQ(first.GetFaultIndex(), 3);
    group.SetFaultIndex(-1);
    EXPECT_EQ(group.GetFaultIndex(), -1);
    EXPECT_EQ(first.GetFaultIndex(), -1);
}

TEST(BaseSimuObject, CreateRegistersEveryPropertyAndDeletionUnregistersThem)
{
    PublishedEngine<> engine;
    // Held by pointer so the object can be deleted while the engine is still alive and its map can
    // be inspected afterwards.
    auto object = std::make_unique<CTestSimuObject>(1, std::vector<UINT>{1, 2});
    object->Create();
    EXPECT_EQ(engine->GetPropertyByID(1), object->GetPropertyByIndex(0));
    EXPECT_EQ(engine->GetPropertyByID(2), object->GetPropertyByIndex(1));
    EXPECT_EQ(object->GetBindDataProperty(2), object->GetPropertyByIndex(1));
    EXPECT_EQ(object->GetBindDataProperty(9), nullptr);
    object.reset();
    EXPECT_TRUE(engine->GetPropertyMap().empty());
}

TEST(BaseSimuObject, AStoredPropertyNamedTwiceIsDamageNotADoubleDelete)
{
    PublishedEngine<> engine;
    CSimuPropertyDouble property(1, 1, "p1", nullptr);
    // Written by hand because Serialize would not list a property twice. The count says two, but
    // the archive stores the second mention of the same pointer as a reference to the first, so
    // loading yields one object twice. Taking ownership both times would delete it twice, hence
    // the expected exception.
    const auto bytes = StoreBytes([&](CArchive& ar) {
        ar << std::int32_t{0} << DWORD{5} << CString("x") << BYTE{1} << std::int32_t{2};
        ar << static_cast<const CObject*>(&property) << static_cast<const CObject*>(&property);
    });
    CTestSimuObject loaded;
    loaded.DefineProperties({1});
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
}
