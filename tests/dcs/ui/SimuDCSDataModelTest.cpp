/*
 * Checks what the data model makes from a type number and a dropped rectangle: the class, box,
 * caption and picture of the shape. A click is a rectangle too small to be a drag, and it gives
 * the type's default size. The toolbox test sends each shipped item through the same factory, so
 * an item without a matching shape or icon file shows up here. The last test follows the page key
 * that the model hands to alarming shapes.
 */
#include "dcs/ui/BackgroundShape.h"
#include "dcs/ui/DCSPictureShape.h"
#include "dcs/ui/DCSShapeFactory.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/LevelInstrumentShape.h"
#include "dcs/ui/OperationShape.h"
#include "dcs/ui/SimuDCSBoxBar.h"
#include "dcs/ui/SimuDCSDataModel.h"
#include "dcs/ui/SwitchShapes.h"
#include "platform/diagramkit/ProgramFolder.h"
#include "platform/ui/QtText.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <cstdint>

TEST(SimuDCSDataModel, NewPageIsLandscapeAndEditable)
{
    CSimuDCSDataModel model;
    EXPECT_TRUE(model.IsDesignMode());
    // 2 is the Windows print setting for landscape.
    EXPECT_EQ(model.GetPrintOrientation(), 2);
    EXPECT_FALSE(model.IsSnapToGrid());
}

TEST(SimuDCSDataModel, DropBoxRule)
{
    // The type asked for, the rectangle as dragged, and the box the shape should get.
    struct Case {
        UINT type;
        CRect drop;
        CRect box;
    };
    const Case cases[] = {
        // A click gives the type's default size centred on the click.
        {6002, CRect(100, 50, 100, 50), CRect(20, 35, 180, 65)},
        {6001, CRect(100, 50, 100, 50), CRect(50, 0, 150, 100)},
        {6100, CRect(100, 50, 100, 50), CRect(80, 40, 120, 60)},
        // 8 wide and 20 or more high stays; 19 high is a click.
        {6100, CRect(10, 10, 18, 40), CRect(10, 10, 18, 40)},
        {6100, CRect(10, 10, 18, 29), CRect(-10, 0, 30, 20)},
        // Right to left: normalised when used, but a default box is centred
        // on the left and top as given.
        {6100, CRect(300, 200, 100, 50), CRect(100, 50, 300, 200)},
        {6100, CRect(108, 10, 100, 15), CRect(88, 0, 128, 20)},
    };
    // Worked through for 6100, whose default is 40 by 20: a drop at (10, 10) only 19 high is
    // centred there, giving -10 to 30 across and 0 to 20 down, so a box may start below zero. The
    // last case centres on left 108 as given, not on the smaller 100, and so spans 88 to 128.
    for (const Case& c : cases)
        EXPECT_EQ(DCSShapeBox(c.type, c.drop), c.box) << c.type << " " << c.drop.left << "," << c.drop.top;
}

TEST(SimuDCSDataModel, BackgroundTypesAndPictures)
{
    CSimuDCSDataModel model;
    struct Case {
        UINT type;
        UINT madeType;
        const char* picture;
    };
    // The picture number is the type less 6100 plus one, so 6108 uses 09.png. Type 6160 is the
    // exception: it is made as 6109 and shows that type's picture.
    const Case cases[] = {
        {6100, 6100, "pmdres/DCSController/Background/01.png"},
        {6108, 6108, "pmdres/DCSController/Background/09.png"},
        {6109, 6109, "pmdres/DCSController/Background/10.png"},
        {6160, 6109, "pmdres/DCSController/Background/10.png"},
        {6125, 6125, "pmdres/DCSController/Background/26.png"},
        {6159, 6159, "pmdres/DCSController/Background/60.png"},
    };
    for (const Case& c : cases) {
        CRect rect(10, 10, 210, 130);
        const std::unique_ptr<CFODrawShape> shape = model.DoCreateShapeByType(c.type, rect, CString(), nullptr);
        auto* background = dynamic_cast<CBackgroundShape*>(shape.get());
        // The lines below use the pointer, so a wrong class has to end the test here.
        ASSERT_NE(background, nullptr) << c.type;
        EXPECT_EQ(background->GetType(), c.madeType);
        // PictureOf counts from zero: 6109 gives index 9 and the file 10.png.
        EXPECT_EQ(CBackgroundShape::PictureOf(static_cast<int>(c.madeType - 6100)), c.picture);
        EXPECT_EQ(background->GetSnapRect(), CRect(10, 10, 210, 130));
        // Of these cases only 6100 gets a caption; the others stay empty.
        EXPECT_EQ(background->GetObjectCaption(), c.type == 6100 ? "背景图-1001" : "");
        // The shipped pictures load; the others leave the shape without one.
        EXPECT_EQ(background->HasImage() != FALSE, QFileInfo::exists(ToQString(FOGetProgramFolder() + "/" + c.picture)));
    }
    // Numbers outside the known types, among them 6161 just past the last background, give null
    // instead of a substitute shape.
    for (const UINT kitType : {0u, 6050u, 6161u}) {
        CRect rect(10, 10, 50, 50);
        EXPECT_EQ(model.DoCreateShapeByType(kitType, rect, CString(), nullptr), nullptr) << kitType;
    }
}

