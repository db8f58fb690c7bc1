/*
 * Checks the geometry a diagram shape keeps, how its caption is formatted and broken into lines,
 * and the routes of the links between shapes. Shapes are built from a box, then moved, scaled,
 * mirrored and turned, with their ports compared to positions worked out by hand. The caption
 * tests measure text through a CDC over an in-memory image and, in one case, count the drawn
 * pixels. The route tests call plain functions that turn end points and directions into a list of
 * corners.
 */
#include "platform/diagramkit/FODrawPortsShape.h"
#include "platform/diagramkit/FOPortShape.h"
#include "platform/diagramkit/FOTurnCornerLinkShape.h"
#include "platform/diagramkit/FOUpRightLinkShape.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Runs from the top left by way of the top right, since the outlines are compared point by point
// and another starting corner or direction would fail.
std::vector<CPoint> Corners(const CRect& r)
{
    return {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
}

TEST(ShapeGeometry, CreateTakesTheBoxAsOutlineUnlessOneWasAllocated)
{
    CFODrawShape plain;
    CRect box(10, 20, 50, 60);
    plain.Create(box, "a");
    EXPECT_EQ(plain.GetPointArray(), Corners(box));
    EXPECT_EQ(plain.GetPosition(), box);
    EXPECT_EQ(plain.GetObjectCaption(), "a");

    // A triangle allocated before Create keeps its points; the position is
    // their bounding box, not the box passed in.
    CFODrawShape triangle;
    triangle.AllocMemory(3);
    triangle.GetPoints()[0] = {0, 0};
    triangle.GetPoints()[1] = {30, 5};
    triangle.GetPoints()[2] = {10, 40};
    CRect other(0, 0, 100, 100);
    triangle.Create(other);
    EXPECT_EQ(triangle.GetPosition(), CRect(0, 0, 30, 40));
}

TEST(ShapeGeometry, PortsFollowMovesResizesTurnsAndMirrors)
{
    CFODrawPortsShape shape;
    CRect box(0, 0, 40, 20);
    shape.Create(box);
    // The port is placed by fractions of the box: 1.0 of 40 across and 0.5 of 20 down give (40,
    // 10).
    CFOPortShape* right = shape.CreateDefaultPort(1.0, 0.5);
    ASSERT_EQ(right->GetSpotPoint(), CPoint(40, 10));

    shape.OffsetShape(5, 7);
    EXPECT_EQ(shape.GetSnapRect(), CRect(5, 7, 45, 27));
    EXPECT_EQ(right->GetSpotPoint(), CPoint(45, 17));

    // The box doubles from its fixed corner (5, 7), so the port's distance (40, 10) from that
    // corner becomes (80, 20), which puts it at (85, 27).
    shape.ScaleShape(shape.GetSnapRect(), CRect(5, 7, 85, 47));
    EXPECT_EQ(right->GetSpotPoint(), CPoint(85, 27));

    shape.MirrorShape(TRUE);
    EXPECT_EQ(right->GetSpotPoint(), CPoint(5, 27));
    EXPECT_TRUE(shape.IsMirroredHorz());

    // A quarter turn around the centre (45, 27) puts the left port at the top.
    shape.RotateShape(90, 45, 27);
    EXPECT_EQ(right->GetSpotPoint(), CPoint(45, -13));
    EXPECT_EQ(shape.GetRotateAngle(), 90);
    // The 80 x 40 box turned about its own centre (45, 27) is 40 wide and 80 high: 45 ± 20 across,
    // 27 ± 40 down.
    EXPECT_EQ(shape.GetSnapRect(), CRect(25, -13, 65, 67));
}

TEST(ShapeGeometry, CapturedGeometryComesBackWithThePorts)
{
    CFODrawPortsShape shape;
    CRect box(0, 0, 40, 20);
    shape.Create(box);
    CFOPortShape* port = shape.CreateDefaultPort(0.0, 0.0);
    // Taken before the turn, because a 45 degree turn moves (40, 0) to about (28.3, 28.3), off the
    // whole coordinates, and turning back need not give the old corners exactly.
    const CFOShapeGeometry before = shape.CaptureGeometry();
    shape.RotateShape(45, 0, 0);
    shape.OffsetShape(100, 100);
    shape.RestoreGeometry(before);
    EXPECT_EQ(shape.GetPointArray(), Corners(box));
    EXPECT_EQ(port->GetSpotPoint(), CPoint(0, 0));
    EXPECT_EQ(shape.GetRotateAngle(), 0);
}

TEST(ShapeGeometry, DrawFormatFollowsMultiLineAndAlignment)
{
    struct Case {
        bool multiLine;
        int horz;
        int vert;
        UINT format;
    };
    // The formats are DT_ flags. 0x29 is DT_SINGLELINE, DT_BOTTOM and DT_CENTER. With several
    // lines DT_WORDBREAK (0x10) replaces DT_SINGLELINE and the vertical alignment is dropped, so
    // right and centred gives 0x12. The unknown horizontal value 7 counts as left, which adds no
    // flag.
    const Case cases[] = {
        {false, FO_TEXT_CENTER, FO_TEXT_BOTTOM, 0x29}, {true, FO_TEXT_RIGHT, FO_TEXT_VCENTER, 0x12},
        {false, FO_TEXT_LEFT, FO_TEXT_TOP, 0x20},      {false, FO_TEXT_RIGHT, FO_TEXT_VCENTER, 0x26},
        {true, 7, FO_TEXT_BOTTOM, 0x10},
    };
    for (const Case& c : cases) {
        CFODrawShape shape;
        shape.SetMultiLine(c.multiLine);
        shape.SetTextHorzAlignment(c.horz);
        shape.SetTextVertAlignment(c.vert);
        EXPECT_EQ(shape.GetDrawFormatType(), c.format) << c.multiLine << c.horz << c.vert;
    }
}

TEST(ShapeGeometry, TextSplitsAtBreaksAndWrapsOnlyWhenMultiLine)
{
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    CDC dc(&painter);
    CFODrawShape shape;
    std::vector<CString> lines;
    EXPECT_EQ(shape.CreateTextArray(&dc, "", CRect(0, 0, 100, 100), lines), 0);
    // The \r\n is one break and the \n after it another, so the lines are "a", an empty one and
    // "b".
    EXPECT_EQ(shape.CreateTextArray(&dc, "a\r\n\nb", CRect(0, 0, 100, 100), lines), 3);
    EXPECT_EQ(lines[1], "");

    const CString longText = "锅炉给水泵出口调节阀";
    const int narrow = dc.GetTextExtent("锅炉给").cx + 1;
    EXPECT_EQ(shape.CreateTextArray(&dc, longText, CRect(0, 0, narrow, 100), lines), 1);
    shape.SetMultiLine(TRUE);
    // Ten characters in a width measured for three need several lines; the same box gave one line
    // while the shape was not multi-line.
    EXPECT_GE(shape.CreateTextArray(&dc, longText, CRect(0, 0, narrow, 100), lines), 3);
    CString joined;
    for (const CString& line : lines) {
        EXPECT_LE(dc.GetTextExtent(line).cx, narrow);
        joined += line;
    }
    // Holds only if the wrap neither loses nor repeats a character and the call replaces what an
    // earlier one left in the vector.
    EXPECT_EQ(joined, longText);
}

TEST(ShapeGeometry, AWrappedCaptionShowsTheLinesItIsMeasuredIn)
{
    QImage image(300, 300, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so without the fill the count of dark pixels below
    // would mean nothing.
    image.fill(Qt::white);
    QPainter painter(&image);
    CDC dc(&painter);
    CFODrawShape shape;
    shape.SetMultiLine(TRUE);
    std::vector<CString> lines;
    // Words go to the next line whole where they fit a line.
    EXPECT_EQ(shape.CreateTextArray(&dc, "FV-101 FEED", CRect(0, 0, dc.GetTextExtent("FV-101 FE").cx, 300), lines), 2);
    // The space at which the line breaks belongs to neither line.
    EXPECT_EQ(lines, (std::vector<CString>{"FV-101", "FEED"}));

    // A word too long for the box breaks inside it, and every line it
    // breaks into shows.
    const CString word = "ABCDEFGHIJKLMNO";
    const CRect box(0, 0, dc.GetTextExtent("ABCDE").cx + 2, 300);
    shape.SetObjectCaption(word);
    ASSERT_EQ(shape.CreateTextArray(&dc, word, box, lines), 3);
    shape.DrawCaption(&dc, box, shape.GetDrawFormatType());
    painter.end();
    const int lineHeight = dc.GetTextExtent(word).cy;
    // Looks for ink in one band of the text's height per line, the first starting at the top of
    // the box. A line that was measured but not drawn leaves its band white.
    for (int line = 0; line < 3; ++line) {
        int inked = 0;
        for (int y = line * lineHeight; y < (line + 1) * lineHeight; ++y) {
            for (int x = 0; x < box.right; ++x)
                inked += image.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        }
        EXPECT_GT(inked, 10) << "line " << line;
    }
}

TEST(TurnCornerRoute, EveryRunIsHorizontalOrVertical)
{
    struct Case {
        CPoint start, startDir, end, endDir;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, {100, 50}, {-1, 0}},  // facing sides
        {{0, 0}, {1, 0}, {-100, 50}, {1, 0}},  // the target behind
        {{0, 0}, {0, 1}, {100, 50}, {0, -1}},  // top and bottom
        {{0, 0}, {1, 0}, {100, 50}, {0, -1}},  // mixed
        {{0, 0}, {0, -1}, {100, 50}, {1, 0}},  // mixed the other way
        {{0, 0}, {1, 0}, {100, 0}, {-1, 0}},   // in line
    };
    for (const Case& c : cases) {
        const std::vector<CPoint> route = RouteTurnCorner(c.start, c.startDir, c.end, c.endDir, 12);
        ASSERT_GE(route.size(), 2u);
        EXPECT_EQ(route.front(), c.start);
        EXPECT_EQ(route.back(), c.end);
        for (std::size_t i = 1; i < route.size(); ++i) {
            // Two neighbouring points share x or y, but not both: no run is slanted and none has
            // zero length.
            EXPECT_TRUE(route[i].x == route[i - 1].x || route[i].y == route[i - 1].y);
            EXPECT_FALSE(route[i] == route[i - 1]);
        }
    }
    // Two ports facing each other on one line are joined straight.
    EXPECT_EQ(RouteTurnCorner({0, 0}, {1, 0}, {100, 0}, {-1, 0}, 12).size(), 2u);
}

TEST(TurnCornerRoute, EndsLeaveThroughTheNearestSide)
{
    const CRect box(0, 0, 100, 40);
    // The point (0, 20) is 0 from the left side, 20 from the top and bottom and 100 from the
    // right, so the link leaves to the left. As y grows downwards, (0, -1) below means up.
    EXPECT_EQ(ExitDirection(box, {0, 20}), CPoint(-1, 0));
    EXPECT_EQ(ExitDirection(box, {100, 20}), CPoint(1, 0));
    EXPECT_EQ(ExitDirection(box, {50, 0}), CPoint(0, -1));
    EXPECT_EQ(ExitDirection(box, {50, 40}), CPoint(0, 1));
}

} // namespace

namespace {

// With true the run across comes first and the corner is (100, 0); with false the run down comes
// first and it is (0, 50). Ends with the same x need no corner, so two points remain.
TEST(UpRightRoute, OneCornerInTheDirectionAsked)
{
    EXPECT_EQ(RouteUpRight({0, 0}, {100, 50}, true), (std::vector<CPoint>{{0, 0}, {100, 0}, {100, 50}}));
    EXPECT_EQ(RouteUpRight({0, 0}, {100, 50}, false), (std::vector<CPoint>{{0, 0}, {0, 50}, {100, 50}}));
    EXPECT_EQ(RouteUpRight({0, 0}, {0, 50}, true).size(), 2u);
}

} // namespace
