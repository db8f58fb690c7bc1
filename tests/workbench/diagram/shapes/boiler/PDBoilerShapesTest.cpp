// The boiler-plant shapes on their own: classes, creation, records, own
// files and drawing.

#include "tests/support/ArchiveBytes.h"
#include "tests/workbench/diagram/shapes/PaintedShape.h"

#include "platform/afx/ArchiveException.h"
#include "platform/diagramkit/FOPCanvasCore.h"
#include "platform/diagramkit/FOPortShape.h"
#include "workbench/diagram/shapes/boiler/PDBoilerShapes.h"
#include "workbench/diagram/shapes/boiler/PDSteamDrumShape.h"
#include "workbench/diagram/shapes/boiler/PDSwitchShape.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Tests the thirteen boiler shape classes without a view, each created by its runtime class name
// and checked against one row of expected facts. The helpers turn a shape into bytes in three
// ways: its full record, the kit's part of it alone, and a tagged object followed by a marker.
// Comparing these shows what a class adds and that reading stops at the right byte. Most tests
// start from Created, because a shape has its outline and ports only after Create. The last group
// paints shapes into an image and looks at single pixels.
struct BoilerClassRow {
    const char* className;
    UINT kitType;
    // The direct base in the runtime class chain, not just some ancestor.
    const char* kitBase;
    bool versionable;
    int points;  // 0: the kit's own outline
    // Fractions of the shape's position rectangle, which for an outline shape is the bounding box
    // of its points and not the box given to Create.
    std::vector<BoilerPort> ports;
    // No value means the class writes nothing of its own; a zero is a real int that is stored.
    std::optional<std::int32_t> extra;  // the int after the kit's record
};

// The order matters: one test takes the air blower as row 3, so a new row must not go in before
// it.
const std::vector<BoilerClassRow>& BoilerClasses()
{
    static const std::vector<BoilerClassRow> rows = {
        {"CPDAutoValveShape", 601, "CFODrawPortsShape", true, 49, {}, 0},
        {"CPDPumpShape", 603, "CFODrawPortsShape", true, 23, {{0, 0.5}, {0.8, 0}}, std::nullopt},
        {"CPDSwitchShape", 605, "CFORoundButtonShape", true, 0, {}, std::nullopt},
        {"CPDAirBlowerShape", 608, "CFODrawPortsShape", true, 19, {{1.0, 0.2}, {0.15, 0.5}}, 0},
        {"CPDEvaporatorShape", 609, "CFODrawPortsShape", true, 70,
         {{0.5, 0.02}, {0.7, 0.029}, {0.07, 0.3}, {0.07, 0.6}, {0.07, 0.7}, {0.947, 0.5}, {0.947, 0.7}, {0.5, 0.985}},
         std::nullopt},
        {"CPDFurnaceShape", 610, "CFODrawPortsShape", true, 99,
         {{0.073, 0.1}, {0.542, 0.1}, {0.89, 0.185}, {0.89, 0.91}}, std::nullopt},
        {"CPDAttemperatorShape", 611, "CFODrawPortsShape", true, 16, {{0, 0.5}, {1.0, 0.5}, {0.5, 1.0}, {0.5, 0}},
         std::nullopt},
        {"CPDChimneyShape", 612, "CFODrawPortsShape", true, 5, {{0.06, 0.9}}, 5},
        {"CPDDeaeratorShape", 613, "CFODrawPortsShape", true, 36,
         {{0.5, 0.035}, {0.383, 0.2}, {0.625, 0.3}, {0.934, 0.8}, {0.5, 0.925}}, std::nullopt},
        {"CPDSteamDrumShape", 614, "CFOEllipseShape", true, 0, {{0, 0.5}, {0.5, 1.0}}, std::nullopt},
        {"CPDBoilerEconomizerShape", 617, "CFODrawPortsShape", false, 75, {{0.5, 0}, {0.5, 1.0}}, std::nullopt},
        {"CPDWaterCoolWallShape", 618, "CFODrawPortsShape", false, 49, {{0.9, 0}, {0.7, 0}}, std::nullopt},
        {"CPDSuperHeaterShape", 619, "CFODrawPortsShape", false, 13, {{0, 0}, {1.0, 0}}, std::nullopt},
    };
    return rows;
}

