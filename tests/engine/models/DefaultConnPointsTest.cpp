// The default points of the equipment models: the table and how a model
// makes its points from its row.

#include "engine/core/SimuConnPoint.h"
#include "engine/models/DefaultConnPoints.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/core/FlowTestSupport.h"

#include <set>

namespace {

// The lookup and the table are checked against each other row by row, so a new equipment type is
// covered as soon as its row is added.
TEST(DefaultConnPointTable, EachTypeHasOneRowOfPointsOnItsPicture)
{
    std::set<SIMUOBJECT_TYPE> types;
    for (const default_conn_points::Row& row : default_conn_points::kRows) {
        SCOPED_TRACE(row.type);
        // insert reports false in second when the type is already in the set, so a second row for
        // one type fails here.
        EXPECT_TRUE(types.insert(row.type).second);
        // Comparing the data pointers, not the values, shows that the lookup hands out the row
        // itself; another row with equal points would not pass.
        EXPECT_EQ(DefaultConnPointsOf(row.type).data(), row.points.data());
        EXPECT_FALSE(row.points.empty());
        for (const DefaultConnPoint& point : row.points) {
            EXPECT_TRUE(point.direction == 1 || point.direction == -1);
            // A hair left of the picture is still its left edge.
            EXPECT_GE(point.x, -0.01);
            EXPECT_LE(point.x, 1.0);
            EXPECT_GE(point.z, 0.0);
            EXPECT_LE(point.z, 1.0);
        }
    }
    // A type without a row gets an empty range, not an error.
    EXPECT_TRUE(DefaultConnPointsOf(SIMUOBJECT_PUMP).empty());
}

class DefaultConnPointsTest : public FlowNetworkTest {};

TEST_F(DefaultConnPointsTest, AModelMakesItsRowsPointsInOrderAndNamesThoseThatHaveANameAsked)
{
    CTestDevice device(Engine().GenerateNewObjectID());
    ConnPointPositionSet positions;
    const auto row = DefaultConnPointsOf(SIMUOBJECT_REBOILER);
    const std::vector<CSimuConnPoint*> points = CreateDefaultConnPoints(device, row, &positions);
    ASSERT_EQ(points.size(), row.size());
    // The points are also attached to the device, in the same order as they are returned.
    EXPECT_EQ(device.GetConnPointList(), points);
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Starting at -1 makes a coordinate that GetXYZPosition leaves unwritten fail, above all
        // y, whose expected value is 0.
        double x = -1, y = -1, z = -1;
        points[i]->GetXYZPosition(x, y, z);
        EXPECT_EQ(x, row[i].x) << i;
        EXPECT_EQ(y, 0.0) << i;
        EXPECT_EQ(z, row[i].z) << i;
        EXPECT_EQ(points[i]->GetStreamDirection(), row[i].direction) << i;
        EXPECT_EQ(points[i]->GetOwner(), &device) << i;
    }
    // The reboiler's fifth point has no name.
    EXPECT_EQ(positions.size(), 4u);
    EXPECT_EQ(positions.at(points[0]), CString("进料点"));
    EXPECT_EQ(positions.count(points[4]), 0u);

    // Without a set nothing is named; the points are made all the same.
    CTestDevice unnamed(Engine().GenerateNewObjectID());
    EXPECT_EQ(CreateDefaultConnPoints(unnamed, row).size(), row.size());
}

TEST(DefaultConnPoints, NothingIsMadeWhileNoEngineIsPublished)
{
    // This test uses plain TEST without the engine fixture, so the device takes a literal ID
    // instead of one generated by an engine.
    CTestDevice device(1);
    EXPECT_TRUE(CreateDefaultConnPoints(device, DefaultConnPointsOf(SIMUOBJECT_TANK_VERTICAL)).empty());
    EXPECT_EQ(device.GetConnPointsCount(), 0u);
}

TEST(DefaultConnPoints, ThePortTableOfAModelThatTellsItsPointsApartByIndexIsItsRow)
{
    const auto row = DefaultConnPointsOf(SIMUOBJECT_STREAM_DRUM);
    const CSimuConnDevice::PortTable ports = DefaultPortTable(row);
    ASSERT_EQ(ports.size(), row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
        // The table is keyed by the point's index in the row; at throws if an index is missing,
        // where operator[] could hide the gap.
        const ConnPortPosition& port = ports.at(static_cast<UINT>(i));
        EXPECT_EQ(port.x, row[i].x);
        EXPECT_EQ(port.y, 0.0);
        EXPECT_EQ(port.z, row[i].z);
        EXPECT_EQ(port.direction, row[i].direction);
    }
}

} // namespace
