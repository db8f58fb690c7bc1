/*
 * Checks the property classes that expose a model variable for display and editing. A property is
 * bound to a variable by pointer: SetData writes it as a number, SetValue parses text into it, and
 * GetData and GetValue read it back in those two forms. The tests cover the conversion rules of
 * each kind, which writers are accepted, captions, unbound properties and archive records. Groups
 * own child properties, and a double set also binds each child by caption to an entry in its
 * owner's table of named values. That last test needs a live engine, since the children are looked
 * up there by ID.
 */
#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuPropertyBool.h"
#include "engine/core/SimuPropertyComboBox.h"
#include "engine/core/SimuPropertyDouble.h"
#include "engine/core/SimuPropertyDoubleSet.h"
#include "engine/core/SimuPropertyEnum.h"
#include "engine/core/SimuPropertyGroup.h"
#include "engine/core/SimuPropertyNumber.h"
#include "engine/core/SimuPropertyPercent.h"
#include "engine/core/SimuPropertyString.h"
#include "processdata/ControlType.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <limits>

TEST(SimuProperty, PercentReadsAndWritesTheFractionInPercent)
{
    double fraction = 0.25;
    CSimuPropertyPercent percent(1, 1, "开度", &fraction);
    EXPECT_EQ(percent.GetData(), 25.0);
    EXPECT_EQ(percent.GetValue(), "25.00");
    EXPECT_EQ(percent.GetUnitString(), "%");
    EXPECT_EQ(percent.GetDataValueType(), VALUE_NUMBER);

    struct Write {
        double percent;
        double stored;
    };
    // Writes are limited to 0 to 100 percent before being stored as a fraction: 150 ends as 1.0,
    // -3 as 0.0 and 40 as 0.4.
    for (const Write& write : {Write{150.0, 1.0}, Write{-3.0, 0.0}, Write{40.0, 0.4}}) {
        percent.SetData(write.percent);
        EXPECT_DOUBLE_EQ(fraction, write.stored) << write.percent;
    }
    percent.SetValue("12.5");
    EXPECT_DOUBLE_EQ(fraction, 0.125);
    // The text is taken at single precision.
    percent.SetValue("33.3");
    EXPECT_EQ(fraction, static_cast<double>(33.3f) / 100.0);
    // This number is far beyond what single precision can hold, and it still ends at the upper
    // bound.
    percent.SetValue("1e300");
    EXPECT_EQ(fraction, 1.0);
}

TEST(SimuProperty, BoolNumberEnumAndTextFollowTheirBoundMember)
{
    bool on = false;
    CSimuPropertyBool boolProperty(1, 1, "开关", &on);
    // The switch point is exclusive: exactly 0.5 counts as off, and anything above it, such as
    // 0.51, as on.
    boolProperty.SetData(0.5);
    EXPECT_FALSE(on);
    boolProperty.SetData(0.51);
    EXPECT_TRUE(on);
    EXPECT_EQ(boolProperty.GetValue(), "开");
    EXPECT_EQ(boolProperty.GetData(), 1.0);
    boolProperty.SetValue("关");
    EXPECT_EQ(boolProperty.GetValue(), "关");
    boolProperty.SetValue("开");
    EXPECT_TRUE(boolProperty.GetBoolData());
    // The text is compared with the displayed word, not read as a number, so "1" switches the
    // property off although it was on.
    boolProperty.SetValue("1");
    EXPECT_FALSE(on);
    EXPECT_EQ(boolProperty.GetDataValueType(), VALUE_BOOLEAN);

    int count = 0;
    CSimuPropertyNumber number(2, 2, "级数", &count);
    struct Truncation {
        double written;
        int stored;
    };
    // Fractions are cut toward zero, for negative numbers too. Converting 1e12 or NaN straight to
    // int is undefined in C++, so the property has to handle them first: too large a number
    // becomes the largest int and NaN becomes 0. The count holds that largest int before the NaN
    // case, so its 0 proves a real write.
    for (const Truncation& t : {Truncation{2.9, 2}, Truncation{-2.9, -2}, Truncation{1e12, std::numeric_limits<int>::max()},
                                Truncation{std::numeric_limits<double>::quiet_NaN(), 0}}) {
        number.SetData(t.written);
        EXPECT_EQ(count, t.stored) << t.written;
    }
    number.SetValue("17");
    EXPECT_EQ(number.GetValue(), "17");
    EXPECT_EQ(number.GetDataValueType(), VALUE_OTHER);

    double choice = 0.0;
    CSimuPropertyEnum choiceProperty(3, 3, "模式", &choice);
    // The choice is kept in a double but takes whole values: 2.7 is cut to 2.0 and then shown with
    // six decimals.
    choiceProperty.SetValue("2.7");
    EXPECT_EQ(choice, 2.0);
    EXPECT_EQ(choiceProperty.GetValue(), "2.000000");

    CString tag = "V101";
    CSimuPropertyString text(4, 4, "位号", &tag);
    // Text that does not begin with a number reads as 0; the text itself is untouched.
    EXPECT_EQ(text.GetData(), 0.0);
    text.SetData(3.5);
    EXPECT_EQ(tag, "3.500000");
    EXPECT_EQ(text.GetData(), 3.5);
    text.SetValue("abc");
    EXPECT_EQ(text.GetValue(), "abc");
    EXPECT_EQ(text.GetDataValueType(), VALUE_TEXT);

    CString form = "立式";
    CSimuPropertyComboBox combo(5, 5, "形式", &form, {"立式", "卧式"});
    // The option list does not restrict what can be stored: a text outside it is accepted as it
    // is, and the list stays unchanged.
    combo.SetValue("任意");
    EXPECT_EQ(form, "任意");
    EXPECT_EQ(combo.GetOptionList(), (std::vector<CString>{"立式", "卧式"}));
    EXPECT_EQ(combo.GetDataValueType(), VALUE_OTHER);
}