// Gives an empty pointer both for a name that cannot be created and for an object without ports.
// In the second case the object is deleted here, as nobody else owns it.
std::unique_ptr<CFODrawPortsShape> MakeBoilerByName(const char* className)
{
    CObject* object = CRuntimeClass::CreateObject(className);
    auto* shape = dynamic_cast<CFODrawPortsShape*>(object);
    if (shape == nullptr) delete object;
    return std::unique_ptr<CFODrawPortsShape>(shape);
}

// A shape ready for use, with outline, ports and caption. The default box is 120 wide and 160 high
// and lies away from the origin, so a lost offset would show.
std::unique_ptr<CFODrawPortsShape> Created(const BoilerClassRow& row, CRect box = CRect(100, 50, 220, 210))
{
    std::unique_ptr<CFODrawPortsShape> shape = MakeBoilerByName(row.className);
    shape->Create(box, "炉");
    return shape;
}

// The kit's own record of the shape, without anything of the class.
std::vector<BYTE> KitRecord(CFODrawPortsShape& shape)
{
    return StoreBytes([&](CArchive& ar) {
        // The qualified names switch off virtual dispatch, so the class's own Serialize is not
        // run. The button is asked for first because it is also a ports shape; without this branch
        // the switch would be compared with the record of a base further up.
        if (auto* button = dynamic_cast<CFORoundButtonShape*>(&shape)) button->CFORoundButtonShape::Serialize(ar);
        else shape.CFODrawPortsShape::Serialize(ar);
    });
}

// Writes through the object operator, which puts the class tag and schema before the record.
// SerializedBytes is used where the bare record is wanted.
std::vector<BYTE> StoredAsObject(const CObject& shape, std::int32_t trailer = 0x5A5A5A5A)
{
    // The int behind the object is a marker: a reader that takes too few or too many bytes will
    // not find it whole.
    return StoreBytes([&](CArchive& ar) { ar << &shape << trailer; });
}

// Reads an object and the int written after it.
std::unique_ptr<CObject> ReadObjectAndTrailer(const std::vector<BYTE>& bytes, std::int32_t& trailer)
{
    std::unique_ptr<CObject> object;
    LoadBytes(bytes, [&](CArchive& ar) {
        // The null argument accepts an object of whatever class is stored. The pointer is owned at
        // once, so the object is freed if reading the int then throws.
        object.reset(ar.ReadObject(nullptr));
        ar >> trailer;
    });
    return object;
}

CRect BoundingBoxOf(const std::vector<CPoint>& points) { return BoundingRectOf(points); }

// Looks at the facts that decide whether stored files can be read: class name, base, schema and
// kit type.
TEST(BoilerShapes, EveryClassHasItsNameKitTypeBaseAndSchema)
{
    for (const BoilerClassRow& row : BoilerClasses()) {
        SCOPED_TRACE(row.className);
        const std::unique_ptr<CFODrawPortsShape> shape = MakeBoilerByName(row.className);
        ASSERT_NE(shape, nullptr);
        const CRuntimeClass* runtimeClass = shape->GetRuntimeClass();
        EXPECT_STREQ(runtimeClass->m_lpszClassName, row.className);
        EXPECT_STREQ(runtimeClass->m_pBaseClass->m_lpszClassName, row.kitBase);
        EXPECT_EQ(runtimeClass->IsVersionable(), row.versionable);
        // The stored number is 0 for all rows, versionable or not, so being versionable is tested
        // separately.
        EXPECT_EQ(runtimeClass->GetStoredSchema(), 0);
        EXPECT_EQ(shape->GetType(), row.kitType);
        EXPECT_TRUE(shape->IsPolyObject());
        // A shape not created yet has no outline of its own, and a geometry
        // update changes nothing.
        const CRect before = shape->GetPosition();
        CFOArea area;
        // Called both with an area and with null, since neither may disturb a shape that has no
        // outline yet.
        shape->GeometryUpdated(&area);
        shape->GeometryUpdated(nullptr);
        EXPECT_EQ(shape->GetPosition(), before);
    }
}

