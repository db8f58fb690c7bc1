// The step of a shown DCS page: each live shape (PID controller, data,
// level and switch instruments) reads its item, judges its alarms and
// steps its lamps, and the page repaints only the shapes whose drawing
// changed.

#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/LevelInstrumentShape.h"
#include "dcs/ui/PIDControllerShape.h"
#include "dcs/ui/SimuDCSDataModel.h"
#include "dcs/ui/SimuDCSLinkView.h"
#include "dcs/ui/SwitchShapes.h"
#include "platform/diagramkit/QtBridge.h"
#include "tests/dcs/ui/DCSInstrumentFixture.h"

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr DWORD kDataItem = 1;
constexpr DWORD kLevelItem = 2;
constexpr DWORD kSwitchItem = 3;
constexpr int kPageKey = 12;

// The regions the page canvas is asked to paint.
struct PaintedRegions : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

class LiveShapeStepTest : public DCSInstrumentTest {
protected:
    LiveShapeStepTest()
    {
        m_center.Add(kDataItem, "TI101-仪表数据", 50.0, "%");
        m_center.Add(kLevelItem, "LI101-仪表数据", 50.0, "%");
        m_center.Add(kSwitchItem, "XV101-仪表数据", 1.0);
        // Section index 1, page index 2: page key 12.
        CHaldrinState::SetActiveSectionNumber(1);
        CHaldrinState::SetActiveDocNumber(2);
        m_view.SetCurrentModel(&m_model);
        m_view.resize(900, 600);
        m_view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_view));
        m_view.GetCanvasViewport()->installEventFilter(&m_regions);
    }

    template <class Shape>
    Shape* Add(UINT type, CRect box)
    {
        return dynamic_cast<Shape*>(m_model.AddShapeByType(type, box));
    }
    void SetItem(DWORD id, double value) { m_center.GetProcessDataItemByID(id)->SetData(value); }
    // One step of the page and the repaints it posts; what they painted.
    QRegion Step()
    {
        m_regions.painted = QRegion();
        m_view.OnUpdateIndicators();
        QApplication::processEvents();
        return m_regions.painted;
    }
    QRect OnDevice(const CFODrawShape& shape) const { return ToQRect(m_view.FOLPtoDP(shape.GetMaxRect())); }

    CSimuDCSDataModel m_model;
    CSimuDCSLinkView m_view;
    PaintedRegions m_regions;
};

} // namespace

// For every kind of live shape: a change of its item that leaves what it
// shows as it was repaints nothing; one that changes it repaints that
// shape alone (and no static shape beside it).
TEST_F(LiveShapeStepTest, AShapeWhoseShownValueDoesNotChangeIsNotRepainted)
{
    auto* data = Add<CDataInstrumentShape>(kDCSDataInstrumentType, CRect(20, 20, 180, 50));
    data->m_dwDataItemID = kDataItem;
    data->m_strItemUnit = data->m_strDisplayUnit = "%";
    auto* level = Add<CLevelInstrumentShape>(kDCSLevelInstrumentType, CRect(250, 20, 280, 120));
    level->m_dwDataItemID = kLevelItem;
    auto* indicator = Add<CSwitchInstrumentShape>(kDCSSwitchInstrumentType, CRect(400, 20, 520, 60));
    indicator->m_dwDataItemID = kSwitchItem;
    auto* pid = Add<CPIDControllerShape>(kDCSPIDControllerType, CRect(600, 20, 680, 100));
    pid->GetParameters().Tag = "TIC101";
    pid->GetParameters().PV = 40.5;
    auto* manualSwitch = Add<CSwitchShape>(kDCSSwitchType, CRect(20, 300, 140, 340));
    ASSERT_TRUE(data && level && indicator && pid && manualSwitch);
    QApplication::processEvents();
    Step();

    struct Case {
        const char* kind;
        CFODrawShape* shape;
        std::function<void(double)> set;
        double sameShown;
        double changed;
    };
    const Case cases[] = {
        {"data instrument", data, [&](double v) { SetItem(kDataItem, v); }, 50.001, 51.0},
        {"level instrument", level, [&](double v) { SetItem(kLevelItem, v); }, 50.2, 70.0},
        {"switch indicator", indicator, [&](double v) { SetItem(kSwitchItem, v); }, 1.7, 0.0},
        {"PID controller", pid, [&](double v) { pid->GetParameters().PV = v; }, 40.501, 41.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        c.set(c.sameShown);
        EXPECT_TRUE(Step().isEmpty()) << "repainted while showing the same";
        c.set(c.changed);
        const QRegion painted = Step();
        EXPECT_TRUE(painted.contains(OnDevice(*c.shape)));
        for (const Case& other : cases) {
            if (other.shape != c.shape) {
                EXPECT_FALSE(painted.intersects(OnDevice(*other.shape))) << other.kind;
            }
        }
        EXPECT_FALSE(painted.intersects(OnDevice(*manualSwitch)));
    }
}

// The alarms are judged at the step, painted or not; an unacknowledged
// alarm repaints its instrument at every step for its blinking lamps, an
// acknowledged one once for its steady lamps and then no more.
TEST_F(LiveShapeStepTest, AlarmsAreJudgedAtTheStepAndBlinkingRepaintsTheirLamps)
{
    m_stores.GetUINameManager()->SetUIName("回流罐", kPageKey);
    auto* data = Add<CDataInstrumentShape>(kDCSDataInstrumentType, CRect(20, 20, 180, 50));
    ASSERT_NE(data, nullptr);
    data->m_strTag = "TI101";
    data->m_dwDataItemID = kDataItem;
    data->m_strItemUnit = data->m_strDisplayUnit = "%";
    QApplication::processEvents();
    Step();
    ScopedHaldrinState::RunWithAlarms();
    CDCSAlarmReacordManager& store = *CHaldrinState::GetAlarmRecordManager();

    SetItem(kDataItem, 99.0);
    m_view.OnUpdateIndicators();
    ASSERT_EQ(store.GetPageRecords(kPageKey).size(), 2u) << "an alarm and a warning, before any paint";
    EXPECT_EQ(store.GetPageRecords(kPageKey)[0]->m_strPageName, "回流罐");
    QApplication::processEvents();
    for (int step = 0; step < 3; ++step)
        EXPECT_TRUE(Step().contains(OnDevice(*data))) << "blinking, step " << step;

    store.AcknowledgeAllAlarmRecords(kPageKey);
    EXPECT_TRUE(Step().contains(OnDevice(*data))) << "the lamps turn steady";
    EXPECT_EQ(data->m_nAlarmLamp, CBaseComponentWithAlarm::kLampSteady);
    EXPECT_TRUE(Step().isEmpty());
    EXPECT_EQ(store.GetPageRecords(kPageKey).size(), 2u);

    SetItem(kDataItem, 50.0);
    EXPECT_TRUE(Step().contains(OnDevice(*data)));
    EXPECT_TRUE(store.GetPageRecords(kPageKey).empty());
}