TEST(BackgroundShape, ReadsBackItsTypeWhateverItsTrailerHolds)
{
    CSimuDCSDataModel model;
    CRect rect(0, 0, 400, 240);
    const std::unique_ptr<CFODrawShape> shape = model.DoCreateShapeByType(6103, rect, CString(), nullptr);
    auto bytes = StoreBytes([&](CArchive& ar) { shape->Serialize(ar); });
    // Guards the step back of four bytes from the end below.
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 4, bytes.end()), (std::vector<BYTE>{0, 0, 0, 0}));
    // The trailer is written as zeros. With 7 in its last byte the load must still consume it,
    // leaving no bytes over, and must not let it change the type.
    bytes.back() = 7;
    CBackgroundShape loaded;
    LoadBytes(bytes, [&](CArchive& ar) {
        loaded.Serialize(ar);
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
    });
    EXPECT_EQ(loaded.GetType(), 6103u);
    EXPECT_EQ(loaded.GetSnapRect(), CRect(0, 0, 400, 240));
    EXPECT_EQ(loaded.HasImage(), dynamic_cast<CFOImageShape&>(*shape).HasImage());
    // The copy is a temporary that lives until the end of this statement, long enough for GetType.
    EXPECT_EQ(dynamic_cast<CBackgroundShape*>(loaded.Copy().get())->GetType(), 6103u);
}

TEST(SimuDCSBoxBar, ShippedItemsAreMadeByTheFactoryAndHaveIcons)
{
    CSimuDCSBoxBar bar;
    ASSERT_TRUE(bar.Create(nullptr, "功能组件", 1212));
    // Without a page the loops below would pass having checked nothing.
    ASSERT_GT(bar.GetPageCount(), 0);
    EXPECT_EQ(bar.GetItemList().front().m_nID, 100);
    CSimuDCSDataModel model;
    for (int page = 0; page < bar.GetPageCount(); ++page) {
        for (const CFOToolBoxItem& item : bar.GetPageItems(page)) {
            // An empty rectangle counts as a click, so each item gets its default box.
            CRect rect(0, 0, 0, 0);
            const std::unique_ptr<CFODrawShape> shape = model.DoCreateShapeByType(item.m_nType, rect, CString(), &item);
            ASSERT_NE(shape, nullptr) << item.m_nType;
            // A picture is required of types missing from the kind table and of kinds that name
            // one. Only a registered kind without a picture is let off. The null test must come
            // first because the second half reads through the pointer.
            if (FindDCSShapeKind(item.m_nType) == nullptr || FindDCSShapeKind(item.m_nType)->picture != nullptr) {
                auto* pictured = dynamic_cast<CFOImageShape*>(shape.get());
                ASSERT_NE(pictured, nullptr) << item.m_nType;
                EXPECT_TRUE(pictured->HasImage()) << item.m_nType;
            }
            EXPECT_TRUE(QFileInfo::exists(ToQString(bar.GetShapesFolder() + "/" + item.m_strIcon))) << item.m_nType;
        }
    }
}

TEST(SimuDCSDataModel, RegisteredShapesAreMadeWithTheirDefaultBoxCaptionAndPicture)
{
    CSimuDCSDataModel model;
    CRect click(100, 50, 100, 50);
    const std::unique_ptr<CFODrawShape> picture = model.DoCreateShapeByType(kDCSSwitchType, click, CString(), nullptr);
    ASSERT_NE(dynamic_cast<CSwitchShape*>(picture.get()), nullptr);
    // The switch is 50 by 50 by default: 25 to each side of the click at (100, 50).
    EXPECT_EQ(picture->GetSnapRect(), CRect(75, 25, 125, 75));
    EXPECT_EQ(picture->GetPointCount(), 4);
    EXPECT_TRUE(static_cast<CSwitchShape&>(*picture).HasImage());
    const std::unique_ptr<CFODrawShape> plain = model.DoCreateShapeByType(kDCSOperationType, click, CString(), nullptr);
    ASSERT_NE(dynamic_cast<COperationShape*>(plain.get()), nullptr);
    EXPECT_EQ(plain->GetSnapRect(), CRect(80, 40, 120, 60));
    EXPECT_EQ(plain->GetObjectCaption(), "操作");
}

// A page's alarming shapes file under its key however they come in: made
// there, pasted, restored by undo, or already there when the key is set
// (read), whichever page is active.
TEST(SimuDCSDataModel, AlarmingShapesTakeThePagesKey)
{
    CSimuDCSDataModel model;
    CRect box(10, 10, 200, 50);
    auto* before = dynamic_cast<CDataInstrumentShape*>(model.AddShapeByType(kDCSDataInstrumentType, box));
    ASSERT_NE(before, nullptr);
    model.SetPageKey(17);
    // Setting the key also reaches shapes that were on the page before it had one.
    EXPECT_EQ(before->m_nPageKey, 17);

    auto* made = dynamic_cast<CDataInstrumentShape*>(model.AddShapeByType(kDCSDataInstrumentType, box));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_nPageKey, 17);
    std::vector<std::unique_ptr<CFODrawShape>> pasted;
    // The copy may bring the key along from its source; the new level instrument has never been on
    // a page, so its key can come only from AddShapes.
    pasted.push_back(made->Copy());
    pasted.push_back(std::make_unique<CLevelInstrumentShape>());
    for (CFODrawShape* shape : model.AddShapes(std::move(pasted)))
        EXPECT_EQ(dynamic_cast<CBaseComponentWithAlarm&>(*shape).m_nPageKey, 17);
    // Cleared before removal, so the 17 found after the undo must have been set when the shape
    // came back. The pointer stays usable because undo restores the same object.
    made->m_nPageKey = 0;
    ASSERT_TRUE(model.RemoveShape(made));
    model.Undo();
    EXPECT_EQ(made->m_nPageKey, 17);
}