TEST(SimuProperty, OnlyTheConfiguredWriterStoresAndLimitsNeverClamp)
{
    double value = 0.0;
    CSimuPropertyDouble property(1, 1, "压力", &value);
    property.SetControlType(CONTROL_DCS);
    // SetDataByType names the writer, and a writer other than the configured control type is
    // ignored without an error.
    property.SetDataByType(5.0, CONTROL_INTERNAL);
    EXPECT_EQ(value, 0.0);
    property.SetDataByType(5.0, CONTROL_DCS);
    EXPECT_EQ(value, 5.0);
    property.SetDataUpLimit(1.0);
    // SetData names no writer and is not filtered by the control type. The upper limit of 1 is
    // descriptive, so 250 is stored in full.
    property.SetData(250.0);
    EXPECT_EQ(property.GetData(), 250.0);
    EXPECT_EQ(property.GetValue(), "250.00");
    // Unreadable text is not rejected: it overwrites the 250 with 0.
    property.SetValue("not a number");
    EXPECT_EQ(value, 0.0);
}

TEST(SimuProperty, CaptionNamesTheOwnerAndIgnoresDataItemRenames)
{
    CTestSimuObject pump(1, {});
    pump.SetCaption("泵");
    double head = 0.0;
    // The object takes ownership, and the returned pointer is valid for as long as the object
    // keeps the property.
    auto* property = pump.AddProperty(std::make_unique<CSimuPropertyDouble>(1, 2, "扬程", &head));
    EXPECT_EQ(property->GetCaption(), "泵-扬程");
    // The owner's caption and the property's own name are joined with a dash when the caption is
    // asked for. SetCaption does not alter that name.
    property->SetCaption("别的");
    property->SetUnityString("m");
    EXPECT_EQ(property->GetName(), "扬程");
    EXPECT_EQ(property->GetUnitString(), "");

    // With no owner there is no prefix and no dash.
    CSimuPropertyDouble orphan(2, 1, "扬程", &head);
    EXPECT_EQ(orphan.GetCaption(), "扬程");
}

TEST(SimuProperty, UnboundPropertiesReadEmptyAndIgnoreWrites)
{
    CSimuPropertyDouble number;
    CSimuPropertyBool flag;
    CSimuPropertyString text;
    // These properties have no variable behind them, so the writes have nowhere to go and must be
    // dropped without touching memory.
    number.SetData(3.0);
    flag.SetData(1.0);
    text.SetValue("x");
    EXPECT_EQ(number.GetData(), 0.0);
    EXPECT_EQ(flag.GetData(), 0.0);
    EXPECT_EQ(text.GetValue(), "");
}

