/*
 * Checks the point store behind a curve, both unsorted, where points stay in the order given, and
 * sorted by x. The edits answer the index where the point ended up, or -1 when refused, and the
 * bounds must follow each change, including the loss of a point that set them. Further tests cover
 * the lookup of y at an x and the index range to draw. Xs and Sorted are helpers that list a
 * store's x values and fill a sorted store.
 */
#include "trend/PointsCollection.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<double> Xs(const CPointsCollection& points)
{
    std::vector<double> xs;
    for (const GraphPoint& point : points.GetPoints())
        xs.push_back(point.x);
    return xs;
}

CPointsCollection Sorted(std::initializer_list<GraphPoint> points, BOOL allowDuplicateX = FALSE)
{
    CPointsCollection store(TRUE, allowDuplicateX);
    for (const GraphPoint& point : points)
        store.AddPoint(TRUE, point.x, point.y);
    return store;
}

TEST(PointsCollectionTest, AFullStoreDropsExactlyItsOldestPointPerAppend)
{
    CPointsCollection store;
    // The index grows as i - 1 until the store holds 50000 points, then stays at 49999, as each
    // append first costs the oldest point. The last append drops x = 1, so the minimum x must move
    // to 2.
    for (int i = 1; i <= 50001; ++i)
        EXPECT_EQ(store.AddPoint(TRUE, i, i % 7), std::min(i - 1, 49999)) << i;
    EXPECT_EQ(store.GetCount(), 50000);
    EXPECT_EQ(store.GetPoint(0).x, 2.0);
    EXPECT_EQ(store.GetMinX(), 2.0);
    EXPECT_EQ(store.GetMaxX(), 50001.0);
    EXPECT_EQ(store.GetMinY(), 0.0);
    EXPECT_EQ(store.GetMaxY(), 6.0);
}

TEST(PointsCollectionTest, ASortedStorePutsEachPointInOrderAndAnswersItsIndex)
{
    CPointsCollection store = Sorted({{1, 0}, {2, 0}, {3, 0}});
    // 2.5 belongs between 2 and 3, so it takes index 2 and the point at 3 moves up.
    EXPECT_EQ(store.AddPoint(TRUE, 2.5, 7), 2);
    EXPECT_EQ(store.AddPoint(TRUE, 4, 0), 4) << "the index of the new last point";
    EXPECT_EQ(store.AddPoint(TRUE, 0, -1), 0);
    EXPECT_EQ(Xs(store), (std::vector<double>{0, 1, 2, 2.5, 3, 4}));
    EXPECT_EQ(store.GetMinX(), 0.0);
    EXPECT_EQ(store.GetMaxX(), 4.0);
    EXPECT_EQ(store.GetMinY(), -1.0);
    EXPECT_EQ(store.GetMaxY(), 7.0);
}

TEST(PointsCollectionTest, ASameXReplacesTheStoredPointUnlessDuplicatesAreAllowed)
{
    CPointsCollection replacing = Sorted({{1, 5}, {2, 9}});
    // The new y of 3 overwrites the 9 that set the maximum, which falls to the 5 of the first
    // point.
    EXPECT_EQ(replacing.AddPoint(TRUE, 2, 3), 1);
    EXPECT_EQ(replacing.GetCount(), 2);
    EXPECT_EQ(replacing.GetPoint(1), (GraphPoint{2, 3}));
    EXPECT_EQ(replacing.GetMaxY(), 5.0) << "the bounds were recomputed";

    CPointsCollection duplicating = Sorted({{1, 5}, {2, 9}}, TRUE);
    // With duplicates allowed, the new point goes in front of the stored one with the same x:
    // index 1 holds y 3 and index 2 the older 9.
    EXPECT_EQ(duplicating.AddPoint(TRUE, 2, 3), 1);
    EXPECT_EQ(Xs(duplicating), (std::vector<double>{1, 2, 2}));
    EXPECT_EQ(duplicating.GetPoint(1).y, 3.0);
    EXPECT_EQ(duplicating.GetPoint(2).y, 9.0);
}