// Order is part of the result: the ports are placed from the bounding box, so the outline has to
// exist before them.
TEST(BoilerShapes, CreateBuildsTheOutlineThenPortsOnItsBoundingBox)
{
    for (const BoilerClassRow& row : BoilerClasses()) {
        SCOPED_TRACE(row.className);
        const std::unique_ptr<CFODrawPortsShape> shape = Created(row);
        const CRect position = shape->GetPosition();
        EXPECT_EQ(shape->GetObjectCaption(), CString("炉"));
        if (row.points > 0) {
            EXPECT_EQ(shape->GetPointCount(), row.points);
            EXPECT_EQ(position, BoundingBoxOf(shape->GetPointArray()));
        } else {
            // The switch and the steam drum have no point list of their own, so their rectangle is
            // the given box unchanged.
            EXPECT_EQ(position, CRect(100, 50, 220, 210));
        }
        ASSERT_EQ(shape->GetPortsCount(), static_cast<int>(row.ports.size()));
        for (std::size_t i = 0; i < row.ports.size(); ++i) {
            // Ports are rounded to the nearest pixel, halves away from zero. On a rectangle (-3,
            // 8)-(40, 41), 43 by 33, the port {0.15, 0.5} lands at x = -3 + 6 = 3 and y = 8 + 17 =
            // 25.
            const CPoint expected(position.left + static_cast<int>(std::lround(position.Width() * row.ports[i].x)),
                                  position.top + static_cast<int>(std::lround(position.Height() * row.ports[i].y)));
            EXPECT_EQ(shape->GetPortAt(static_cast<int>(i))->GetSpotPoint(), expected) << i;
        }
    }
    // The air blower fills only the upper-left part of its box and reaches
    // left of it.
    const std::unique_ptr<CFODrawPortsShape> blower = Created(BoilerClasses()[3], CRect(0, 0, 90, 240));
    EXPECT_EQ(blower->GetPosition(), CRect(-3, 8, 40, 41));
}

// Compares each full record with the kit's own. The kit's bytes must come first and unchanged, and
// the only thing allowed after them is one four-byte int.
TEST(BoilerShapes, OnlyControlValveAirBlowerAndChimneyStoreAnIntAfterTheKitRecord)
{
    for (const BoilerClassRow& row : BoilerClasses()) {
        SCOPED_TRACE(row.className);
        const std::unique_ptr<CFODrawPortsShape> shape = Created(row);
        const std::vector<BYTE> record = SerializedBytes(*shape);
        const std::vector<BYTE> kit = KitRecord(*shape);
        ASSERT_EQ(record.size(), kit.size() + (row.extra ? 4 : 0));
        EXPECT_TRUE(std::equal(kit.begin(), kit.end(), record.begin()));
        if (row.extra) {
            std::int32_t stored = 0;
            // Copied out byte by byte, because the int may start at an address that is not aligned
            // for it.
            std::memcpy(&stored, record.data() + kit.size(), 4);
            EXPECT_EQ(stored, *row.extra);
        }
        // Reading consumes exactly the record: the int written after the
        // shape comes next.
        std::int32_t trailer = 0;
        const std::unique_ptr<CObject> read = ReadObjectAndTrailer(StoredAsObject(*shape), trailer);
        // Fails if the class reads an int it did not write, or leaves one it did: the marker would
        // then be taken from the wrong place.
        EXPECT_EQ(trailer, 0x5A5A5A5A);
        auto* readShape = dynamic_cast<CFODrawPortsShape*>(read.get());
        ASSERT_NE(readShape, nullptr);
        EXPECT_EQ(readShape->GetPointArray(), shape->GetPointArray());
        EXPECT_EQ(readShape->GetPortsCount(), shape->GetPortsCount());
        // Storing the shape that was read has to give the same bytes, which also covers fields the
        // checks above do not name.
        EXPECT_EQ(SerializedBytes(*readShape), record);
    }
}

