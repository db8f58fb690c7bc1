// Every flow element as the engine's factory makes it: class, caption,
// connection points, and the properties with their bind indexes.

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "tests/engine/flow/FlowElementTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Where a connection point sits on the element and which way it carries: +1 takes in, -1 gives
// out. There is no y, because the test requires 0 for every point.
struct Port {
    double x, z;
    int direction;
};

// What is compared for one property. The bind index is the number PropertyOf searches by, unique
// within its row of the table but not bound to follow creation order.
struct PropertySpec {
    UINT bindIndex;
    const char* caption;
    const char* unit;
    int itemType;
};

// One row of expectations. Ports and properties are matched by position, ports by connection point
// index, while faults is just the length of the element's fault list.
struct ElementSpec {
    SIMUOBJECT_TYPE type;
    const char* className;
    const char* caption;
    std::vector<Port> ports;
    std::vector<PropertySpec> properties; // after the tag, in creation order
    std::size_t faults;
};

const std::vector<ElementSpec>& Elements()
{
    // Row order inside an element is part of the expectation. The valve creates its opening (4)
    // after 5 and 6, and the single compressor its switch (7) after 10, so sorting by bind index
    // would fail the test. The vacuum pumps likewise have their outlet at index 0, before the
    // inlet.
    static const std::vector<ElementSpec> elements = {
        {SIMUOBJECT_VALVE, "CSimuValve", "阀", {{0, 0.2, 1}, {1, 0.2, -1}},
         {{2, "流通能力Kv", "M3/(h*Bar)", 1}, {5, "阀门特性", "", 1}, {6, "作用形式", "", 1}, {4, "阀门开度", "%", 2}},
         0},
        {SIMUOBJECT_VALVE_SHUTOFF, "CSimuValve_ShutOff", "截止阀", {{0, 0.2, 1}, {1, 0.2, -1}},
         {{2, "流通能力Kv", "M3/(h*Bar)", 1}, {3, "阀门开关", "", 2}}, 2},
        {SIMUOBJECT_TRIPLET, "CSimuTriplet", "三通", {{0, 0.5, 1}, {0.5, 1.0, -1}, {1.0, 0.5, -1}},
         {{2, "压力", "Pa", 1}}, 0},
        {SIMUOBJECT_VENTURI_SCRUBBER, "CSimuVenturiScrubber", "文丘里洗涤器",
         {{-0.01, 0.86, 1}, {0.8, 0.92, 1}, {0.8, 0, -1}}, {{2, "压力", "Pa", 1}}, 0},
        {SIMUOBJECT_PUMP, "CSimuPump", "泵", {{0, 0.3, 1}, {1, 0.8, -1}},
         {{2, "扬程", "m", 1}, {3, "开关", "", 2}, {4, "压力", "Pa", 1}}, 2},
        {SIMUOBJECT_PUMP_LEFT, "CSimuPumpLeft", "泵", {{1, 0.3, 1}, {0, 0.8, -1}},
         {{2, "扬程", "m", 1}, {3, "开关", "", 2}, {4, "压力", "Pa", 1}}, 1},
        {SIMUOBJECT_PUMP_OF_VACUUM, "CSimuPumpOfVacuum", "真空泵", {{0, 0.8, -1}, {1, 0.3, 1}},
         {{2, "频率", "Hz", 1}, {3, "额定频率", "Hz", 1}, {4, "额定扬程", "m", 1}, {5, "开关", "", 2},
          {6, "压力", "Pa", 1}},
         1},
        {SIMUOBJECT_PUMP_OF_VACUUM_LEFT, "CSimuPumpOfVacuumLeft", "真空泵", {{1, 0.8, -1}, {0, 0.3, 1}},
         {{2, "频率", "Hz", 1}, {3, "额定频率", "Hz", 1}, {4, "额定扬程", "m", 1}, {5, "开关", "", 2},
          {6, "压力", "Pa", 1}},
         1},
        {SIMUOBJECT_COMPRESSOR, "CSimuCompressor", "压缩机", {{1, 0.65, 1}, {0.65, 0.9, -1}},
         {{2, "排气温度", "℃", 1}, {3, "压力", "Pa", 1}, {4, "级数", "", 1}, {5, "压力比", "", 1},
          {6, "压缩过程指数", "", 1}, {8, "最大排气温度", "℃", 1}, {9, "最大增加压力", "Pa", 1},
          {10, "组份", "水 Water", 1}, {7, "开关", "", 2}},
         1},
        {SIMUOBJECT_COMPRESSOR_OF_MULTISTAGE, "CSimuCompressorOfMultistage", "多级压缩机",
         {{1, 0.65, 1}, {0.85, 1.0, 1}, {0.65, 1.0, -1}},
         {{2, "排气温度", "℃", 1}, {3, "压力", "Pa", 1}, {4, "级数", "", 1}, {5, "压力比", "", 1},
          {6, "压缩过程指数", "", 1}, {7, "最大排气温度", "℃", 1}, {8, "最大增加压力", "Pa", 1},
          {9, "开关", "", 2}},
         0},
        {SIMUOBJECT_AUTO_VALVE_GROUP, "CSimuAutoValveGroup", "阀组", {{0, 0.5, 1}, {1, 0.5, -1}}, {}, 0},
        {SIMUOBJECT_DOUBLE_PUMP_GROUP, "CSimuDoublePumpGroup", "泵组", {{0, 0.5, 1}, {1, 0.5, -1}}, {}, 10},
    };
    return elements;
}

