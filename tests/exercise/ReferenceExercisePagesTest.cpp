// The reference exercise's DCS pages, trends and blocks as a trainee reads
// them: every alarming shape files its alarms under its own page, so a
// page's alarm lights that page's lamps and list and is acknowledged there;
// every valve box, curve, trend window and output block is named by what it
// shows; and every instrument's limits stand in their order.

#include "tests/workbench/WorkbenchFixture.h"

#include "tests/support/exercise/ReferenceExercise.h"

#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/SLPlugOutPortToDCSModule.h"
#include "controllogic/ui/Corvane.h"
#include "controllogic/ui/ExtDataModel.h"
#include "controllogic/ui/WendrelDoc.h"
#include "dcs/BaseComponentWithAlarm.h"
#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/DCSPageKey.h"
#include "dcs/HaldrinState.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/LevelInstrumentShape.h"
#include "dcs/ui/OperationShape.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "platform/diagramkit/FODataModel.h"
#include "platform/ui/FrameWnd.h"
#include "processdata/ProcessDataItem.h"
#include "trend/GraphProps.h"
#include "trend/ui/GraphWnd.h"
#include "trend/ui/LurvaneView.h"
#include "trend/ui/Strovik.h"

#include <map>
#include <set>
#include <string>

namespace {

class ReferenceExercisePagesTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        ASSERT_NE(m_app.OpenDocumentFile(ReferenceExerciseFile()), nullptr);
    }
    static CFODrawShapeList ShapesOf(int key)
    {
        const CSimuDCSDoc* page = CHaldrin::GetDCSDocumentManager()->FindPage(key);
        return page ? page->GetModel()->GetFormObjects() : CFODrawShapeList{};
    }
    // The page key and the instrument shown with the tag.
    static std::pair<int, CDataInstrumentShape*> Instrument(const char* tag)
    {
        for (int key = 0; key < kDCSPageCount; ++key)
            for (CFODrawShape* shape : ShapesOf(key))
                if (auto* instrument = dynamic_cast<CDataInstrumentShape*>(shape); instrument && instrument->m_strTag == tag)
                    return {key, instrument};
        return {-1, nullptr};
    }
};

TEST_F(ReferenceExercisePagesTest, EveryAlarmingShapeCarriesTheKeyOfItsOwnPage)
{
    std::set<int> pages;
    for (int key = 0; key < kDCSPageCount; ++key) {
        for (CFODrawShape* shape : ShapesOf(key)) {
            if (auto* alarming = dynamic_cast<CBaseComponentWithAlarm*>(shape)) {
                EXPECT_EQ(alarming->m_nPageKey, key) << alarming->m_strTag.GetString();
                pages.insert(key);
            }
        }
    }
    EXPECT_EQ(pages.size(), 10u);
}

// LI202 stands on a page of its own; its alarm goes to that page's lamps
// and list, is acknowledged there, and no other page hears of it.
TEST_F(ReferenceExercisePagesTest, APagesAlarmLightsItsOwnLampsAndListAndIsAcknowledgedThere)
{
    ASSERT_EQ(Project()->Start(), 1);
    Project()->OnTick();
    const auto [key, level] = Instrument("LI202");
    ASSERT_NE(level, nullptr);
    ASSERT_NE(key, 0) << "the instrument stands on another page than the first";
    CDCSAlarmReacordManager& store = *CHaldrinState::GetAlarmRecordManager();
    level->m_strValueText = "99.0";
    level->EvaluateAlarms();

    const auto lamps = store.GetPageStatusList();
    for (int page = 0; page < kDCSPageCount; ++page) {
        SCOPED_TRACE(page);
        const std::vector<const CDCSAlarmRecord*> records = store.GetPageRecords(page);
        if (page != key) {
            EXPECT_EQ(lamps[page], DCSPageStatus{});
            EXPECT_TRUE(records.empty());
            continue;
        }
        EXPECT_EQ(lamps[page], (DCSPageStatus{1, 1}));
        ASSERT_EQ(records.size(), 2u);
        for (const CDCSAlarmRecord* record : records) {
            EXPECT_EQ(record->m_strTag, "LI202");
            EXPECT_EQ(record->m_nPage, key);
        }
    }
    store.AcknowledgeAllAlarmRecords(key);
    EXPECT_EQ(store.GetPageStatusList()[key], (DCSPageStatus{2, 2}));
    Project()->Stop();
}