TEST(SimuProperty, ArchiveKeepsTheDescriptionAndMakesTheIgnitionSwitchOperated)
{
    double value = 4.0;
    CSimuPropertyPercent stored(77, 3, "点火开关", &value);
    stored.SetUnitString("K");
    stored.SetReadOnly(true);
    stored.SetDataUpLimit(90.0);
    stored.SetDataLowLimit(-5.0);
    stored.SetControlType(CONTROL_ETHERNET);
    const auto bytes = StoreBytes([&](CArchive& ar) { stored.Serialize(ar); });
    // Version, ID, bind index, caption (CP936) and unit, read-only, limits,
    // control and item type, then one trailer for the double level and one
    // for the percent.
    EXPECT_EQ(bytes.size(), 4u + 4 + 4 + (1 + 8) + (1 + 1) + 1 + 8 + 8 + 4 + 4 + 4 + 4);

    // Starts unbound and empty, so each value checked below must have come out of the record.
    CSimuPropertyPercent loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetID(), 77u);
    EXPECT_EQ(loaded.GetBindDataID(), 3u);
    EXPECT_EQ(loaded.GetName(), "点火开关");
    EXPECT_EQ(loaded.GetUnitString(), "K");
    EXPECT_TRUE(loaded.isReadOnly());
    EXPECT_EQ(loaded.GetDataUpLimit(), 90.0);
    EXPECT_EQ(loaded.GetDataLowLimit(), -5.0);
    EXPECT_EQ(loaded.GetControlType(), CONTROL_ETHERNET);
    // The item type was never set on the stored property; the caption, which means ignition
    // switch, is what makes it an operated item.
    EXPECT_EQ(loaded.GetDataItemType(), ITEM_OPERATED);
}

TEST(SimuProperty, GroupRecordCarriesItsChildren)
{
    CSimuPropertyGroup group(1, 1, "组");
    group.AddChildProperty(std::make_unique<CSimuPropertyDouble>(2, 1, "a", nullptr));
    group.AddChildProperty(std::make_unique<CSimuPropertyBool>(3, 2, "b", nullptr));
    // Writing through an object pointer records the class as well, which lets the load create the
    // right object by itself. Calling Serialize directly, as the previous test does, needs an
    // existing object to load into.
    const auto bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(&group); });
    CSimuPropertyGroup* loaded = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; });
    // The load allocated the group, so the test has to take ownership of it.
    std::unique_ptr<CSimuPropertyGroup> owned(loaded);
    ASSERT_TRUE(owned->hasChildProperty());
    const auto children = owned->GetChildPropertySet();
    ASSERT_EQ(children.size(), 2u);
    // Children come back in their old order, each as its own class and with its own ID.
    EXPECT_TRUE(children[1]->IsKindOf(RUNTIME_CLASS(CSimuPropertyBool)));
    EXPECT_EQ(children[1]->GetID(), 3u);
}

TEST(SimuProperty, DoubleSetBindsChildrenByCaptionToTheOwnersValues)
{
    // Declared first so that the engine outlives the sets and child properties that use it.
    PublishedEngine<> engine;
    double a = 1.0;
    double b = 2.0;
    SimuNamedDoubles ownerValues{{"A", &a}, {"B", &b}};
    CSimuPropertyDoubleSet set(engine->GetnerateNewPropertyID(), 1, "系数", &ownerValues);
    EXPECT_EQ(set.GetOwnerValues(), &ownerValues);
    auto child = std::make_unique<CSimuPropertyDouble>(engine->GetnerateNewPropertyID(), 1, "A", nullptr);
    CSimuPropertyDouble* added = set.AddDoubleProperty(std::move(child));
    ASSERT_NE(added, nullptr);
    // The unbound child read 0, which the owner's entry takes over.
    EXPECT_EQ(a, 0.0);
    added->SetData(7.0);
    EXPECT_EQ(a, 7.0);
    // The owner has no value called "C", so the child is refused and null is returned.
    EXPECT_EQ(set.AddDoubleProperty(std::make_unique<CSimuPropertyDouble>(9, 2, "C", nullptr)), nullptr);
    set.AddDoubleProperty(std::make_unique<CSimuPropertyDouble>(engine->GetnerateNewPropertyID(), 2, "B", nullptr));

    // Saved, then loaded into an owner that has lost "B": the model's own
    // value of "A" stays, "B" is dropped.
    const auto bytes = StoreBytes([&](CArchive& ar) { set.SaveExtraData(ar); });
    double reloadedA = 5.0;
    SimuNamedDoubles reloadedValues{{"A", &reloadedA}};
    CSimuPropertyDoubleSet reloaded(set.GetID(), 1, "系数", &reloadedValues);
    LoadBytes(bytes, [&](CArchive& ar) { reloaded.LoadExtraData(ar); });
    const auto children = reloaded.GetChildPropertySet();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(reloadedA, 5.0);
    // Loading also registers the restored child, so a lookup by ID leads to the new object.
    EXPECT_EQ(engine->GetPropertyByID(children[0]->GetID()), children[0]);

    reloaded.ClearChildProperties();
    EXPECT_FALSE(reloaded.hasChildProperty());
    // Clearing removes the registration too. The child in the first set still exists, which is why
    // its ID can be asked for, but the engine no longer finds anything under it.
    EXPECT_EQ(engine->GetPropertyByID(added->GetID()), nullptr);
}
