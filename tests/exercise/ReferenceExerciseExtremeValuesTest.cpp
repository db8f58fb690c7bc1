// Every number a run changes, in every module's part of the project file,
// at its extremes: a value the file takes opens again as it was saved; one
// no file takes (not finite, or beyond 1e30) is refused by the save, which
// names the module and leaves the file and the open project as they were,
// so the file still opens. The process diagrams (仿真组态) and the data
// monitor (数据监视) store no number a run changes.

#include "tests/workbench/WorkbenchFixture.h"

#include "tests/support/exercise/ReferenceExercise.h"

#include "controllogic/WendrelGraph.h"
#include "controllogic/SLDynamicModules.h"
#include "controllogic/ui/Corvane.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/OperationShape.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "platform/diagramkit/FODataModel.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/flow/SimuValve.h"
#include "plclink/EthernetCommAgent.h"
#include "plclink/EthernetManager.h"
#include "scoring/QualityRule.h"
#include "scoring/ScoringState.h"
#include "trend/GraphProps.h"
#include "trend/ui/GraphWnd.h"
#include "trend/ui/LurvaneView.h"
#include "trend/ui/Strovik.h"
#include "workbench/CommandIds.h"
#include "workbench/EthernetDataAgent.h"
#include "workbench/VelmoraDoc.h"

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

CSimuValve& Valve(const char* caption)
{
    for (CSimuConnDevice* device : GetCurrentProject()->GetEngine()->GetSimuDeviceList())
        if (auto* valve = dynamic_cast<CSimuValve*>(device); valve && device->GetCaption() == caption)
            return *valve;
    throw std::logic_error(std::string("no valve ") + caption);
}

CSL1OrderLagModule& FirstOrderLag()
{
    CWendrelGraph graph;
    GetCurrentProject()->GetControlLogic()->CollectWendrelGraph(graph);
    for (const CWendrelGraph::Item& item : graph.GetItems())
        if (auto* lag = dynamic_cast<CSL1OrderLagModule*>(item.module))
            return *lag;
    throw std::logic_error("no first-order lag");
}

CGraphWnd& FirstTrend() { return *GetCurrentProject()->GetTrends()->GetTrendViewList().at(0)->GetGraph(); }

CQualityRule& FirstQualityRule() { return *Scoring().scorePhases.at(1).qualityRules.at(0); }

// The first valve operation shape of the DCS pages.
COperationShape& FirstValveOperation()
{
    for (int key : CHaldrin::GetDCSDocumentManager()->GetKeys())
        for (CFODrawShape* shape : CHaldrin::GetDCSDocumentManager()->FindPage(key)->GetDataModel()->GetFormObjects())
            if (auto* operation = dynamic_cast<COperationShape*>(shape))
                return *operation;
    throw std::logic_error("no valve operation on the DCS pages");
}

CEthernetCommAgent& Link() { return *GetCurrentProject()->GetPlcLink()->GetManager()->GetAgent(); }

// A number a run changes, as the module that stores it holds it.
struct RunNumber {
    const char* module;
    const char* what;
    std::function<void(double)> set;
    std::function<double()> get;
};

const RunNumber kRunNumbers[] = {
    {"仿真引擎", "FV201's opening", [](double v) { Valve("FV201").SetOpening(v); },
     [] { return Valve("FV201").GetOpening(); }},
    {"内控组态", "a first-order lag's state", [](double v) { FirstOrderLag().SetXn(v); },
     [] { return FirstOrderLag().GetXn(); }},
    {"趋势曲线", "a curve's newest point",
     [](double v) {
         CGraphWnd& trend = FirstTrend();
         trend.AddPoint(0, trend.GetGraph(0)->Points().GetMaxX() + 1.0, v);
     },
     [] { return FirstTrend().GetGraph(0)->Points().GetPoints().back().y; }},
    {"自动评分", "a loop rule's deviation area", [](double v) { FirstQualityRule().deviationArea = v; },
     [] { return FirstQualityRule().deviationArea; }},
    {"仿DCS", "a valve operation's value", [](double v) { FirstValveOperation().m_dValue = v; },
     [] { return FirstValveOperation().m_dValue; }},
    {"Ethernet", "a value read from the PLC",
     [](double v) {
         CPlcLinkConfig config = Link().GetConfig();
         config.m_DigitalFromPlc.at(0).m_dValue = v;
         Link().SetConfig(config);
     },
     [] { return Link().GetConfig().m_DigitalFromPlc.at(0).m_dValue; }},
};

