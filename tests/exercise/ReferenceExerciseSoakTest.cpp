// The reference exercise soaked: an hour of ticks in CI (a day or any other
// span with VELMORA_SOAK_TICKS, another seed with VELMORA_SOAK_SEED), every
// module running, a seeded trainee at the DCS every tick. At every tick
// every value of every device keeps the bounds the plant gives it
// (CPlantValueBounds), every block output is a finite number and every
// component's material account closes; the process's memory after tick 1000 and at the end differ by
// less than 1 % plus what the histories the workbench keeps by design (the
// trend curves' newest points, the scoring tags' newest samples) add until
// they are full; a day is measured from when they are full. A run saved and reopened half way ends in the very bytes
// the uninterrupted run ends in.

#include "tests/engine/models/PlantValueBounds.h"
#include "tests/support/PlantAccountText.h"
#include "tests/support/SoakSpan.h"
#include "tests/workbench/WorkbenchFixture.h"

#include "tests/support/exercise/ReferenceExercise.h"

#include "controllogic/BaseWendrel.h"
#include "controllogic/SLBaseCtrlModule.h"
#include "controllogic/SLBaseModule.h"
#include "controllogic/SLRandomSequence.h"
#include "controllogic/ui/Corvane.h"
#include "dcs/ControllerModuleParameterCenter.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/PlantMaterialBalance.h"
#include "processdata/ControlType.h"
#include "processdata/ProcessDataItem.h"
#include "trend/GraphData.h"
#include "trend/GraphProps.h"
#include "trend/PointsCollection.h"
#include "trend/ui/GraphWnd.h"
#include "trend/ui/LurvaneView.h"
#include "trend/ui/Strovik.h"
#include "workbench/EvalutionSystemAgent.h"
#include "workbench/VelmoraDoc.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr DWORD kTopLevel = 0xFFFFFFFF;

// The tick after which the memory is measured: 1000, or in a run long
// enough the tick by which the histories the workbench keeps are full.
int MemoryReferenceTick(int ticks)
{
    constexpr int kHistoriesFull = std::max(CPointsCollection::kDefaultMaxPoints,
                                            static_cast<int>(CEvalutionSystemAgent::kMaxSamples)) + 1000;
    return ticks > kHistoriesFull + kSoakHour ? kHistoriesFull : 1000;
}

// The process's resident memory, kB.
long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// What the histories of the run hold, kB: the trend curves keep their
// newest CPointsCollection::kDefaultMaxPoints points and the scoring agent
// the newest CEvalutionSystemAgent::kMaxSamples samples of each tag, so
// they grow by design until they are full (a day fills them).
long HistoryKilobytes(CVelmoraProject& project)
{
    std::size_t bytes = 0;
    if (CStrovik* trends = project.GetTrends())
        for (CLurvaneView* view : trends->GetTrendViewList())
            if (CGraphWnd* graph = view ? view->GetGraph() : nullptr)
                for (int slot = 0; slot < CGraphData::kMaxGraphs; ++slot)
                    if (CGraphProps* curve = graph->GetGraph(slot))
                        bytes += curve->Points().GetPoints().size() * sizeof(GraphPoint);
    if (auto* agent = dynamic_cast<CEvalutionSystemAgent*>(project.GetScoreAgent()))
        for (const CEvalutionSystemAgent::Tag& tag : agent->GetTags())
            bytes += tag.samples.size() * sizeof(double);
    return static_cast<long>(bytes / 1024);
}

std::vector<CSLBaseModule*> BlocksOf(CVelmoraProject& project)
{
    CCorvane* controlLogic = project.GetControlLogic();
    return controlLogic && controlLogic->GetSolver() ? controlLogic->GetSolver()->GetCalcOrder()
                                                    : std::vector<CSLBaseModule*>{};
}

// A seeded trainee at the DCS: every tick one item the DCS operates (an
// opening or a switch) to a random value in its range; every 10th tick a
// controller's set point within its range, every 100th its mode; one valve
// stuck from tick 900 to tick 1500. Items and controllers in ID and tag
// order, so that a reopened project is operated as the one it was saved
// from.
class CExerciseTrainee {
public:
    explicit CExerciseTrainee(unsigned seed) : m_random(seed) {}