TEST(PointsCollectionTest, YAtXIsTheFirstPointAtOrAfterXWithinTheBounds)
{
    struct Case {
        bool sorted;
        double x;
        BOOL found;
        double y;
    };
    // There is no interpolation: between (1, 10) and (2, 20) an x of 1.5 answers 20, not 15. An x
    // outside 1 to 2 is not found, whether the store is sorted or not.
    const Case cases[] = {
        {true, 1.5, TRUE, 20}, {true, 1.0, TRUE, 10}, {true, 2.0, TRUE, 20}, {true, 2.5, FALSE, 0},
        {true, 0.5, FALSE, 0}, {false, 1.5, TRUE, 20}, {false, 2.5, FALSE, 0},
    };
    for (const Case& c : cases) {
        CPointsCollection store(c.sorted ? TRUE : FALSE);
        store.AddPoint(TRUE, 1, 10);
        store.AddPoint(TRUE, 2, 20);
        double y = 0;
        EXPECT_EQ(store.GetYAtX(c.x, y), c.found) << c.x;
        if (c.found) {
            EXPECT_EQ(y, c.y) << c.x;
        }
    }
    double y = 0;
    EXPECT_FALSE(CPointsCollection().GetYAtX(0, y));
}

TEST(PointsCollectionTest, InsertReplaceAndRemoveRefuseIndexesOutsideTheStore)
{
    CPointsCollection store;
    for (int x : {1, 2, 3})
        store.AddPoint(TRUE, x, x);
    // InsertAt accepts the count itself as an index, whereas ReplaceAt and RemoveAt need the index
    // of a stored point; 3 is already too high for them here.
    EXPECT_EQ(store.InsertAt(5, 9, 9), -1);
    EXPECT_EQ(store.InsertAt(-1, 9, 9), -1);
    EXPECT_EQ(store.ReplaceAt(3, 9, 9), -1);
    store.RemoveAt(3, TRUE);
    EXPECT_EQ(store.GetCount(), 3);

    EXPECT_EQ(store.InsertAt(3, 4, 40), 3) << "at the count it appends";
    EXPECT_EQ(store.InsertAt(1, 1.5, -5), 1);
    EXPECT_EQ(Xs(store), (std::vector<double>{1, 1.5, 2, 3, 4}));
    EXPECT_EQ(store.GetMinY(), -5.0);
    // The replaced point held the largest x, 4, so the maximum falls back to 3 and the new 0.5
    // becomes the minimum.
    EXPECT_EQ(store.ReplaceAt(4, 0.5, 1), 4) << "unsorted: the same place";
    EXPECT_EQ(store.GetMaxX(), 3.0) << "the bounds of every stored point";
    EXPECT_EQ(store.GetMinX(), 0.5);
    // This removes the point (1.5, -5), which alone held the minimum y, so the next smallest, 1,
    // takes over.
    store.RemoveAt(1, TRUE);
    EXPECT_EQ(store.GetMinY(), 1.0);

    CPointsCollection sorted = Sorted({{1, 1}, {2, 2}, {3, 3}});
    EXPECT_EQ(sorted.ReplaceAt(0, 5, 5), 2) << "sorted: the point moves into order";
    EXPECT_EQ(Xs(sorted), (std::vector<double>{2, 3, 5}));
}

TEST(PointsCollectionTest, TheVisibleRangeReachesOnePointBeyondEachEnd)
{
    CPointsCollection store = Sorted({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    // The pair is a first index and an end index that is not included. The points at 2 and 3 have
    // indexes 2 and 3; one more on each side gives 1 to 4, so the end is 5. That way lines that
    // leave the window can still be drawn.
    EXPECT_EQ(store.GetVisibleRange(2, 3), (std::pair<int, int>{1, 5}));
    EXPECT_EQ(store.GetVisibleRange(-10, 0.5), (std::pair<int, int>{0, 2}));
    // Beyond the last point only that point, index 5, remains in the range.
    EXPECT_EQ(store.GetVisibleRange(8, 9), (std::pair<int, int>{5, 6}));
    EXPECT_EQ(CPointsCollection().GetVisibleRange(0, 1), (std::pair<int, int>{0, 0}));
}

} // namespace
