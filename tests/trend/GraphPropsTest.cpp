/*
 * Checks how axis and curve settings turn into text and into archive bytes and back. StoredCurve
 * builds the curve that the record and copy tests share, and StoreBytes and LoadBytes run a
 * Serialize call over bytes in memory. A record must come back equal in its settings, scale and
 * points, while a damaged one must raise CArchiveException and leave the target curve as it was.
 * The last test covers the plain text of a curve's points.
 */
#include "trend/AxisProps.h"
#include "trend/CurveText.h"
#include "trend/GraphProps.h"

#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {

TEST(AxisPropsTest, TheThreeFormsShowDecimalsUnitAndTitle)
{
    CAxisProps axis;
    axis.SetDecimals(1);
    axis.SetUnit("℃");
    axis.SetTitle("温度");
    EXPECT_EQ(axis.FormatValue(12.345, CAxisProps::kValue), "12.3");
    EXPECT_EQ(axis.FormatValue(12.345, CAxisProps::kValueAndUnit), "12.3 ℃");
    EXPECT_EQ(axis.FormatValue(12.345, CAxisProps::kLabelledValue), "温度: 12.3 ℃");
    // 3 is none of the three forms, and an unknown form gives an empty text, not a default one.
    EXPECT_EQ(axis.FormatValue(12.345, 3), "");
    EXPECT_EQ(axis.GetLabel(), "温度, ℃");

    CAxisProps loaded;
    LoadBytes(StoreBytes([&](CArchive& ar) { axis.Serialize(ar); }), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.FormatValue(12.345, CAxisProps::kLabelledValue), "温度: 12.3 ℃");

    CAxisProps percent;
    percent.SetUnit("%s%n");
    percent.SetTitle("开度%d");
    percent.SetDecimals(0);
    // With no decimals 49.6 rounds to 50.
    EXPECT_EQ(percent.FormatValue(49.6, CAxisProps::kLabelledValue), "开度%d: 50 %s%n")
        << "typed texts are shown, never read as formats";
}

// Point i is (i, 0.5 * i), so a count of 3 gives (0, 0), (1, 0.5) and (2, 1), and 0 gives a curve
// that has settings but no points.
CGraphProps StoredCurve(int pointCount)
{
    CGraphProps curve(0x00FF8000, "流量");
    curve.SetVisible(FALSE);
    curve.SetTag("FV101.流量");
    curve.SetDataItemID(4711);
    curve.SetScale({-5.0, 250.0});
    for (int i = 0; i < pointCount; ++i)
        curve.Points().AddPoint(TRUE, i, 0.5 * i);
    return curve;
}

TEST(GraphPropsTest, ACurveRecordReadsBackWithItsSettingsScaleAndPoints)
{
    // The count 0 covers a record whose point list is empty, where the bounds must match as well.
    for (const int pointCount : {0, 3}) {
        CGraphProps stored = StoredCurve(pointCount);
        // The target starts with colour 0 and empty texts, so matching values can only come from
        // the record.
        CGraphProps loaded(0, "");
        LoadBytes(StoreBytes([&](CArchive& ar) { stored.Serialize(ar); }), [&](CArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(loaded.GetColor(), 0x00FF8000u);
        EXPECT_EQ(loaded.GetTitle(), "流量");
        EXPECT_EQ(loaded.GetTag(), "FV101.流量");
        EXPECT_EQ(loaded.GetDataItemID(), 4711u);
        EXPECT_FALSE(loaded.IsVisible());
        EXPECT_EQ(loaded.GetScale(), (ValueScale{-5.0, 250.0}));
        EXPECT_EQ(loaded.Points().GetPoints(), stored.Points().GetPoints());
        EXPECT_EQ(loaded.Points().GetMaxY(), stored.Points().GetMaxY());
    }
}

TEST(GraphPropsTest, ADamagedCurveRecordChangesNothing)
{
    CGraphProps stored = StoredCurve(3);
    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { stored.Serialize(ar); });
    // The record ends with its points, 16 bytes each, so cutting 4 bytes leaves the last point
    // incomplete.
    std::vector<BYTE> truncated(bytes.begin(), bytes.end() - 4);
    std::vector<BYTE> overcounted = bytes;
    // Counted from the end there are three points of 16 bytes and, before them, a 4-byte count, so
    // this index is the count's low byte.
    overcounted[overcounted.size() - 3 * 16 - 4] = 4; // four points announced, three stored
    for (const std::vector<BYTE>& damaged : {truncated, overcounted}) {
        CGraphProps curve(0x0000FF, "压力");
        // The curve holds a title and a point beforehand, so a load that failed halfway would show
        // in either of them.
        curve.Points().AddPoint(TRUE, 1, 1);
        EXPECT_THROW(LoadBytes(damaged, [&](CArchive& ar) { curve.Serialize(ar); }), CArchiveException);
        EXPECT_EQ(curve.GetTitle(), "压力");
        EXPECT_EQ(curve.Points().GetCount(), 1);
    }
}

TEST(GraphPropsTest, AWorkingCopyCarriesTheSettingsButNoPoints)
{
    CGraphProps curve = StoredCurve(3);
    curve.SetIndex(5);
    const CGraphProps copy = CGraphProps::WorkingCopy(curve);
    EXPECT_EQ(copy.GetIndex(), 5);
    EXPECT_EQ(copy.GetTitle(), "流量");
    EXPECT_EQ(copy.GetTag(), "FV101.流量");
    EXPECT_EQ(copy.GetDataItemID(), 4711u);
    EXPECT_FALSE(copy.IsVisible());
    EXPECT_TRUE(copy.Points().IsEmpty());
    EXPECT_TRUE(copy.Points().IsSorted());
}

} // namespace

namespace {

TEST(CurveTextTest, OneLinePerPointWithNoBreakAfterTheLast)
{
    CPointsCollection points(TRUE);
    EXPECT_EQ(CurveText(points), "");
    points.AddPoint(TRUE, 0, 1.5);
    points.AddPoint(TRUE, 1, 2.25);
    EXPECT_EQ(CurveText(points), "0 1.5\r\n1 2.25");
    // Numbers carry six significant digits: 1234567 becomes 1.23457e+06, and 1e6 and 1e6 + 1 both
    // come out as 1e+06, so different x values can share one text.
    points.AddPoint(TRUE, 1e6, -3.5e-5);
    points.AddPoint(TRUE, 1e6 + 1, 1234567.0);
    EXPECT_EQ(CurveText(points), "0 1.5\r\n1 2.25\r\n1e+06 -3.5e-05\r\n1e+06 1.23457e+06");
}

} // namespace
