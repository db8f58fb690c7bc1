/*
 * Checks the text indicator and the static text as shapes: the text they show, the bytes they
 * archive, their copies, their painted pixels, the dialogs a double-click opens, and how the
 * factory and a project file bring them forth. The helpers make a shape with a box, send it
 * through archive bytes and back, or separate its own fields from those of the kit. TextShapeTest
 * cases read live items from an open project, while PMDProjectTest cases work on the diagram
 * model.
 */
#include "tests/support/ArchiveBytes.h"
#include "tests/workbench/NextModalDialog.h"
#include "tests/workbench/diagram/PMDProjectFixture.h"
#include "tests/workbench/diagram/shapes/PaintedShape.h"
#include "tests/workbench/diagram/shapes/PlacedTextShapes.h"
#include "tests/workbench/diagram/shapes/TextShapeFixture.h"

#include "workbench/diagram/shapes/PMDStaticTextShape.h"
#include "workbench/diagram/shapes/PMDTextConfigDlg.h"
#include "workbench/diagram/shapes/PMDTextIndicatorConfigDlg.h"
#include "workbench/diagram/shapes/PMDTextIndicatorShape.h"

#include <QImage>
#include <QLineEdit>

namespace {

// Gives the shape a real box of 160 x 30, which the painting and double-click tests need. The
// caption set here is not the painted text: a static text fresh from this helper paints no dark
// pixel inside its box.
template <typename Shape>
std::unique_ptr<Shape> CreatedShape()
{
    auto shape = std::make_unique<Shape>();
    CRect box(0, 0, 160, 30);
    shape->Create(box, "显示标签");
    return shape;
}

// Serialize both writes and reads, depending on the archive's mode. The bytes are read into a
// newly constructed shape, so a value that differs from the defaults can only have come through
// the archive.
template <typename Shape>
std::unique_ptr<Shape> Reloaded(Shape& shape)
{
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { shape.Serialize(ar); });
    auto loaded = std::make_unique<Shape>();
    LoadBytes(bytes, [&](CArchive& ar) { loaded->Serialize(ar); });
    return loaded;
}

// The bytes a shape writes after its kit part.
std::vector<BYTE> OwnPart(CFODrawShape& shape, CFOStaticShape& kitPart)
{
    const std::vector<BYTE> whole = StoreBytes([&](CArchive& ar) { shape.Serialize(ar); });
    // The qualified call bypasses virtual dispatch, so only the kit's fields are written even
    // though the object is a derived shape. Callers pass the same object for both parameters,
    // which makes the two byte runs comparable.
    const std::vector<BYTE> kit = StoreBytes([&](CArchive& ar) { kitPart.CFOStaticShape::Serialize(ar); });
    EXPECT_TRUE(std::equal(kit.begin(), kit.end(), whole.begin())) << "the kit part comes first";
    return {whole.begin() + static_cast<std::ptrdiff_t>(kit.size()), whole.end()};
}