    void Act(CVelmoraProject& project, int tick)
    {
        CMarvoltSimuEngine& engine = *project.GetEngine();
        const std::vector<CProcessDataItem*> items = OperatedItems(engine);
        if (!items.empty()) {
            CProcessDataItem* item = items[Pick(items.size())];
            const bool onOff = item->GetDataValueType() == VALUE_BOOLEAN;
            item->SetDataByType(onOff ? double(Pick(2)) : Between(item->GetDataLowLimit(), item->GetDataUpLimit()),
                                CONTROL_SIMULATED_DCS);
        }
        if (tick % 10 == 9)
            OperateController(project, tick % 100 == 99);
        if (tick == 900)
            StickAValve(engine);
        if (tick == 1500)
            engine.ClearFaultState();
    }

private:
    static std::vector<CProcessDataItem*> OperatedItems(CMarvoltSimuEngine& engine)
    {
        std::vector<CProcessDataItem*> measured;
        std::vector<CProcessDataItem*> operated;
        engine.GetProcessDataItems(measured, operated);
        std::erase_if(operated, [](CProcessDataItem* item) { return item->GetControlType() != CONTROL_SIMULATED_DCS; });
        std::sort(operated.begin(), operated.end(), [](auto* a, auto* b) { return a->GetID() < b->GetID(); });
        return operated;
    }
    void OperateController(CVelmoraProject& project, bool changeMode)
    {
        std::vector<PIDModuleParameters*> records;
        for (CSLBaseModule* block : BlocksOf(project))
            if (auto* controller = dynamic_cast<CSLBaseCtrlModule*>(block))
                if (PIDModuleParameters* record = GetModuleParameterCenter()->GetPIDModuleParameterFromDCS(
                        controller->GetTag()))
                    records.push_back(record);
        if (records.empty())
            return;
        std::sort(records.begin(), records.end(), [](auto* a, auto* b) { return a->Tag.Compare(b->Tag) < 0; });
        PIDModuleParameters& record = *records[Pick(records.size())];
        record.SP = Between(record.PVLow, record.PVHigh);
        if (changeMode)
            record.Mode = static_cast<int>(Pick(2)); // automatic or manual
        if (record.Mode == SL_MODE_MANUAL)
            record.OP = Between(record.OPLow, record.OPHigh);
        record.SettingsChanged = 1;
    }
    void StickAValve(CMarvoltSimuEngine& engine)
    {
        for (CSimuConnDevice* device : engine.GetSimuDeviceList())
            if (dynamic_cast<CSimuValve*>(device)) {
                engine.SetFaultByIDandIndex(device->GetID(), kTopLevel, CSimuValve::Stuck);
                return;
            }
    }
    std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(m_random); }
    double Between(double low, double high)
    {
        if (!(low < high) || !std::isfinite(high - low))
            return low;
        return std::uniform_real_distribution<double>(low, high)(m_random);
    }

    std::mt19937 m_random;
};

class ReferenceExerciseSoakTest : public WorkbenchTest {
protected:
    // A copy of the committed exercise under that name, opened and started.
    // The random signal block draws from the process's one sequence, which
    // every start reseeds from the clock and no file holds: the sequence is
    // seeded here, so a run repeats and a reopened run can go on with it.
    CVelmoraProject& OpenAndStart(const char* fileName, std::uint32_t randomSignalSeed)
    {
        const CString path = PathOf(fileName);
        if (!QFile::exists(ToQString(path)))
            WriteFile(path, ReadFile(ReferenceExerciseFile()));
        EXPECT_NE(m_app.OpenDocumentFile(path), nullptr) << fileName;
        CVelmoraProject* project = Project();
        EXPECT_NE(project, nullptr);
        EXPECT_EQ(project->Start(), 1);
        SeedSLRandom(randomSignalSeed);
        return *project;
    }
    // Ticks [from, to) with the trainee's actions before each.
    static void Run(CVelmoraProject& project, CExerciseTrainee& trainee, int from, int to)
    {
        for (int tick = from; tick < to; ++tick) {
            trainee.Act(project, tick);
            project.OnTick();
        }
    }
    // Saved, stopped and closed; the file's bytes.
    QByteArray SaveAndClose(CVelmoraProject& project)
    {
        EXPECT_EQ(project.Save(), 1);
        project.Stop();
        const QByteArray bytes = ReadFile(project.GetDocument()->GetPathName());
        EXPECT_TRUE(m_app.CloseProject());
        return bytes;
    }
};

