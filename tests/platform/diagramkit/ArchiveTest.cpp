/*
 * Checks that a diagram survives being stored and loaded, and that bad input is refused without
 * harm to the model being loaded into. Most tests build a Diagram, turn it into bytes through a
 * CArchive, and load those bytes into a second model, sometimes after cutting them short or
 * spoiling a value first. Damage shows as a CArchiveException when Serialize is called directly,
 * but as a false result from OpenDocument. The last tests go through real files in a temporary
 * folder.
 */
#include "platform/diagramkit/FODataModel.h"

#include "platform/afx/File.h"
#include "platform/diagramkit/FOImageShape.h"
#include "platform/diagramkit/FOLinkShape.h"
#include "platform/diagramkit/FOPortShape.h"
#include "tests/support/ArchiveBytes.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

namespace {

// A box with two ports, a picture shape with one, a link from the box to
// the picture declared before both in drawing order, and page settings.
struct Diagram {
    CFODataModel model;
    CFODrawPortsShape* box = nullptr;
    CFOImageShape* picture = nullptr;
    CFOLinkShape* link = nullptr;

    Diagram()
    {
        CRect a(0, 0, 80, 40);
        box = static_cast<CFODrawPortsShape*>(model.AddShapeByType(FO_COMP_RECTANGLE, a, "泵"));
        box->CreateDefaultPort(0.0, 0.5);
        CFOPortShape* out = box->CreateDefaultPort(1.0, 0.5);
        auto image = std::make_unique<CFOImageShape>();
        CRect b(200, 0, 240, 40);
        image->Create(b);
        picture = static_cast<CFOImageShape*>(model.InsertShape(std::move(image)));
        CFOPortShape* in = picture->CreateDefaultPort(0.0, 0.5);
        link = model.AddLinkShape(0, {}, out, in, 0);
        // AddLinkShape puts the link behind the shapes it joins. Moving it to index 0 makes the
        // record name ports whose owners come later, so loading has to resolve references to
        // shapes that follow the link.
        model.DetachShape(link);
        model.AttachShape(link, 0);
        // The point (40, 20) is the centre of the 80 by 40 box, so the box turns in place.
        box->RotateShape(90, 40, 20);
        box->SetShadow(TRUE);
        box->SetFontColor(RGB(1, 2, 3));
        model.ShowGrid(FALSE);
        model.SetPrintOrientation(2);
    }
};

TEST(DiagramArchive, RoundTripKeepsShapesPortsLinksAndPage)
{
    Diagram source;
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { source.model.Serialize(ar); });
    const std::string text(bytes.begin(), bytes.end());
    // The record holds class names as plain text, and these names let the loader create the right
    // type again. Renaming one of these classes would therefore affect stored diagrams.
    for (const char* name : {"CFODrawPortsShape", "CFOImageShape", "CFOPortShape", "CFOTurnCornerLinkShape"})
        EXPECT_NE(text.find(name), std::string::npos) << name;

    CFODataModel copy;
    LoadBytes(bytes, [&](CArchive& ar) { copy.Serialize(ar); });
    ASSERT_EQ(copy.GetShapeCount(), 3);
    // List order is kept: the link moved to index 0 comes first, then the box, then the picture.
    CFOLinkShape* link = copy.GetShapeAt(0)->AsLink();
    ASSERT_NE(link, nullptr);
    auto* box = dynamic_cast<CFODrawPortsShape*>(copy.GetShapeAt(1));
    auto* picture = dynamic_cast<CFOImageShape*>(copy.GetShapeAt(2));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(box->GetObjectCaption(), "泵");
    EXPECT_EQ(box->GetModel(), &copy);
    EXPECT_EQ(box->GetPointArray(), source.box->GetPointArray());
    EXPECT_EQ(box->GetRotateAngle(), 90);
    EXPECT_TRUE(box->GetShadow());
    EXPECT_EQ(box->GetDefaultProperty()->GetFontColor(), RGB(1, 2, 3));
    ASSERT_EQ(box->GetPortsCount(), 2);
    EXPECT_EQ(box->GetPortAt(1)->GetParentComp(), box);
    // Both directions must be restored: the link points to its ports, and each port lists the
    // link. Comparing with ports reached through the copy shows that no pointer leads back to the
    // source.
    EXPECT_EQ(link->GetFromPort(), box->GetPortAt(1));
    EXPECT_EQ(link->GetToPort(), picture->GetPortAt(0));
    EXPECT_TRUE(box->GetPortAt(1)->HasLink(link));
    EXPECT_TRUE(picture->GetPortAt(0)->HasLink(link));
    EXPECT_EQ(link->GetPointArray(), source.link->GetPointArray());
    EXPECT_FALSE(copy.IsShowGrid());
    EXPECT_EQ(copy.GetPrintOrientation(), 2);
    // Loading does not count as an edit, so the model starts unmodified and with nothing to undo.
    EXPECT_FALSE(copy.IsModified());
    EXPECT_FALSE(copy.CanUndo());
}

