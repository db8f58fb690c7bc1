#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>
#include "engine/core/MarvoltSimuEngine.h"

#include "engine/core/RecycleLoop.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuLineDriver.h"
#include "engine/core/SimuMaterialHoldup.h"
#include "engine/core/SimuStreamFork.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/core/SimuSwitch.h"
#include "engine/core/SimuTickRecord.h"
#include "platform/afx/PromptService.h"

IMPLEMENT_SERIAL(CMarvoltSimuEngine, CBaseQuorvel, VERSIONABLE_SCHEMA | 0)

namespace {

// Whether every line carries what it carried when last asked; keeps what
// they carry now for the next time.
bool LineFlowsRepeat(const StreamLineList& lines, std::vector<double>& last)
{
    bool repeat = last.size() == lines.size();
    last.resize(lines.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const double flow = lines[n]->MoleFlow();
        repeat = repeat && flow == last[n];
        last[n] = flow;
    }
    return repeat;
}

void ReportPipeLoop(const StreamLineLoop& loop)
{
    const CString start = loop.start ? loop.start->GetCaption() : CString();
    const CString closing = loop.closing ? loop.closing->GetCaption() : CString();
    CString text;
    text.Format("管道连接形成了回路：从“%s”出发的管线经过“%s”后又回到了自身，无法开始仿真。\n"
                "请检查“%s”处的管道连接。",
                static_cast<const char*>(start), static_cast<const char*>(closing),
                static_cast<const char*>(closing));
    AfxMessageBox(text, MB_OK | MB_ICONWARNING, "警告");
}

} // namespace

CMarvoltSimuEngine::CMarvoltSimuEngine() : CBaseQuorvel(0) {}

CMarvoltSimuEngine::~CMarvoltSimuEngine()
{
    DeleteStreamLines();
}

void CMarvoltSimuEngine::RegisterMainEquipment(CSimuConnDevice* device)
{
    m_mainEquipment.push_back(device);
    if (auto* holdup = dynamic_cast<CSimuMaterialHoldup*>(device))
        m_holdups.push_back(holdup);
}

void CMarvoltSimuEngine::DeleteStreamLines()
{
    m_lines.clear();
    m_mainEquipment.clear();
    m_holdups.clear();
    m_equipmentSteps.clear();
    m_recycleLoops.clear();
    m_pressureSplits.clear();
    m_lineDrivers.clear();
    m_tickRecords.clear();
}

void CMarvoltSimuEngine::ClearUpAllObject()
{
    DeleteStreamLines();
    CBaseQuorvel::ClearUpAllObject();
}

std::optional<StreamLineLoop> CMarvoltSimuEngine::RebuildRegistrations()
{
    m_mainEquipment.clear();
    m_holdups.clear();
    m_pressureSplits.clear();
    m_lineDrivers.clear();
    m_tickRecords.clear();
    for (CSimuConnDevice* device : GetSimuDeviceList()) {
        device->RegisterSelfToSimuEngine(this);
        if (auto* record = dynamic_cast<CSimuTickRecord*>(device))
            m_tickRecords.push_back(record);
    }
    for (CSimuConnDevice* device : m_mainEquipment)
        if (auto* driver = dynamic_cast<CSimuLineDriver*>(device))
            m_lineDrivers.push_back(driver);
    std::optional<StreamLineLoop> loop = CStreamLineBuilder(m_lines).Update(GetSimuDeviceList(), GetSimuStreamList());
    m_equipmentSteps = OrderEquipmentSteps(m_mainEquipment, m_lines);
    m_recycleLoops.clear();
    bool stepsInLoops = false;
    for (std::size_t n = 0; n < m_equipmentSteps.size(); ++n)
        if (const std::size_t steps = m_equipmentSteps[n].loopSteps) {
            stepsInLoops = true;
            for (RecycleLoopEnds& ends : FindRecycleLoopEnds(std::span(m_equipmentSteps).subspan(n, steps), m_lines))
                m_recycleLoops.push_back(std::move(ends));
        }
    if (stepsInLoops) {
        // Where the flow goes round a loop, what its forks reach within
        // their passes must not depend on the order the devices were added
        // in: the forks and drivers pass in the order the devices step.
        std::unordered_map<const CSimuConnDevice*, std::size_t> place;
        for (std::size_t n = 0; n < m_equipmentSteps.size(); ++n)
            place.emplace(m_equipmentSteps[n].device, n);
        const auto placeOf = [&](const auto* job) {
            const auto found = place.find(dynamic_cast<const CSimuConnDevice*>(job));
            return found == place.end() ? place.size() : found->second;
        };
        const auto inStepOrder = [&](const auto* a, const auto* b) { return placeOf(a) < placeOf(b); };
        std::stable_sort(m_pressureSplits.begin(), m_pressureSplits.end(), inStepOrder);
        std::stable_sort(m_lineDrivers.begin(), m_lineDrivers.end(), inStepOrder);
    }
    return loop;
}

