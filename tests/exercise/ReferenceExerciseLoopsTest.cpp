// The reference exercise is controllable: every loop in automatic settles
// within 0.5 % of its span, its output off its limits, within 10 simulated
// minutes of a start with the operation steps' actions done and of a 25 %
// step of the opening that loads it, and there no shape on the DCS pages
// (controller faces and instruments) alarms or warns, nor does any for two
// hours after the operation steps.

#include "tests/workbench/WorkbenchFixture.h"

#include "tests/support/exercise/ExerciseDiagram.h"
#include "tests/support/exercise/ReferenceExercise.h"

#include "controllogic/BaseWendrel.h"
#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/ui/Corvane.h"
#include "dcs/DCSPageKey.h"
#include "dcs/PIDModuleParameters.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/PIDControllerShape.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "platform/diagramkit/FODataModel.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuProperty.h"
#include "engine/flow/SimuValve.h"

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The feed opening each loop's unit takes its load through.
const std::map<std::string, std::string> kLoadOf = {
    {"LIC201", "FV201"}, {"TIC102", "HV12"},  {"TIC103", "HV13"},  {"PIC104", "FV104"}, {"LIC105", "FV104"},
    {"TIC106", "FV106"}, {"LIC107", "FV107"}, {"LIC108", "FV107"}, {"TIC109", "FV107"}, {"LIC110", "FV110"},
};

constexpr int kSettlingTicks = 600;
// Each event is watched twice as long as a loop may take to settle.
constexpr int kWatchedTicks = 2 * kSettlingTicks;
constexpr double kBand = 0.005;
constexpr double kLoadStep = 1.25;

// How a loop went after an event: the last tick it was out of its band
// (0 when never), and its error and output at the end.
struct Settling {
    int lastOutside = 0;
    double error = 0.0;
    double output = 0.0;
};

bool InBand(const CSLPIDCtrlModule& pid)
{
    return std::fabs(pid.GetPV() - pid.GetSP()) <= kBand * (pid.GetPVHigh() - pid.GetPVLow()) &&
           pid.GetOP() > pid.GetOPLow() && pid.GetOP() < pid.GetOPHigh();
}