class FlowElementFactoryTest : public FlowElementTest {};

TEST_F(FlowElementFactoryTest, EachTypeIdMakesItsElementWithPointsAndProperties)
{
    // All elements go into the same engine one after another. A failed ASSERT leaves the whole
    // test, so the rows behind it are not checked; a failed EXPECT lets the loop go on.
    for (const ElementSpec& spec : Elements()) {
        SCOPED_TRACE(spec.className);
        // Asking for the base class lets one loop serve every type, as Add only needs its
        // dynamic_cast to succeed. The exact class is pinned by the runtime class name below.
        CSimuConnDevice* device = Add<CSimuConnDevice>(spec.type);
        ASSERT_NE(device, nullptr);
        EXPECT_STREQ(device->GetRuntimeClass()->m_lpszClassName, spec.className);
        EXPECT_EQ(std::string(device->GetCaption()), spec.caption);
        EXPECT_EQ(device->GetAllFaultDesList().size(), spec.faults);

        // Fatal on purpose: the loop indexes the element's points by the table's count, so the two
        // must agree first.
        ASSERT_EQ(device->GetConnPointsCount(), spec.ports.size());
        for (std::size_t n = 0; n < spec.ports.size(); ++n) {
            CSimuConnPoint* point = device->GetConnPointByIndex(n);
            EXPECT_EQ(point->GetOwner(), device);
            EXPECT_DOUBLE_EQ(point->X(), spec.ports[n].x) << "point " << n;
            EXPECT_DOUBLE_EQ(point->Y(), 0.0) << "point " << n;
            EXPECT_DOUBLE_EQ(point->Z(), spec.ports[n].z) << "point " << n;
            EXPECT_EQ(point->GetStreamDirection(), spec.ports[n].direction) << "point " << n;
        }

        const std::vector<CSimuProperty*> properties = device->GetPropertySet();
        // The extra one is the tag, which every element creates first and the table leaves out.
        // The valve lists four properties and must have five; the groups list none and must have
        // just the tag.
        ASSERT_EQ(properties.size(), spec.properties.size() + 1);
        EXPECT_EQ(std::string(properties[0]->GetName()), "位号");
        for (std::size_t n = 0; n < spec.properties.size(); ++n) {
            const PropertySpec& expected = spec.properties[n];
            // Skips the tag at index 0, so row n of the table is property n + 1.
            CSimuProperty* property = properties[n + 1];
            EXPECT_EQ(property->GetBindDataID(), expected.bindIndex) << expected.caption;
            EXPECT_EQ(std::string(property->GetName()), expected.caption);
            EXPECT_EQ(std::string(property->GetUnit()), expected.unit) << expected.caption;
            EXPECT_EQ(property->GetDataItemType(), expected.itemType) << expected.caption;
            // The engine must find this very object by its ID. With earlier elements still
            // registered, this also fails if a later property took over an ID already in use.
            EXPECT_EQ(Engine().GetPropertyByID(property->GetID()), property) << expected.caption;
        }
    }
}

// Only equipment that splits or joins lines belongs on the engine's lists: the tee and the
// multistage compressor must be there once each, the plain valve not at all.
TEST_F(FlowElementFactoryTest, ElementsStandOnNoJobListAndForksOnBoth)
{
    CSimuConnDevice* valve = Add<CSimuConnDevice>(SIMUOBJECT_VALVE);
    CSimuConnDevice* tee = Add<CSimuConnDevice>(SIMUOBJECT_TRIPLET);
    CSimuConnDevice* multistage = Add<CSimuConnDevice>(SIMUOBJECT_COMPRESSOR_OF_MULTISTAGE);
    ASSERT_TRUE(Engine().DoInitialize());
    const auto& main = Engine().GetMainEquipment();
    EXPECT_EQ(std::count(main.begin(), main.end(), valve), 0);
    EXPECT_EQ(std::count(main.begin(), main.end(), tee), 1);
    EXPECT_EQ(std::count(main.begin(), main.end(), multistage), 1);
    // Checked by size alone: two entries for three elements, matching the two forks.
    EXPECT_EQ(Engine().GetPressureSplits().size(), 2u);
}

} // namespace