// Reading keeps whatever int the record holds, while copying sets the class's constant again. The
// test plants a foreign value to tell the two apart.
TEST(BoilerShapes, ACopyTakesTheClassConstantNotTheStoredInt)
{
    for (const BoilerClassRow& row : BoilerClasses()) {
        if (!row.extra) continue;
        SCOPED_TRACE(row.className);
        const std::unique_ptr<CFODrawPortsShape> shape = Created(row);
        std::vector<BYTE> record = SerializedBytes(*shape);
        // Any value other than the constants 0 and 5 would do; with one of those, a copied int
        // could look like a reset one.
        const std::int32_t other = 77;
        // The extra int is the last thing in the record, so its place is counted from the end.
        std::memcpy(record.data() + record.size() - 4, &other, 4);
        const std::unique_ptr<CFODrawPortsShape> read = MakeBoilerByName(row.className);
        LoadBytes(record, [&](CArchive& ar) { read->Serialize(ar); });
        // The foreign 77 survives reading and storing again, so it is neither rejected nor
        // corrected.
        EXPECT_EQ(SerializedBytes(*read), record);

        const std::unique_ptr<CFODrawShape> copy = read->Copy();
        ASSERT_EQ(copy->GetRuntimeClass(), read->GetRuntimeClass());
        EXPECT_EQ(copy->GetPointArray(), read->GetPointArray());
        EXPECT_EQ(copy->GetPortsCount(), read->GetPortsCount());
        const std::vector<BYTE> copied = SerializedBytes(*copy);
        std::int32_t stored = 0;
        std::memcpy(&stored, copied.data() + copied.size() - 4, 4);
        EXPECT_EQ(stored, *row.extra);
    }
}

// Raises the schema number in otherwise good bytes. A versionable class has to read the record all
// the same, the others must refuse it.
TEST(BoilerShapes, OnlyTheVersionableClassesReadAnotherStoredSchema)
{
    for (const BoilerClassRow& row : BoilerClasses()) {
        SCOPED_TRACE(row.className);
        const std::unique_ptr<CFODrawPortsShape> shape = Created(row);
        std::vector<BYTE> bytes = StoredAsObject(*shape);
        // The new-class tag, then the class's schema number.
        ASSERT_EQ(bytes[0], 0xFF);
        // The tag takes the first two bytes, so this is the low byte of the schema, which turns
        // from 0 to 1.
        bytes[2] = 1;
        std::int32_t trailer = 0;
        if (row.versionable) {
            const std::unique_ptr<CObject> read = ReadObjectAndTrailer(bytes, trailer);
            EXPECT_EQ(trailer, 0x5A5A5A5A);
        } else {
            EXPECT_THROW(ReadObjectAndTrailer(bytes, trailer), CArchiveException);
        }
    }
}

// Damage must surface as the archive exception and nothing else. Two kinds are tried: a record cut
// short and a record with the wrong number of points.
TEST(BoilerShapes, ADamagedRecordRaisesTheArchiveException)
{
    for (const BoilerClassRow& row : BoilerClasses()) {
        SCOPED_TRACE(row.className);
        const std::unique_ptr<CFODrawPortsShape> shape = Created(row);
        const std::vector<BYTE> whole = StoreBytes([&](CArchive& ar) { ar << shape.get(); });
        // Tries every cut from no bytes at all to all but the last, so each field is once the one
        // that breaks off.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            const std::vector<BYTE> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            // The temporary owner frees the object should a read succeed against expectation.
            EXPECT_THROW(LoadBytes(cut, [](CArchive& ar) { std::unique_ptr<CObject>(ar.ReadObject(nullptr)); }),
                         CArchiveException)
                << length;
        }
        // The kit's own outlines have no fixed number of points to compare with.
        if (row.points == 0) continue;
        // A point array of another count than the class's is not drawn by
        // part index: the record is refused.
        std::vector<CPoint> shorter = shape->GetPointArray();
        shorter.pop_back();
        shape->SetPointArray(shorter);
        // The bare record, which is whole and readable; only the count in it does not suit the
        // class.
        const std::vector<BYTE> damaged = SerializedBytes(*shape);
        const std::unique_ptr<CFODrawPortsShape> read = MakeBoilerByName(row.className);
        EXPECT_THROW(LoadBytes(damaged, [&](CArchive& ar) { read->Serialize(ar); }), CArchiveException);
    }
}