class ReferenceExerciseLoopsTest : public WorkbenchTest {
protected:
    std::vector<CSLPIDCtrlModule*> Loops() const
    {
        std::vector<CSLPIDCtrlModule*> loops;
        for (CSLBaseModule* block : Project()->GetControlLogic()->GetSolver()->GetCalcOrder())
            if (auto* pid = dynamic_cast<CSLPIDCtrlModule*>(block))
                loops.push_back(pid);
        return loops;
    }
    std::map<std::string, Settling> Watch()
    {
        std::map<std::string, Settling> settling;
        for (int tick = 1; tick <= kWatchedTicks; ++tick) {
            Project()->OnTick();
            for (CSLPIDCtrlModule* pid : Loops()) {
                Settling& loop = settling[pid->GetTag().GetString()];
                if (!InBand(*pid))
                    loop.lastOutside = tick;
                loop.error = pid->GetPV() - pid->GetSP();
                loop.output = pid->GetOP();
            }
        }
        return settling;
    }
    CSimuProperty& Opening(const std::string& caption) const
    {
        for (CSimuConnDevice* device : Project()->GetEngine()->GetSimuDeviceList())
            if (dynamic_cast<CSimuValve*>(device) != nullptr && device->GetCaption() == caption.c_str())
                return PropertyNamed(*device, "阀门开度");
        throw std::logic_error("no valve " + caption);
    }
    void ExpectSettled(const std::map<std::string, Settling>& settling, const char* after)
    {
        for (CSLPIDCtrlModule* pid : Loops()) {
            const std::string tag = pid->GetTag().GetString();
            const Settling& loop = settling.at(tag);
            RecordProperty(tag + " " + after, std::to_string(loop.lastOutside) + " s, error " +
                                                  std::to_string(loop.error) + ", output " +
                                                  std::to_string(loop.output) + " %");
            EXPECT_EQ(pid->GetMode(), SL_MODE_AUTO) << tag;
            EXPECT_LE(loop.lastOutside, kSettlingTicks)
                << tag << " " << after << ": out of its band until " << loop.lastOutside << " s, error "
                << loop.error << ", output " << loop.output << " %";
        }
    }
    // Every shape on the DCS pages that carries alarm limits and, showing
    // its value as it draws it, alarms or warns: its tag, value and limits.
    static std::vector<std::string> Alarming()
    {
        std::vector<std::string> alarming;
        for (int key = 0; key < kDCSPageCount; ++key) {
            const CSimuDCSDoc* page = CHaldrin::GetDCSDocumentManager()->FindPage(key);
            for (CFODrawShape* shape : page ? page->GetModel()->GetFormObjects() : CFODrawShapeList{}) {
                CBaseComponentWithAlarm* alarms = nullptr;
                if (auto* face = dynamic_cast<CPIDControllerShape*>(shape)) {
                    face->m_strValueText.Format("%0.2f", face->GetParameters().PV);
                    alarms = face;
                } else if (auto* instrument = dynamic_cast<CDataInstrumentShape*>(shape)) {
                    EXPECT_TRUE(instrument->RefreshValue()) << instrument->m_strTag.GetString();
                    alarms = instrument;
                }
                if (alarms == nullptr)
                    continue;
                alarms->EvaluateAlarms();
                if (alarms->m_nAlarmState + alarms->m_nWarningState != 0)
                    alarming.push_back(std::string(alarms->m_strTag.GetString()) + " at " +
                                       alarms->m_strValueText.GetString() + ", limits " +
                                       std::to_string(alarms->m_dLowLowLimit) + " " +
                                       std::to_string(alarms->m_dLowLimit) + ".." +
                                       std::to_string(alarms->m_dHighLimit) + " " +
                                       std::to_string(alarms->m_dHighHighLimit));
            }
        }
        return alarming;
    }
    static void ExpectNoAlarms(const char* after)
    {
        EXPECT_EQ(Alarming(), std::vector<std::string>{}) << after;
    }
};

TEST_F(ReferenceExerciseLoopsTest, EveryLoopSettlesWithinTenMinutesOfAStartAndOfALoadStep)
{
    ASSERT_NE(m_app.OpenDocumentFile(ReferenceExerciseFile()), nullptr);
    ASSERT_EQ(Project()->Start(), 1);
    DoTheStepActions(*Project());
    ASSERT_EQ(Loops().size(), kLoadOf.size());
    ExpectSettled(Watch(), "after the start");
    ExpectNoAlarms("after the start");

    std::set<std::string> loads;
    for (const auto& [loop, load] : kLoadOf)
        loads.insert(load);
    for (const std::string& load : loads) {
        CSimuProperty& opening = Opening(load);
        opening.SetData(opening.GetData() * kLoadStep);
    }
    ExpectSettled(Watch(), "after the load step");
    ExpectNoAlarms("after the load step");
    Project()->Stop();
}

TEST_F(ReferenceExerciseLoopsTest, TwoHoursAfterTheStepsNoInstrumentAlarmsOrWarns)
{
    constexpr int kMinutes = 120;
    ASSERT_NE(m_app.OpenDocumentFile(ReferenceExerciseFile()), nullptr);
    ASSERT_EQ(Project()->Start(), 1);
    DoTheStepActions(*Project());
    // Looked at every simulated minute once the loops have had their ten
    // minutes to settle: the first minute anything alarms or warns.
    for (int minute = 1; minute <= kMinutes; ++minute) {
        for (int second = 0; second < 60; ++second)
            Project()->OnTick();
        if (minute < 10)
            continue;
        const std::vector<std::string> alarming = Alarming();
        ASSERT_EQ(alarming, std::vector<std::string>{}) << "at minute " << minute;
    }
    Project()->Stop();
}

} // namespace