class ReferenceExerciseExtremeValuesTest : public WorkbenchTest {
protected:
    // The exercise as a file of its own, opened.
    void OpenCopy(const CString& path)
    {
        ASSERT_NE(m_app.OpenDocumentFile(ReferenceExerciseFile()), nullptr);
        ASSERT_TRUE(m_app.SaveProjectAs(path));
    }

    // Saving what no file takes says so and changes nothing; the file opens.
    void ExpectSaveRefused(const CString& path, const char* module)
    {
        const QByteArray before = ReadFile(path);
        const std::size_t shown = Prompts().Messages().size();
        EXPECT_EQ(Project()->Save(), 0);
        EXPECT_EQ(Prompts().Messages().size(), shown + 1);
        const CString message = Prompts().Messages().size() > shown ? Prompts().Messages().back().text : CString();
        EXPECT_GE(message.Find(CString(module) + "中有数值"), 0) << message.GetString();
        EXPECT_GE(message.Find("文件没有改动"), 0) << message.GetString();
        EXPECT_EQ(ReadFile(path), before);
        EXPECT_TRUE(Project()->IsModified());
        if (Project()->IsModified())
            Prompts().Answer(IDNO);
        ASSERT_TRUE(m_app.CloseProject());
        EXPECT_NE(m_app.OpenDocumentFile(path), nullptr) << Prompts().Messages().back().text.GetString();
        if (Project()) {
            ASSERT_TRUE(m_app.CloseProject());
        }
    }
};

TEST_F(ReferenceExerciseExtremeValuesTest, EveryModulesRunNumbersAtTheirExtremesOpenAgainOrTheSaveSaysSo)
{
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -1e43, -1e30, 1e30};
    for (const RunNumber& number : kRunNumbers) {
        for (const double value : values) {
            SCOPED_TRACE(testing::Message() << number.module << ", " << number.what << " at " << value);
            const CString path = PathOf("极值.vrex");
            ASSERT_NO_FATAL_FAILURE(OpenCopy(path));
            number.set(value);
            // As the tick that changed it marks the project.
            Project()->SetModified(true);
            if (!(std::fabs(value) <= 1e30)) {
                ExpectSaveRefused(path, number.module);
                continue;
            }
            EXPECT_EQ(Project()->Save(), 1);
            ASSERT_TRUE(m_app.CloseProject());
            ASSERT_NE(m_app.OpenDocumentFile(path), nullptr) << Prompts().Messages().back().text.GetString();
            EXPECT_EQ(number.get(), value);
            ASSERT_TRUE(m_app.CloseProject());
        }
    }
}

// A first-order lag accepted with A = -5 runs away; once its state passes
// what a file takes, the save says so and the last saved file still opens.
TEST_F(ReferenceExerciseExtremeValuesTest, ARunawayLagsProjectKeepsItsLastFile)
{
    const CString path = PathOf("发散.vrex");
    ASSERT_NO_FATAL_FAILURE(OpenCopy(path));
    FirstOrderLag().SetA(-5.0);
    FirstOrderLag().SetXn(1.0);
    ASSERT_TRUE(Frame()->OnCommand(ID_RUN));
    int ticks = 0;
    while (std::fabs(FirstOrderLag().GetXn()) <= 1e30 && ticks < 400) {
        Frame()->OnTimer(kRunTimerId);
        ++ticks;
    }
    ASSERT_TRUE(Frame()->OnCommand(ID_STOP));
    ASSERT_GT(std::fabs(FirstOrderLag().GetXn()), 1e30) << "after " << ticks << " ticks";
    ExpectSaveRefused(path, "内控组态");
}

// The open project steps aside for a file that turns out damaged and comes
// back as it was, its changes that no file takes with it.
TEST_F(ReferenceExerciseExtremeValuesTest, AProjectNoFileTakesComesBackWhenTheFileOpenedInsteadIsDamaged)
{
    const CString path = PathOf("留用.vrex");
    ASSERT_NO_FATAL_FAILURE(OpenCopy(path));
    FirstOrderLag().SetXn(1e43);
    Project()->SetModified(true);
    const CString damaged = PathOf("损坏.vrex");
    WriteFile(damaged, ReadFile(path).left(4000));

    Prompts().Answer(IDNO);
    EXPECT_EQ(m_app.OpenDocumentFile(damaged), nullptr);
    ASSERT_NE(Project(), nullptr);
    EXPECT_EQ(Project()->GetDocument()->GetPathName(), path);
    EXPECT_EQ(FirstOrderLag().GetXn(), 1e43);
    EXPECT_TRUE(Project()->IsModified());
}

} // namespace