TEST(DiagramArchive, DamagedRecordLeavesTheModelAsItWas)
{
    Diagram source;
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { source.model.Serialize(ar); });
    // The cuts fall at a third, at half and three bytes before the end, so loading fails both
    // early and when nearly everything has been read.
    for (std::size_t cut : {bytes.size() / 3, bytes.size() / 2, bytes.size() - 3}) {
        Diagram target;
        const std::vector<BYTE> truncated(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_THROW(LoadBytes(truncated, [&](CArchive& ar) { target.model.Serialize(ar); }), CArchiveException);
        EXPECT_EQ(target.model.GetShapeCount(), 3);
        // The very same link object must still be there, not just an equal one, so a failed load
        // may not rebuild the target's shapes.
        EXPECT_EQ(target.model.GetShapeAt(0), target.link);
        EXPECT_FALSE(target.model.IsShowGrid());
    }
}

TEST(DiagramArchive, AnOutlineBeyondAnyPageIsDamage)
{
    const struct {
        const char* name;
        // Each case spoils one value of an otherwise good diagram before it is stored.
        std::function<void(Diagram&)> damage;
    } cases[] = {
        {"a point far right", [](Diagram& d) { d.box->GetPoints()[0].x = 2'000'000'000; }},
        {"a point just beyond the bound", [](Diagram& d) { d.box->GetPoints()[1].y = -1'000'001; }},
        {"a position far down", [](Diagram& d) { d.picture->SetPosition(CRect(200, 0, 240, 1'500'000)); }},
        {"a port's place that is no number", [](Diagram& d) { d.box->GetPortAt(0)->SetScale(std::numeric_limits<double>::quiet_NaN(), 0.5); }},
        {"a port's place at infinity",
         [](Diagram& d) { d.box->GetPortAt(1)->SetScale(1.0, std::numeric_limits<double>::infinity()); }},
        {"a page wider than any sheet", [](Diagram& d) { d.model.SetPageSize(CSize(900'000, 1123)); }},
        {"a pen wider than any page", [](Diagram& d) { d.link->SetLineWidth(1'852'397'422); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Diagram source;
        c.damage(source);
        // Storing stands outside the expected throw: a spoilt value is written without complaint,
        // and the check belongs to loading.
        const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { source.model.Serialize(ar); });
        Diagram target;
        EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { target.model.Serialize(ar); }), CArchiveException);
        EXPECT_EQ(target.model.GetShapeCount(), 3);
    }
    // The bound itself still loads.
    Diagram edge;
    // The bound is inclusive on both sides: 1,000,000 and -1,000,000 load, while the -1,000,001
    // above is refused.
    edge.box->GetPoints()[0] = CPoint(1'000'000, -1'000'000);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { edge.model.Serialize(ar); });
    CFODataModel copy;
    LoadBytes(bytes, [&](CArchive& ar) { copy.Serialize(ar); });
    EXPECT_EQ(copy.GetShapeCount(), 3);
}

TEST(DiagramArchive, AKeptFileWithAPictureTwoBillionUnitsWideIsRefused)
{
    const std::string path = VELMORA_DIAGRAMKIT_TEST_DATA "/picture-two-billion-wide.dgm";
    CFODataModel model;
    EXPECT_FALSE(model.OpenDocument(path));
    EXPECT_EQ(model.GetShapeCount(), 0);

    // The same file with the picture's right edge at 160 loads.
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    // The explicit length is needed because both literals contain zero bytes. Without it the first
    // would stop at its leading zero and become an empty text that matches everywhere.
    const std::string huge("\x00\x94\x35\x77", 4);
    const std::string edge("\xa0\x00\x00\x00", 4);
    // The new value is as long as the old one, so everything behind it keeps its place in the
    // record. The replaced bytes cannot match again, so searching on from the same position ends.
    for (std::size_t at = bytes.find(huge); at != std::string::npos; at = bytes.find(huge, at))
        bytes.replace(at, 4, edge);
    LoadBytes(std::vector<BYTE>(bytes.begin(), bytes.end()), [&](CArchive& ar) { model.Serialize(ar); });
    EXPECT_EQ(model.GetShapeCount(), 1);
}

TEST(DiagramArchive, PictureKeepsItsTransparencyThroughTheFile)
{
    QTemporaryDir dir;
    // This format has no transparency of its own, so a transparent pixel in the keyed picture can
    // only come from the colour key.
    QImage bitmap(2, 1, QImage::Format_RGB32);
    bitmap.setPixel(0, 0, qRgb(255, 255, 255));
    bitmap.setPixel(1, 0, qRgb(0, 0, 255));
    const QString bmp = dir.filePath("valve.bmp");
    ASSERT_TRUE(bitmap.save(bmp, "BMP"));
    const QString png = dir.filePath("valve.png");
    ASSERT_TRUE(bitmap.save(png, "PNG"));

    CFOImageShape keyed;
    // The key is white: pixel 0 matches it and becomes transparent, while the blue pixel 1 stays
    // opaque.
    ASSERT_TRUE(keyed.LoadImage(bmp.toStdString(), FO_IMAGE_BMP, RGB(255, 255, 255)));
    EXPECT_EQ(qAlpha(keyed.GetImage().pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(keyed.GetImage().pixel(1, 0)), 255);
    // PNG pictures keep their own transparency: the key is not applied.
    CFOImageShape plain;
    ASSERT_TRUE(plain.LoadImage(png.toStdString(), FO_IMAGE_PNG, 4));
    EXPECT_EQ(qAlpha(plain.GetImage().pixel(0, 0)), 255);
    EXPECT_FALSE(plain.LoadImage(dir.filePath("missing.bmp").toStdString(), FO_IMAGE_BMP, 0));
    // The failed load also drops the PNG picture that the shape held before.
    EXPECT_FALSE(plain.HasImage());

    // A shape can be stored and loaded by itself, without a model around it.
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { keyed.Serialize(ar); });
    CFOImageShape restored;
    LoadBytes(bytes, [&](CArchive& ar) { restored.Serialize(ar); });
    EXPECT_EQ(restored.GetImage().size(), QSize(2, 1));
    EXPECT_EQ(qAlpha(restored.GetImage().pixel(0, 0)), 0);
    EXPECT_EQ(restored.GetImage().pixel(1, 0), qRgb(0, 0, 255));
}

TEST(DiagramArchive, OwnFilesSaveOpenAndAcceptAnEmptyFile)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("page.dgm").toStdString();
    Diagram source;
    ASSERT_TRUE(source.model.SaveDocument(path));
    EXPECT_EQ(source.model.GetFileName(), path);
    CFODataModel reopened;
    ASSERT_TRUE(reopened.OpenDocument(path));
    EXPECT_EQ(reopened.GetShapeCount(), 3);

    const std::string empty = dir.filePath("empty.dgm").toStdString();
    std::ofstream(empty).close();
    // An empty file opens successfully but replaces nothing: the three shapes from the earlier
    // open remain.
    EXPECT_TRUE(reopened.OpenDocument(empty));
    EXPECT_EQ(reopened.GetShapeCount(), 3);

    const std::string damaged = dir.filePath("damaged.dgm").toStdString();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file is opened.
    std::ofstream(damaged) << "not a diagram";
    EXPECT_FALSE(reopened.OpenDocument(damaged));
    EXPECT_EQ(reopened.GetShapeCount(), 3);
    EXPECT_FALSE(reopened.OpenDocument(dir.filePath("missing.dgm").toStdString()));

    // A save that cannot complete leaves the old file alone.
    EXPECT_FALSE(source.model.SaveDocument(dir.filePath("no/such/folder.dgm").toStdString()));
    // A single shape has its own save and open, which need no model.
    CFODrawShape shape;
    CRect r(1, 2, 3, 4);
    shape.Create(r, "x");
    const std::string shapePath = dir.filePath("shape.fos").toStdString();
    ASSERT_TRUE(shape.SaveDocument(shapePath));
    CFODrawShape back;
    ASSERT_TRUE(back.OpenDocument(shapePath));
    EXPECT_EQ(back.GetPosition(), r);
}

} // namespace