// Saves and opens each shape as a file of its own, then tries a file with nothing in it and a
// folder that does not exist.
TEST(BoilerShapes, OwnFilesHoldTheRecordAndAnEmptyFileChangesNothing)
{
    // The folder and its files are removed when the object goes out of scope.
    QTemporaryDir folder;
    for (const BoilerClassRow& row : BoilerClasses()) {
        SCOPED_TRACE(row.className);
        const std::unique_ptr<CFODrawPortsShape> shape = Created(row);
        const CString path = (folder.filePath(row.className) + ".shape").toUtf8().constData();
        ASSERT_TRUE(shape->SaveDocument(path));
        const std::unique_ptr<CFODrawPortsShape> read = MakeBoilerByName(row.className);
        ASSERT_TRUE(read->OpenDocument(path));
        EXPECT_EQ(SerializedBytes(*read), SerializedBytes(*shape));

        QFile empty(folder.filePath("empty.shape"));
        // Opening for writing creates the file or empties it, so the same name serves in each
        // round.
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        empty.close();
        const std::vector<BYTE> before = SerializedBytes(*read);
        // Opening an empty file counts as success, yet the shape must keep all it had.
        EXPECT_TRUE(read->OpenDocument((folder.filePath("empty.shape")).toUtf8().constData()));
        EXPECT_EQ(SerializedBytes(*read), before);
        // The folder in this path was not created, so saving has to report failure through its
        // result.
        EXPECT_FALSE(read->SaveDocument((folder.filePath("missing/folder.shape")).toUtf8().constData()));
    }
}

TEST(BoilerShapes, ADoubleClickChangesNothing)
{
    for (const BoilerClassRow& row : BoilerClasses()) {
        SCOPED_TRACE(row.className);
        const std::unique_ptr<CFODrawPortsShape> shape = Created(row);
        const std::vector<BYTE> before = SerializedBytes(*shape);
        // Shift and Control are held down as well, so that a branch on the modifier keys would be
        // noticed.
        shape->OnLButtonDblClk(MK_SHIFT | MK_CONTROL, shape->GetPosition().CenterPoint());
        EXPECT_EQ(SerializedBytes(*shape), before);
    }
}

// --- drawing ------------------------------------------------------------

constexpr COLORREF kFill = RGB(255, 0, 0);
constexpr COLORREF kPattern = RGB(0, 0, 255);
// COLORREF keeps red in the lowest byte and QRgb keeps blue there, so the pixel checks write the
// colours as QRgb numbers: this one is 0x00A000.
constexpr COLORREF kShadow = RGB(0, 160, 0);

// Masks the alpha byte away, leaving a plain 0xRRGGBB value to compare.
QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// A pump on (0, 0)-(100, 100): its casing a circle of radius 50 around
// (50, 50), its outlet from (75, 0) to (100, 50), its foot below the box.
std::unique_ptr<CFODrawPortsShape> PaintablePump(UINT brush, BOOL flat)
{
    // A box of 100 by 100 at the origin makes pixel positions read as percentages of the box.
    auto pump = std::make_unique<CPDPumpShape>();
    CRect box(0, 0, 100, 100);
    pump->Create(box);
    pump->SetBkColor(kFill);
    pump->SetPatternColor(kPattern);
    pump->SetBrushType(brush);
    pump->SetFlat(flat);
    return pump;
}