// Paints the shape on white and counts the dark pixels inside its box,
// its outline left out.
int DarkPixelsInside(CFODrawShape& shape)
{
    const QImage image = PaintedOnWhite(shape, 200, 50);
    const CRect box = shape.GetSnapRect();
    int dark = 0;
    // The margin of 3 pixels keeps the border out of the count. For the box (0, 0, 160, 30) the
    // loops visit rows 3 to 26 and columns 3 to 156, all within the 200 x 50 picture.
    for (int y = box.top + 3; y < box.bottom - 3; ++y)
        for (int x = box.left + 3; x < box.right - 3; ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

} // namespace

TEST(PMDTextIndicatorShapeTest, NewIndicatorWithoutProjectShowsItsPrefixAndNothingElse)
{
    CPMDTextIndicatorShape shape;
    EXPECT_EQ(shape.GetType(), 604u);
    EXPECT_TRUE(shape.IsPolyObject());
    EXPECT_EQ(shape.GetDataItemID(), -1);
    // The layout is prefix, colon, space, value, space, unit. With value and unit empty, both
    // spaces remain.
    EXPECT_EQ(shape.GetShownText(), "实时数据:  ");
}

TEST_F(TextShapeTest, IndicatorShowsTheLiveValueOfItsItem)
{
    CPMDTextIndicatorShape shape;
    shape.SetPrefix("出口温度");
    shape.SetUnit("℃");
    // Item 12 holds -0.00004, which four decimals round to zero with the sign kept. Neither -1 nor
    // 99 names an item, so the value stays empty while prefix and unit are still shown.
    const std::vector<std::pair<int, const char*>> cases = {
        {11, "出口温度: 12.3000 ℃"}, {12, "出口温度: -0.0000 ℃"}, {-1, "出口温度:  ℃"}, {99, "出口温度:  ℃"},
    };
    for (const auto& [id, shown] : cases) {
        shape.SetDataItemID(id);
        EXPECT_EQ(shape.GetShownText(), shown) << "item " << id;
    }
    shape.SetDataItemID(11);
    // The shape is not touched after this change, so the new text shows that it holds the item's
    // number and not a copied value.
    Item(11).SetData(80.5);
    EXPECT_EQ(shape.GetShownText(), "出口温度: 80.5000 ℃") << "the value is read at every paint";
}

TEST_F(TextShapeTest, IndicatorArchiveHoldsItemPrefixAndUnitAfterTheKitPart)
{
    auto shape = CreatedShape<CPMDTextIndicatorShape>();
    shape->SetDataItemID(11);
    shape->SetPrefix("出口温度");
    shape->SetUnit("");
    // The expected bytes come straight from the archive operators. The whole vectors are compared,
    // so an added field, another order or a wider item number would fail here.
    const std::vector<BYTE> expected = StoreBytes([](CArchive& ar) {
        ar << std::int32_t{11} << CString("出口温度") << CString("");
    });
    EXPECT_EQ(OwnPart(*shape, *shape), expected) << "no version number precedes them";

    auto loaded = Reloaded(*shape);
    EXPECT_EQ(loaded->GetDataItemID(), 11);
    EXPECT_EQ(loaded->GetPrefix(), "出口温度");
    EXPECT_EQ(loaded->GetUnit(), "");
    // The box belongs to the kit part, so this covers the other half of the record.
    EXPECT_EQ(loaded->GetSnapRect(), shape->GetSnapRect());
    EXPECT_EQ(loaded->GetShownText(), "出口温度: 12.3000 ");
}

TEST_F(TextShapeTest, StaticTextArchiveHoldsItsTextByteForByte)
{
    auto shape = CreatedShape<CPMDStaticTextShape>();
    shape->SetText("1#反应釜 进料");
    EXPECT_EQ(OwnPart(*shape, *shape), StoreBytes([](CArchive& ar) { ar << CString("1#反应釜 进料"); }));
    EXPECT_EQ(Reloaded(*shape)->GetText(), "1#反应釜 进料");
    EXPECT_EQ(shape->GetType(), 1310u);
}

TEST_F(TextShapeTest, TruncatedTextShapeRecordIsDamage)
{
    auto shape = CreatedShape<CPMDTextIndicatorShape>();
    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { shape->Serialize(ar); });
    // The record ends with the prefix and unit strings, so the cut falls inside them. Running out
    // of bytes has to surface as an exception and not as a shape with half its settings.
    bytes.resize(bytes.size() - 3);
    CPMDTextIndicatorShape loaded;
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
}