TEST_F(ReferenceExercisePagesTest, EveryValveBoxCurveWindowAndOutputBlockIsNamedByWhatItShows)
{
    CMarvoltSimuEngine& engine = *Project()->GetEngine();
    int valves = 0;
    for (int key = 0; key < kDCSPageCount; ++key) {
        for (CFODrawShape* shape : ShapesOf(key)) {
            auto* valve = dynamic_cast<COperationShape*>(shape);
            if (valve == nullptr)
                continue;
            ++valves;
            CProcessDataItem* item = engine.GetProcessDataItemByID(valve->m_dwDataItemID);
            ASSERT_NE(item, nullptr);
            // "FV201" for the item "FV201-阀门开度".
            EXPECT_EQ(item->GetCaption().Find(valve->GetObjectCaption() + "-"), 0)
                << valve->GetObjectCaption().GetString() << " operates " << item->GetCaption().GetString();
        }
    }
    EXPECT_GT(valves, 10);

    std::set<std::string> windows;
    std::set<std::string> curves;
    int curveCount = 0;
    for (CLurvaneView* view : Project()->GetTrends()->GetTrendViewList()) {
        windows.insert(view->GetParentFrame()->GetWindowText().GetString());
        CGraphWnd& graph = *view->GetGraph();
        int position = 0;
        for (CGraphProps* curve = graph.GetFirstGraph(&position); curve != nullptr; curve = graph.GetNextGraph(&position)) {
            curves.insert(curve->GetTitle().GetString());
            ++curveCount;
        }
    }
    EXPECT_EQ(windows.size(), Project()->GetTrends()->GetTrendViewList().size()) << "trend windows share a title";
    EXPECT_EQ(curves.size(), static_cast<std::size_t>(curveCount)) << "curves share a title";

    int outputs = 0;
    for (CFODrawShape* shape : Project()->GetControlLogic()->GetActiveDoc()->GetExtDataModel()->GetFormObjects()) {
        if (auto* output = dynamic_cast<CSLPlugOutPortToDCSModule*>(shape->GetSLModule())) {
            ++outputs;
            EXPECT_EQ(output->GetLabel(), output->SettingsLabel());
            EXPECT_EQ(output->GetLabel().Find(output->GetTag() + " AUTO SP "), 0) << output->GetLabel().GetString();
        }
    }
    EXPECT_EQ(outputs, 1);

    // Each data source block is named by the item it reads, as the browse
    // names it, and blocks that read different items read apart (the two
    // columns' bottom levels among them).
    std::map<std::string, std::set<int>> itemsByName;
    for (CFODrawShape* shape : Project()->GetControlLogic()->GetActiveDoc()->GetExtDataModel()->GetFormObjects()) {
        if (auto* source = dynamic_cast<CSLPlugInPortModule*>(shape->GetSLModule())) {
            CProcessDataItem* item = engine.GetProcessDataItemByID(static_cast<DWORD>(source->GetItemID()));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(source->GetCaption(), item->GetCaption());
            itemsByName[source->GetCaption().GetString()].insert(source->GetItemID());
        }
    }
    EXPECT_GT(itemsByName.size(), 5u);
    for (const auto& [name, items] : itemsByName)
        EXPECT_EQ(items.size(), 1u) << "\"" << name << "\" names " << items.size() << " data sources";
}

// Limits in their order (low-low, low, high, high-high), whether the
// instrument alarms within its range or never does (the level bars show
// none).
TEST_F(ReferenceExercisePagesTest, EveryInstrumentsLimitsStandInTheirOrder)
{
    for (int key = 0; key < kDCSPageCount; ++key) {
        for (CFODrawShape* shape : ShapesOf(key)) {
            auto* limits = dynamic_cast<CBaseComponentWithAlarm*>(shape);
            if (limits != nullptr && dynamic_cast<CLevelInstrumentShape*>(shape) == nullptr) {
                SCOPED_TRACE(limits->m_strTag.GetString());
                EXPECT_LT(limits->m_dLowLowLimit, limits->m_dLowLimit);
                EXPECT_LT(limits->m_dLowLimit, limits->m_dHighLimit);
                EXPECT_LT(limits->m_dHighLimit, limits->m_dHighHighLimit);
            }
        }
    }
}

} // namespace
