// The shipped tool box (data/Shapes beside the program) against the
// diagram's factory and the engine, and shapes dropped from it with the
// mouse.

#include "tests/workbench/diagram/PMDViewFixture.h"

#include "workbench/diagram/PMDShapeTable.h"

#include <QFileInfo>

namespace {

TEST_F(PMDViewTest, EveryShippedToolBoxItemMakesItsShapeWithItsIconAndEngineObject)
{
    CPMDPageBox* box = PageBox();
    ASSERT_GT(box->GetPageCount(), 0);
    EXPECT_EQ(box->GetItemList().front().m_nID, 100);
    for (int page = 0; page < box->GetPageCount(); ++page) {
        EXPECT_FALSE(box->GetPageItems(page).empty()) << page;
        for (const CFOToolBoxItem& item : box->GetPageItems(page)) {
            const PMDShapeRow* row = FindPMDShapeRow(item.m_nType);
            ASSERT_NE(row, nullptr) << item.m_nType;
            EXPECT_TRUE(QFileInfo::exists(ToQString(box->GetShapesFolder() + "/" + item.m_strIcon))) << item.m_nType;
            CRect rect(100, 100, 100, 100);
            CFODrawShape* shape = Model()->AddShapeByType(item.m_nType, rect, item.m_strCaption, &item);
            ASSERT_NE(shape, nullptr) << item.m_nType;
            auto* bound = dynamic_cast<CPMDBaseShape*>(shape);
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
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_LT(Model()->IndexOf(valve), 0);
    EXPECT_FALSE(EngineListsDevice(valveDevice->GetDevice()));
    ExpectEngineListsAgree();
}

} // namespace