TEST_F(TextShapeTest, CopiesKeepTheirSettings)
{
    auto indicator = CreatedShape<CPMDTextIndicatorShape>();
    indicator->SetDataItemID(12);
    indicator->SetPrefix("压力");
    indicator->SetUnit("MPa");
    // Copy returns the base type; the casts show that the copy has the derived class and is not
    // just a kit shape with the same box.
    const std::unique_ptr<CFODrawShape> copy = indicator->Copy();
    auto* indicatorCopy = dynamic_cast<CPMDTextIndicatorShape*>(copy.get());
    ASSERT_NE(indicatorCopy, nullptr);
    EXPECT_EQ(indicatorCopy->GetDataItemID(), 12);
    EXPECT_EQ(indicatorCopy->GetPrefix(), "压力");
    EXPECT_EQ(indicatorCopy->GetUnit(), "MPa");
    EXPECT_EQ(indicatorCopy->GetType(), 604u);
    EXPECT_EQ(indicatorCopy->GetSnapRect(), indicator->GetSnapRect());

    auto label = CreatedShape<CPMDStaticTextShape>();
    label->SetText("冷却水");
    const std::unique_ptr<CFODrawShape> labelCopy = label->Copy();
    ASSERT_NE(dynamic_cast<CPMDStaticTextShape*>(labelCopy.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CPMDStaticTextShape*>(labelCopy.get())->GetText(), "冷却水");
}

TEST_F(TextShapeTest, TextShapesPaintTheirTextInsideTheirBox)
{
    auto label = CreatedShape<CPMDStaticTextShape>();
    // This zero is the baseline for the counts below: dark pixels found after SetText can only
    // come from the text.
    EXPECT_EQ(DarkPixelsInside(*label), 0) << "an empty text draws only the fill and the border";
    label->SetText("冷却水 COOLING");
    EXPECT_GT(DarkPixelsInside(*label), 20);

    auto indicator = CreatedShape<CPMDTextIndicatorShape>();
    indicator->SetDataItemID(99);
    EXPECT_GT(DarkPixelsInside(*indicator), 20) << "an item that is not there still shows the prefix";
}

TEST_F(TextShapeTest, DoubleClickOpensTheShapesDialog)
{
    auto indicator = CreatedShape<CPMDTextIndicatorShape>();
    // The action is registered before the double-click, because OnLButtonDblClk returns only once
    // the dialog has closed.
    WhenNextModalOpens<CPMDTextIndicatorConfigDlg>([](CPMDTextIndicatorConfigDlg& dialog) {
        EXPECT_EQ(dialog.PrefixEdit().text(), QStringLiteral("实时数据"));
        dialog.UnitEdit().setText(QStringLiteral("kPa"));
        // Accepting the dialog is enough to have the unit stored, as the check after the
        // double-click shows.
        dialog.accept();
    });
    indicator->OnLButtonDblClk(0, CPoint(10, 10));
    EXPECT_EQ(indicator->GetUnit(), "kPa");

    auto label = CreatedShape<CPMDStaticTextShape>();
    WhenNextModalOpens<CPMDTextConfigDlg>([](CPMDTextConfigDlg& dialog) {
        dialog.TextEdit().setText(QStringLiteral("进料泵"));
        dialog.accept();
    });
    label->OnLButtonDblClk(0, CPoint(10, 10));
    EXPECT_EQ(label->GetText(), "进料泵");
}

TEST_F(PMDProjectTest, TheFactoryMakesTextShapesWithTheirDefaultBoxesAndBindsNothing)
{
    // An empty rectangle stands for a drop point, and the factory lays the default box around it.
    // The indicator's 160 x 30 gives 100 - 80 = 20 to 180 across and 85 to 115 down; the static
    // text's 80 x 19 gives 60 to 140 and 91 to 110.
    CRect drop(100, 100, 100, 100);
    std::unique_ptr<CFODrawShape> indicator = Model()->DoCreateShapeByType(604, drop, "", nullptr);
    ASSERT_NE(dynamic_cast<CPMDTextIndicatorShape*>(indicator.get()), nullptr);
    EXPECT_EQ(indicator->GetSnapRect(), CRect(20, 85, 180, 115));
    EXPECT_EQ(indicator->GetObjectCaption(), "显示标签");

    // The caption passed in is not kept: "标签" goes in and the static text's caption is empty,
    // whereas the indicator above got "显示标签" from an empty one.
    std::unique_ptr<CFODrawShape> label = Model()->DoCreateShapeByType(1310, drop, "标签", nullptr);
    ASSERT_NE(dynamic_cast<CPMDStaticTextShape*>(label.get()), nullptr);
    EXPECT_EQ(label->GetSnapRect(), CRect(60, 91, 140, 110));
    EXPECT_EQ(label->GetObjectCaption(), "");
    EXPECT_TRUE(Model()->GetBoundShapes().empty());
}

TEST_F(PMDProjectTest, TextShapesComeBackWithTheProjectFile)
{
    const auto [indicator, label] = PlaceTextShapes(*Model(), "液位", "%", 7, "原料罐区");
    ASSERT_NE(indicator, nullptr);
    ASSERT_NE(label, nullptr);

    ReopenProject();
    ASSERT_EQ(Model()->GetShapeCount(), 2);
    // The shapes are fetched again by index, since the earlier pointers belong to the project
    // before it was reopened. The file keeps the order of placing: indicator first, then static
    // text.
    auto* indicatorBack = dynamic_cast<CPMDTextIndicatorShape*>(Model()->GetShapeAt(0));
    auto* labelBack = dynamic_cast<CPMDStaticTextShape*>(Model()->GetShapeAt(1));
    ASSERT_NE(indicatorBack, nullptr);
    ASSERT_NE(labelBack, nullptr);
    EXPECT_EQ(indicatorBack->GetPrefix(), "液位");
    EXPECT_EQ(indicatorBack->GetUnit(), "%");
    EXPECT_EQ(indicatorBack->GetDataItemID(), 7);
    EXPECT_EQ(indicatorBack->GetSnapRect(), CRect(100, 100, 260, 130));
    EXPECT_EQ(labelBack->GetText(), "原料罐区");
    // The indicator's item number is a plain setting, so even with item 7 it does not count among
    // the bound shapes.
    EXPECT_TRUE(Model()->GetBoundShapes().empty());
}
