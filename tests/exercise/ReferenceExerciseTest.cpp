// The reference exercise: building it again writes the committed file byte
// for byte, and the committed file opens and, with the operation steps'
// actions done, runs an hour with its loops in automatic, its levels,
// pressures and temperatures within their ranges.

#include "tests/workbench/WorkbenchFixture.h"

#include "tests/support/exercise/ReferenceExercise.h"

#include "controllogic/BaseWendrel.h"
#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/ui/Corvane.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuIndicator.h"
#include "processdata/ProcessDataItem.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

class ReferenceExerciseTest : public WorkbenchTest {};

// Where two files first differ, or -1.
qsizetype FirstDifference(const QByteArray& a, const QByteArray& b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype n = 0; n < common; ++n) {
        if (a[n] != b[n])
            return n;
    }
    return a.size() == b.size() ? -1 : common;
}

TEST_F(ReferenceExerciseTest, BuildingItAgainWritesTheCommittedFile)
{
    const CString path = PathOf("reference-exercise.vrex");
    BuildReferenceExercise(m_app, path);
    const QByteArray built = ReadFile(path);
    const QByteArray committed = ReadFile(ReferenceExerciseFile());
    ASSERT_FALSE(built.isEmpty());
    ASSERT_FALSE(committed.isEmpty()) << "no " << ReferenceExerciseFile().GetString();
    EXPECT_EQ(FirstDifference(built, committed), -1)
        << "built " << built.size() << " bytes, committed " << committed.size()
        << "; when the file format changed on purpose, regenerate it: "
           "write_reference_exercise tests/data/reference-exercise.vrex";
}

// What the instruments read and the operator sets, with their values.
std::vector<std::pair<CProcessDataItem*, double>> ShownValues(CMarvoltSimuEngine& engine)
{
    std::vector<CProcessDataItem*> measured;
    std::vector<CProcessDataItem*> items;
    engine.GetProcessDataItems(measured, items);
    for (CBaseSimuObject* object : engine.GetIndicatorList())
        if (auto* instrument = dynamic_cast<CSimuIndicator*>(object))
            items.push_back(engine.GetProcessDataItemByID(instrument->GetSimuGlobalProperty_ID()));
    std::vector<std::pair<CProcessDataItem*, double>> values;
    for (CProcessDataItem* item : items)
        values.emplace_back(item, item->GetData());
    return values;
}

double InstrumentReading(CMarvoltSimuEngine& engine, const char* tag)
{
    for (CBaseSimuObject* object : engine.GetIndicatorList()) {
        auto* instrument = dynamic_cast<CSimuIndicator*>(object);
        if (instrument != nullptr && instrument->GetTag() == tag)
            return engine.GetProcessDataItemByID(instrument->GetSimuGlobalProperty_ID())->GetData();
    }
    ADD_FAILURE() << "no instrument " << tag;
    return NAN;
}

// Before Run the trainee sees the plant as a new run starts it: every model
// at its initial state, the valves, pumps and switches lined up as the
// exercise sets them.
TEST_F(ReferenceExerciseTest, TheCommittedFileOpensInTheStateANewRunStartsFrom)
{
    ASSERT_NE(m_app.OpenDocumentFile(ReferenceExerciseFile()), nullptr);
    CMarvoltSimuEngine& engine = *Project()->GetEngine();
    for (const auto& [tag, initial] : {std::pair{"LI201", 50.0}, std::pair{"LI211", 50.0},
                                       std::pair{"TI12", 20.0}, std::pair{"TI13", 20.0}})
        EXPECT_DOUBLE_EQ(InstrumentReading(engine, tag), initial) << tag;
    const auto opened = ShownValues(engine);
    ResetToNewRunState(*Project());
    for (const auto& [item, value] : opened)
        EXPECT_DOUBLE_EQ(item->GetData(), value) << item->GetCaption().GetString() << " (" << item->GetID() << ")";
}

// Every instrument's process value lies within the instrument's range.
void ExpectWithinInstrumentRanges(CMarvoltSimuEngine& engine, int tick)
{
    for (CBaseSimuObject* object : engine.GetIndicatorList()) {
        auto* instrument = dynamic_cast<CSimuIndicator*>(object);
        ASSERT_NE(instrument, nullptr);
        CProcessDataItem* target = engine.GetProcessDataItemByID(instrument->GetSimuGlobalProperty_ID());
        ASSERT_NE(target, nullptr) << instrument->GetTag().GetString();
        const double value = target->GetData();
        EXPECT_TRUE(std::isfinite(value) && value >= instrument->GetLowLimit() && value <= instrument->GetUpLimit())
            << instrument->GetTag().GetString() << " reads " << value << " at tick " << tick;
    }
}

TEST_F(ReferenceExerciseTest, TheCommittedFileRunsAnHourWithinItsRangesAndTheLoopsHoldTheirSetPoints)
{
    ASSERT_NE(m_app.OpenDocumentFile(ReferenceExerciseFile()), nullptr);
    CMarvoltSimuEngine& engine = *Project()->GetEngine();
    ASSERT_EQ(Project()->Start(), 1);
    DoTheStepActions(*Project());
    for (int tick = 1; tick <= 3600; ++tick) {
        Project()->OnTick();
        if (tick % 60 == 0)
            ExpectWithinInstrumentRanges(engine, tick);
        if (HasFailure())
            break;
    }
    int loops = 0;
    for (CSLBaseModule* block : Project()->GetControlLogic()->GetSolver()->GetCalcOrder()) {
        auto* pid = dynamic_cast<CSLPIDCtrlModule*>(block);
        if (pid == nullptr)
            continue;
        ++loops;
        EXPECT_EQ(pid->GetMode(), SL_MODE_AUTO) << pid->GetTag().GetString();
        EXPECT_NEAR(pid->GetPV(), pid->GetSP(), 0.005 * (pid->GetPVHigh() - pid->GetPVLow()))
            << pid->GetTag().GetString();
    }
    EXPECT_EQ(loops, 10);
    Project()->Stop();
}

} // namespace