void ExpectEveryBlockOutputFinite(CVelmoraProject& project, int tick)
{
    for (CSLBaseModule* block : BlocksOf(project))
        ASSERT_TRUE(std::isfinite(block->GetOutput())) << "block of kind " << block->GetKind() << " at tick " << tick;
}

TEST_F(ReferenceExerciseSoakTest, EveryValueKeepsItsBoundsEveryComponentBalancesAndMemoryStaysFlat)
{
    const int ticks = SoakTicks();
    const unsigned seed = SoakSeed(20261215);
    CVelmoraProject& project = OpenAndStart("浸泡.vrex", seed);
    ASSERT_FALSE(HasFailure());
    CPlantMaterialBalance balance(*project.GetEngine());
    balance.Open();
    CPlantValueBounds bounds(*project.GetEngine());
    CExerciseTrainee trainee(seed);
    const int referenceTick = MemoryReferenceTick(ticks);
    long memoryAtReference = 0;
    long historyAtReference = 0;
    for (int tick = 0; tick < ticks; ++tick) {
        Run(project, trainee, tick, tick + 1);
        balance.CountStep(1.0);
        ExpectEveryValueSound(bounds, tick);
        ExpectEveryBlockOutputFinite(project, tick);
        ASSERT_LT(balance.WorstRelativeImbalance(), 1e-6) << "tick " << tick << "\n" << DescribedAccounts(balance);
        if (HasFatalFailure())
            return;
        if (tick + 1 == referenceTick) {
            memoryAtReference = ResidentKilobytes();
            historyAtReference = HistoryKilobytes(project);
        }
    }
    const long memoryAtEnd = ResidentKilobytes();
    const long historyAtEnd = HistoryKilobytes(project);
    ASSERT_GT(memoryAtReference, 0);
    // The histories may grow into memory the process already had.
    const long grown = memoryAtEnd - memoryAtReference;
    EXPECT_LT(std::abs(grown), memoryAtReference / 100 + (historyAtEnd - historyAtReference))
        << memoryAtReference << " kB after tick " << referenceTick << ", " << memoryAtEnd
        << " kB at the end, of which histories " << historyAtReference << " kB and " << historyAtEnd << " kB";
    project.Stop();
}

TEST_F(ReferenceExerciseSoakTest, ARunSavedAndReopenedHalfWayEndsInTheBytesOfTheUninterruptedRun)
{
    const int ticks = kSoakHour;
    // One file for both runs: the project file holds its name and folder.
    CExerciseTrainee uninterruptedTrainee(7);
    CVelmoraProject& uninterrupted = OpenAndStart("重开.vrex", 7);
    Run(uninterrupted, uninterruptedTrainee, 0, ticks);
    const QByteArray expected = SaveAndClose(uninterrupted);
    ASSERT_TRUE(QFile::remove(ToQString(PathOf("重开.vrex"))));

    CExerciseTrainee trainee(7);
    CVelmoraProject& first = OpenAndStart("重开.vrex", 7);
    Run(first, trainee, 0, ticks / 2);
    const std::uint32_t randomSignalGoesOn = SLRandomSeedToContinue();
    SaveAndClose(first);
    CVelmoraProject& reopened = OpenAndStart("重开.vrex", randomSignalGoesOn);
    Run(reopened, trainee, ticks / 2, ticks);
    const QByteArray reached = SaveAndClose(reopened);
    ASSERT_FALSE(expected.isEmpty());
    qsizetype differs = 0;
    while (differs < std::min(reached.size(), expected.size()) && reached[differs] == expected[differs])
        ++differs;
    EXPECT_TRUE(reached == expected) << reached.size() << " bytes against " << expected.size()
                                     << ", first difference at byte " << differs;
}

} // namespace