TEST(BoilerShapes, ThePumpsCasingTakesItsBrushOnlyWhenPlainOrShadedElseTheCylinder)
{
    // Brush 44 shades the casing from the fill colour on the left to the
    // pattern colour on the right.
    const QImage shaded = PaintedOnWhite(*PaintablePump(FO_BRUSH_SHADE_HORZ, FALSE), 140, 140);
    // The point lies just inside the casing's left edge, which is at x = 0 on this row. The limit
    // of 200 leaves room for the shading having already moved on from pure red.
    EXPECT_GT(qRed(shaded.pixel(4, 50)), 200);
    EXPECT_GT(qBlue(shaded.pixel(96, 50)), 200);

    // Brush 5, a hatch: the casing is the cylinder, the pattern colour at
    // both sides and the fill colour near the middle; the outlet hatches.
    const QImage hatched = PaintedOnWhite(*PaintablePump(5, FALSE), 140, 140);
    // The casing is tested at both sides: a left-to-right shade, as above, would have the fill
    // colour here.
    EXPECT_GT(qBlue(hatched.pixel(4, 50)), 200);
    EXPECT_GT(qBlue(hatched.pixel(96, 50)), 200);
    EXPECT_GT(qRed(hatched.pixel(45, 50)), 200);
    bool fill = false;
    bool pattern = false;
    // This patch lies in the outlet and clear of the casing. Its nearest corner (84, 11) is about
    // 51.7 from the centre (50, 50), outside the radius of 50.
    for (int y = 3; y < 12; ++y) {
        for (int x = 84; x < 96; ++x) {
            fill |= Pixel(hatched, x, y) == 0xFF0000;
            pattern |= Pixel(hatched, x, y) == 0x0000FF;
        }
    }
    // A hatch shows both colours. A solid fill would give only one of them.
    EXPECT_TRUE(fill && pattern);
}

TEST(BoilerShapes, APumpDrawnFlatAndThePumpsAndSwitchsShadowsShowTheirParts)
{
    auto pump = PaintablePump(FO_BRUSH_SOLID, TRUE);
    pump->SetShadow(TRUE);
    pump->SetShadowColor(kShadow);
    const QImage flat = PaintedOnWhite(*pump, 140, 140);
    // Drawn flat, the casing has the exact fill colour at its centre, with no shading.
    EXPECT_EQ(Pixel(flat, 50, 50), 0xFF0000u);
    // Right of the outlet, inside its shadow.
    EXPECT_EQ(Pixel(flat, 103, 20), 0x00A000u);

    CPDSwitchShape button;
    CRect box(10, 10, 50, 50);
    button.Create(box);
    button.SetShadow(TRUE);
    button.SetShadowColor(kShadow);
    const QImage switchImage = PaintedOnWhite(button, 80, 80);
    // Two pixels beyond the button's right and bottom edges, where only the shadow can have put
    // colour.
    EXPECT_EQ(Pixel(switchImage, 52, 52), 0x00A000u);
}

// Paints each class both raised and flat and walks over the whole image, so a stray pixel anywhere
// is found.
TEST(BoilerShapes, EveryClassPaintsInsideItsRectangleAndShadow)
{
    for (const BoilerClassRow& row : BoilerClasses()) {
        SCOPED_TRACE(row.className);
        // The box keeps clear of the image's edges, so paint that strays to the left or above
        // still falls on the image.
        const std::unique_ptr<CFODrawPortsShape> shape = Created(row, CRect(20, 20, 140, 180));
        // White counts as unpainted below, so the fill has to be a colour that stands out from it.
        shape->SetBkColor(kFill);
        shape->SetShadow(TRUE);
        for (const BOOL flat : {FALSE, TRUE}) {
            shape->SetFlat(flat);
            const QImage image = PaintedOnWhite(*shape, 240, 240);
            // The ports' marks may stand out of the rectangle a little.
            CRect reach = shape->GetMaxRect();
            reach.InflateRect(5, 5);
            int painted = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (Pixel(image, x, y) == 0xFFFFFF) continue;
                    ++painted;
                    EXPECT_TRUE(reach.PtInRect(CPoint(x, y))) << x << ", " << y;
                }
            }
            // Without a least amount of paint, a shape that draws nothing would pass the check
            // above.
            EXPECT_GT(painted, 100);
        }
    }
}

} // namespace