bool CMarvoltSimuEngine::DoInitialize()
{
    m_unsettledSolve.Empty();
    m_unsettledSolveNoted = false;
    if (const std::optional<StreamLineLoop> loop = RebuildRegistrations()) {
        ReportPipeLoop(*loop);
        return false;
    }
    for (CSimuConnDevice* device : m_mainEquipment) {
        if (!device->DoInitialize())
            return false;
    }
    return true;
}

void CMarvoltSimuEngine::DoSimulationOnce(double dt)
{
    for (CSimuTickRecord* record : m_tickRecords)
        record->BeginTick();
    for (CSimuStreamFork* fork : m_pressureSplits)
        fork->TransferMaterial();
    for (int sweep = 0; sweep < kPressureSweeps; ++sweep) {
        for (CSimuStreamFork* fork : m_pressureSplits)
            fork->DeterminePressure();
    }
    for (const auto& line : m_lines)
        line->DoCalVolumeFlow(dt);
    for (const auto& line : m_lines)
        line->DoCalMoleFlow();
    for (CSimuLineDriver* driver : m_lineDrivers)
        driver->PrepareDrivenLines(dt);
    for (const RecycleLoopEnds& loop : m_recycleLoops)
        BoundRecycleLoopReturns(loop);
    PassOnInflowThroughForks(ForkOutflow::FollowsInflow, dt);
    for (const RecycleLoopEnds& loop : m_recycleLoops)
        UnboundRecycleLoopReturns(loop);
    // No line carries off more than the holdup it leaves holds, nor brings
    // more than the device it feeds takes; no fork raises them again.
    for (CSimuMaterialHoldup* holdup : m_holdups)
        holdup->LimitOutflows(dt);
    PassOnInflowThroughForks(ForkOutflow::Limited, dt);
    for (std::size_t n = 0; n < m_equipmentSteps.size(); ++n) {
        const EquipmentStep& step = m_equipmentSteps[n];
        if (step.loopSteps == 0) {
            TakeEquipmentStep(step, dt);
            continue;
        }
        if (!SolveRecycleLoop(std::span(m_equipmentSteps).subspan(n, step.loopSteps), m_recycleLoops, dt,
                              m_recycleLoopRounds)) {
            CString text;
            text.Format("第%d步：经过“%s”的循环回路在%d轮求解后仍未平衡，仿真按已求得的结果继续。",
                        GetNowTicks() + 1, static_cast<const char*>(step.device->GetCaption()), m_recycleLoopRounds);
            NoteUnsettledSolve(text);
        }
        n += step.loopSteps - 1;
    }
    if (GetSimuStatus() == 0)
        SetSimuStatus(1);
}

