// The shipped tool box (data/Shapes beside the program) against the
// diagram's factory and the engine, and shapes dropped from it with the
// mouse.

#include "tests/workbench/diagram/PMDViewFixture.h"

#include "engine/flow/SimuPump.h"
#include "engine/flow/SimuValve.h"
#include "workbench/diagram/PMDShapeTable.h"

#include <QFileInfo>
#include <QUndoStack>

namespace {

// Places tool-box items on the diagram in three ways: straight through the model for the items of
// each page, by mouse for a pump and a valve, and by copy and paste. The engine is then asked
// whether it holds matching devices and streams. Kit types link the steps: they find the table
// row, choose the item to click and identify the shape made. Ports are chosen by stream direction,
// -1 for the outlet and 1 for the inlet.
TEST_F(PMDViewTest, EveryShippedToolBoxItemMakesItsShapeWithItsIconAndEngineObject)
{
    // Its pages are read when it is first shown.
    CPMDPageBox* box = PageBox();
    EXPECT_EQ(box->GetPageCount(), 0);
    Frame()->OnCmdMsg(ID_MODELER_SHOW_TOOLBOX, nullptr);
    ASSERT_GT(box->GetPageCount(), 0);
    EXPECT_EQ(box->GetItemList().front().m_nID, 100);
    for (int page = 0; page < box->GetPageCount(); ++page) {
        EXPECT_FALSE(box->GetPageItems(page).empty()) << page;
        for (const CFOToolBoxItem& item : box->GetPageItems(page)) {
            const PMDShapeRow* row = FindPMDShapeRow(item.m_nType);
            ASSERT_NE(row, nullptr) << item.m_nType;
            EXPECT_TRUE(QFileInfo::exists(ToQString(box->GetShapesFolder() + "/" + item.m_strIcon))) << item.m_nType;
            // The box has no width or height, so it gives the shape a place but no size.
            CRect rect(100, 100, 100, 100);
            CFODrawShape* shape = Model()->AddShapeByType(item.m_nType, rect, item.m_strCaption, &item);
            ASSERT_NE(shape, nullptr) << item.m_nType;
            auto* bound = dynamic_cast<CPMDBaseShape*>(shape);
            // Only rows that join the bound list must yield a shape with an engine object; for
            // other items the cast may give null.
            if (row->joinsBoundList) {
                ASSERT_NE(bound, nullptr) << item.m_nType;
                EXPECT_NE(bound->GetSimuObject(), nullptr) << item.m_nType;
            }
        }
    }
    ExpectEngineListsAgree();
}

TEST_F(PMDViewTest, ShapesDroppedFromTheToolBoxAreJoinedByAPipeDrawnWithTheMouse)
{
    CFODrawShape* pump = Drop(1304, CPoint(150, 200));
    ASSERT_NE(pump, nullptr);
    CFODrawShape* valve = Drop(1302, CPoint(400, 200));
    ASSERT_NE(valve, nullptr);
    EXPECT_EQ(pump->GetType(), 1304u);
    // The clicked point becomes the centre: a valve 20 units wide and high at (400, 200) spans 390
    // to 410 and 190 to 210.
    EXPECT_EQ(valve->GetSnapRect(), CRect(390, 190, 410, 210));
    auto* pumpDevice = dynamic_cast<CPMDDeviceShape*>(pump);
    auto* valveDevice = dynamic_cast<CPMDDeviceShape*>(valve);
    ASSERT_NE(pumpDevice, nullptr);
    ASSERT_NE(valveDevice, nullptr);
    EXPECT_TRUE(EngineListsDevice(pumpDevice->GetDevice()));
    EXPECT_TRUE(EngineListsDevice(valveDevice->GetDevice()));

    CPMDPortShape* from = PortOf(pump, -1);
    CPMDPortShape* to = PortOf(valve, 1);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    DrawPipe(from, to);
    CPMDBaseLink* pipe = OnlyPipe();
    ASSERT_NE(pipe, nullptr);
    ASSERT_NE(pipe->GetStream(), nullptr);
    EXPECT_EQ(pipe->GetStream()->GetFromConnPoint(), from->GetConnPoint());
    EXPECT_EQ(pipe->GetStream()->GetToConnPoint(), to->GetConnPoint());

    // Undoing the drop takes the valve and its device away again.
    Key(Qt::Key_Z, Qt::ControlModifier);
    // The first undo took the pipe and this one takes the valve, leaving the pump. The valve is
    // still read below, so its shape and device must outlive their removal.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_LT(Model()->IndexOf(valve), 0);
    EXPECT_FALSE(EngineListsDevice(valveDevice->GetDevice()));
    ExpectEngineListsAgree();
}

// A pump and a valve copied with the pipe between them come back as one
// undoable step, selected: the new pump and valve with the copied settings,
// 5 units right and down, joined by a new pipe on a new stream.
TEST_F(PMDViewTest, APasteMakesTheCopiedDevicesAndTheirPipeAsOneSelectedStep)
{
    CRect pumpBox(100, 100, 140, 140);
    CFODrawShape* pump = Model()->AddShapeByType(1304, pumpBox);
    CRect valveBox(300, 110, 320, 130);
    CFODrawShape* valve = Model()->AddShapeByType(1302, valveBox);
    ASSERT_NE(pump, nullptr);
    ASSERT_NE(valve, nullptr);
    auto* pumpDevice = dynamic_cast<CSimuPump*>(dynamic_cast<CPMDDeviceShape*>(pump)->GetDevice());
    ASSERT_NE(pumpDevice, nullptr);
    pumpDevice->SetCaption("P101");
    pumpDevice->SetHead(35.0);
    pump->SetObjectCaption("进料泵");
    // Drawn from outlet to inlet, which fixes the from and to ends that each pasted stream must
    // repeat.
    DrawPipe(PortOf(pump, -1), PortOf(valve, 1));
    ASSERT_NE(OnlyPipe(), nullptr);

    View()->SelectShape(pump);
    View()->SelectShape(OnlyPipe(), TRUE);
    View()->SelectShape(valve, TRUE);
    Key(Qt::Key_C, Qt::ControlModifier);
    const int shapes = Model()->GetShapeCount();
    const int steps = Model()->GetUndoStack()->count();
    for (int paste = 1; paste <= 2; ++paste) {
        SCOPED_TRACE(paste);
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(Prompts().Messages().empty());
        ASSERT_EQ(Model()->GetShapeCount(), shapes + 3 * paste);
        EXPECT_EQ(Model()->GetUndoStack()->count(), steps + paste) << "one step a paste";
        // Each paste appends three shapes, the devices before the pipe although the pipe was
        // selected second. If shapes is 3, the first paste takes indexes 3, 4 and 5, and the
        // second 6, 7 and 8.
        CFODrawShape* newPump = Model()->GetShapeAt(shapes + 3 * (paste - 1));
        CFODrawShape* newValve = Model()->GetShapeAt(shapes + 3 * (paste - 1) + 1);
        auto* newPipe = dynamic_cast<CPMDBaseLink*>(Model()->GetShapeAt(shapes + 3 * (paste - 1) + 2));
        ASSERT_NE(newPipe, nullptr);
        EXPECT_EQ(View()->GetSelectShapes(), (CFODrawShapeList{newPump, newValve, newPipe}));
        EXPECT_EQ(newPump->GetType(), 1304u);
        // Both pastes are expected here: the offset is counted from the copied pump, 100 + 5 =
        // 105, and does not grow with each paste.
        EXPECT_EQ(newPump->GetSnapRect(), CRect(105, 105, 145, 145));
        EXPECT_EQ(newPump->GetObjectCaption(), "进料泵");
        EXPECT_EQ(newValve->GetObjectCaption(), valve->GetObjectCaption());
        EXPECT_EQ(newValve->GetSnapRect(), CRect(305, 115, 325, 135));
        auto* copy = dynamic_cast<CSimuPump*>(dynamic_cast<CPMDDeviceShape*>(newPump)->GetDevice());
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, pumpDevice);
        EXPECT_EQ(copy->GetHead(), 35.0);
        // Only the device's caption gets the suffix; the caption of the shape, checked above, is
        // copied unchanged.
        EXPECT_EQ(copy->GetCaption(), "P101新的复制");
        EXPECT_TRUE(EngineListsDevice(copy));
        auto* valveCopy = dynamic_cast<CSimuValve*>(dynamic_cast<CPMDDeviceShape*>(newValve)->GetDevice());
        ASSERT_NE(valveCopy, nullptr);
        // Above 0 means that some text stands before the suffix; 0 would be a bare suffix and -1
        // none.
        EXPECT_GT(valveCopy->GetCaption().Find("新的复制"), 0);
        ASSERT_NE(newPipe->GetStream(), nullptr);
        EXPECT_EQ(newPipe->GetStream()->GetFromConnPoint(), PortOf(newPump, -1)->GetConnPoint());
        EXPECT_EQ(newPipe->GetStream()->GetToConnPoint(), PortOf(newValve, 1)->GetConnPoint());
    }
    // The drawn pipe's stream and one for each of the two pastes.
    EXPECT_EQ(Engine()->GetSimuStreamCount(), 3u);
    ExpectEngineListsAgree();

    // One Ctrl+Z takes a whole paste away, devices and stream included.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Model()->GetShapeCount(), shapes + 3);
    EXPECT_EQ(Engine()->GetSimuStreamCount(), 2u);
    ExpectEngineListsAgree();
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Model()->GetShapeCount(), shapes);
    EXPECT_EQ(Engine()->GetSimuStreamCount(), 1u);
    ExpectEngineListsAgree();
}

} // namespace