void CMarvoltSimuEngine::PassOnInflowThroughForks(ForkOutflow outflow, double dt)
{
    // A fork's outflow is another's inflow, a device's driven line is a
    // fork's inflow or outflow, and a fork that stops or refuses its inflow
    // changes the outflow of the fork or device before it: repeat until none
    // changes, up to two passes per fork and device where the lines form no
    // loop (a change runs down a chain of them and back up it). What flows
    // round a recycle loop settles over more passes. A loop whose every way
    // out is shut, and every loop once the outflow is limited, takes in
    // what leaves it; while the outflow follows the inflow, the forks
    // before a shut loop raise its entries again in every pass, so they
    // keep their two passes (the limited passes settle them) unless a pass
    // ends with every line carrying what the last one left it: the loop
    // bounds in every pass what the forks before it raise in that pass,
    // and how often that repeats must not hang on how many forks the plant
    // holds elsewhere (the loop's contents go round once more each time).
    // Any pass that repeats the last while the outflow follows the inflow
    // repeats for ever, and the limited passes settle what it left: a pump's
    // minimum flow round tees whose discharge is shut, fed through a tee
    // that drains, has its suction tee raise in every pass what the tee
    // behind the pump refuses.
    std::size_t passes = 2 * (m_pressureSplits.size() + m_lineDrivers.size());
    const bool settlesLoops =
        !m_recycleLoops.empty() && (outflow == ForkOutflow::Limited ||
                                    std::none_of(m_recycleLoops.begin(), m_recycleLoops.end(), RecycleLoopIsShut));
    if (settlesLoops)
        passes += kRecycleLoopPasses;
    std::vector<double> lastPassFlows;
    for (std::size_t pass = 0; pass < passes; ++pass) {
        bool changed = false;
        for (CSimuLineDriver* driver : m_lineDrivers)
            changed = driver->DriveLines(outflow, dt) || changed;
        for (CSimuStreamFork* fork : m_pressureSplits) {
            for (const RecycleLoopEnds& loop : m_recycleLoops)
                if (loop.firstFork == fork && (outflow == ForkOutflow::Limited || RecycleLoopIsShut(loop)))
                    changed = BoundRecycleLoopFlows(loop) || changed;
            changed = fork->PassOnInflow(outflow) || changed;
        }
        if (!changed || (outflow == ForkOutflow::FollowsInflow && !m_recycleLoops.empty() &&
                         LineFlowsRepeat(m_lines, lastPassFlows)))
            return;
    }
    if (settlesLoops)
        NoteUnsettledSolve(UnsettledPassesNotice(passes));
}

CString CMarvoltSimuEngine::UnsettledPassesNotice(std::size_t passes)
{
    // The loop named is one whose entries and exits still disagree, and a
    // device in it that drives a line of its own into one of its forks is
    // named as what keeps it from settling.
    const auto unsettled =
        std::find_if_not(m_recycleLoops.begin(), m_recycleLoops.end(), RecycleLoopFlowsAgree);
    const RecycleLoopEnds& loop = unsettled == m_recycleLoops.end() ? m_recycleLoops.front() : *unsettled;
    const auto found = std::find(m_pressureSplits.begin(), m_pressureSplits.end(), loop.firstFork);
    auto* fork = found == m_pressureSplits.end() ? nullptr : dynamic_cast<CSimuConnDevice*>(*found);
    CString text;
    text.Format("第%d步：经过“%s”的循环回路的流量在%zu次传递后仍未平衡", GetNowTicks() + 1,
                fork ? static_cast<const char*>(fork->GetCaption()) : "", passes);
    if (!loop.drivers.empty()) {
        CString through;
        through.Format("（回路穿过“%s”自行输出的管线，不能作为循环回路求解）",
                       static_cast<const char*>(loop.drivers.front()->GetCaption()));
        text += through;
    }
    return text + "，仿真按已求得的结果继续。";
}

void CMarvoltSimuEngine::NoteUnsettledSolve(const CString& text)
{
    if (m_unsettledSolveNoted)
        return;
    m_unsettledSolveNoted = true;
    m_unsettledSolve = text;
}

CString CMarvoltSimuEngine::TakeUnsettledSolveNotice()
{
    return std::exchange(m_unsettledSolve, CString());
}

void CMarvoltSimuEngine::ResetSystemCoolCondition()
{
    for (const auto& line : m_lines)
        line->ResetSystemCoolCondition();
    for (CSimuConnDevice* device : m_mainEquipment)
        device->ResetSystemCoolCondition();
    for (CBaseSimuObject* object : GetSwitchList()) {
        if (auto* simuSwitch = dynamic_cast<CSimuSwitch*>(object))
            simuSwitch->ResetSystemCoolCondition();
    }
    SetSimuStatus(0);
}

void CMarvoltSimuEngine::DoModelVerify(std::vector<DWORD> keptIds)
{
    const std::size_t objectsBefore = GetSimuObjectCount();
    CBaseQuorvel::DoModelVerify(std::move(keptIds));
    if (GetSimuObjectCount() != objectsBefore)
        RebuildRegistrations();
}
