// A recycle of forks and pass-through devices with no holdup among them:
// the feeds mix with what comes back, pass through the loop's devices and
// part at a splitter, one branch back to the mixer and the other into a
// holder, a reactor or a separator; where the device has two sides, a
// second such loop may run round the other beside the first. Whatever
// order the devices were added in, every tick every component's account of
// the plant closes while the feeds switch composition, every tee hands on
// what it takes in and closes its energy account, no line carries more than the plant's pressures push
// through it, and the plant ends in the same state; it ends so too with
// tees elsewhere in the plant, and with the holder behind filled.

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuMaterialHoldup.h"
#include "engine/core/SimuStream.h"
#include "engine/core/StreamDirection.h"
#include "engine/flow/SimuCompressorOfMultistage.h"
#include "engine/flow/SimuPump.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/flow/SimuValve.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuEquationBank.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/models/ForkPassAccount.h"
#include "tests/engine/models/PlantEnergyAccount.h"
#include "tests/engine/models/SoakPlantModels.h"
#include "tests/engine/models/SoakPlants.h"
#include "tests/support/PlantAccountText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Contents = std::vector<CEnginePlantBuilder::SourceEntry>;

// The two feeds, and what they switch to every few ticks.
const Contents kMethanolFeed{{MATERIAL_PHASE_LIQUID, METHANOL, 0.9}, {MATERIAL_PHASE_LIQUID, WATER, 0.1}};
const Contents kMethanolFeedSwitched{{MATERIAL_PHASE_LIQUID, METHANOL, 0.5}, {MATERIAL_PHASE_LIQUID, WATER, 0.5}};
const Contents kAcidFeed{{MATERIAL_PHASE_LIQUID, ACRYLIC_ACID, 1.0}};
const Contents kAcidFeedSwitched{{MATERIAL_PHASE_LIQUID, ACRYLIC_ACID, 0.4}, {MATERIAL_PHASE_LIQUID, METHANOL, 0.6}};
// Or both feeds steam, the methanol feed's switching to steam with methanol
// vapour.
const Contents kSteamFeed{{MATERIAL_PHASE_GAS, WATER, 1.0}};
const Contents kSteamFeedSwitched{{MATERIAL_PHASE_GAS, WATER, 0.7}, {MATERIAL_PHASE_GAS, METHANOL, 0.3}};
constexpr double kSteamFeedTemperature = 160.0;
constexpr int kLoopFeedSwitchTicks = 7;
// What a methanol reactor beside the loop makes its methanol from.
const Contents kSyngas{{MATERIAL_PHASE_GAS, HYDROGEN, 0.6},
                       {MATERIAL_PHASE_GAS, CARBON_MONOXIDE, 0.3},
                       {MATERIAL_PHASE_GAS, NITROGEN, 0.1}};
// The openings (%) of the valves out of the loop and back into it.
struct LoopValves {
    int until; // tick
    double exit;
    double recycle;
};
// After a run-in nearly all of what goes round comes back, then the way
// out shuts while the feeds go on, with the recycle open and then shut too,
// and the recycle shuts and opens again.
constexpr LoopValves kLoopValves[] = {{30, 30.0, 30.0}, {45, 2.0, 100.0}, {60, 0.0, 100.0},
                                      {70, 0.0, 0.0},   {85, 30.0, 0.0},  {100, 30.0, 30.0}};
// The same with the way out barely open while everything else comes back.
constexpr LoopValves kLoopValvesAtTheLimit[] = {{30, 30.0, 30.0}, {45, 0.1, 100.0}, {60, 0.0, 100.0},
                                                {70, 0.0, 0.0},   {85, 30.0, 0.0},  {100, 30.0, 30.0}};
constexpr int kScheduleTicks = 100;

// A run: the valves' schedule, repeated until the run ends; the holder
// behind drains, or not, so that it fills and stays full.
struct LoopRun {
    std::span<const LoopValves> valves;
    int ticks;
    bool holderDrains = true;
    // Every that many ticks every pump stops, or starts again (0: never).
    int pumpsSwitchTicks = 0;
};
constexpr LoopRun kScheduleOnce{kLoopValves, kScheduleTicks};
// Long enough for the holder behind to fill to its brim and refuse what the
// loop would hand on.
constexpr LoopRun kLongRunAtTheLimit{kLoopValvesAtTheLimit, 5 * kScheduleTicks};
// The holder behind never drains: it fills and then takes nothing more
// while the loop goes on being fed and its way out stays open.
constexpr LoopRun kIntoAHolderThatStaysFull{kLoopValves, 3 * kScheduleTicks, false};
// The pumps stop and start again every few ticks, at every phase of the
// schedule: a pump in the loop then carries only its flow dying away.
constexpr LoopRun kPumpsStoppedAndStarted{kLoopValves, 2 * kScheduleTicks, true, 13};
// Tees elsewhere in the plant, on a line of their own: the loop's solve
// must end as it does without them.
constexpr int kUnrelatedTees = 10;

const LoopValves& LoopValvesAt(std::span<const LoopValves> schedule, int tick)
{
    return *std::find_if(schedule.begin(), schedule.end(),
                         [tick](const LoopValves& valves) { return tick % kScheduleTicks < valves.until; });
}

// The devices whose registration order is varied.
enum class Role { Mixer, Passer, Splitter, Behind };
constexpr std::size_t kRoles = 4;

// What the splitter's other branch feeds.
enum class Behind { Tank, StirredReactor, Separator };

// What the two feeds bring: liquids, or steam (with methanol vapour) that
// the loop's device condenses.
enum class LoopFeeds { Liquids, Steam };

// Where the splitter's first branch goes back: through a mixer into the
// passer's inlet again (through a valve, a pump, or a circulating
// compressor and a valve), or into the passer's other side, whose outlet
// then feeds the device behind.
enum class Recycle { Valve, Pump, Compressor, IntoItsOtherSide };

// The pass-through device in the loop: its type and the points the loop
// passes through; media into its other inlets come from water at 30 degrees
// C (or the points named), its other outlets drain.
struct LoopPasser {
    const char* name;
    SIMUOBJECT_TYPE type;
    std::size_t in;
    std::size_t out;
    // Its other side, for a recycle into it.
    std::size_t otherIn = 0;
    std::size_t otherOut = 0;
    // Other points left without a line, and one fed synthesis gas instead
    // of water.
    std::vector<std::size_t> bare = {};
    std::optional<std::size_t> syngasIn = {};
};

struct LoopCase {
    LoopPasser passer;
    Behind behind;
    Recycle recycle;
    // A second loop round the passer's other side, beside the first, into
    // that holder: its own feeds, mixer, splitter and recycle valve, its
    // valves half a schedule behind the first loop's.
    std::optional<Behind> besideIt = {};
    LoopFeeds feeds = LoopFeeds::Liquids;
};

// More than any pressure in these plants drives a line (Pa): their
// sources stand at 3 to 5 bar, their pumps add 10 m of head, their sinks
// at the atmosphere's.
constexpr double kWidestDrive = 1e6;

// No line the pressures drive carries more than its valves, pumps and
// pipes let through under the widest drive, at the widest they stood open
// so far (a line's flow follows its drive with a lag): what goes round a
// loop stays what the pressures push.
class PressureDrivenBound {
public:
    void Expect(CMarvoltSimuEngine& engine, int tick)
    {
        for (const auto& line : engine.GetStreamLines()) {
            if (!line->Enabled())
                continue;
            double& widest = m_widest[line.get()];
            widest = std::max(widest, line->GetVolumeFlowByDelPressure(kWidestDrive));
            const MixPMaterialSet* contents = line->GetPhaseList();
            if (contents->empty() || !(line->MoleFlow() > 0.0))
                continue;
            const double density = GetMixPMaterialSetDensity(contents, line->IsDissolveState(),
                                                             line->GetTemperature(), line->GetPressure());
            const double most = widest / 3600.0 * density * 1000.0 / GetMixPMaterialSetMolecularWeight(contents);
            EXPECT_LE(line->MoleFlow(), most) << "tick " << tick << ", the line from "
                                              << line->GetFromDevice()->GetCaption() << " to "
                                              << line->GetToDevice()->GetCaption();
        }
    }

private:
    // By line: the most volume flow (m3/h) the widest drive pushed through
    // it so far.
    std::map<const CSimuStreamLine*, double> m_widest;
};

const LoopCase kPumpedThroughAShellAndTube{{"ShellAndTubePumpedIntoATank", SIMUOBJECT_HEAT_EXCHANGER_D, 0, 1},
                                           Behind::Tank, Recycle::Pump};

void PrintTo(const LoopCase& c, std::ostream* out)
{
    *out << c.passer.name;
}

// The plant's state at the end: what each holder behind a loop holds of
// each component, and its temperature.
struct EndState {
    // By holder and component id (each run has its own engine).
    std::map<std::pair<std::size_t, DWORD>, double> held;
    std::vector<double> temperatures;
};

// The passer's side a loop runs through, and the side its recycle enters
// where it goes back into the passer's other side.
struct LoopSides {
    std::size_t in;
    std::size_t out;
    std::size_t otherIn = 0;
    std::size_t otherOut = 0;
};

// One loop round a side of the passer: two feeds joined, mixed with what
// comes back, through the passer, parted at a splitter into the recycle
// and the way out to the holder behind.
class LoopRound {
public:
    LoopRound(CEnginePlantBuilder& plant, Behind behind, Recycle recycle, int lag, LoopFeeds feeds)
        : m_plant(plant), m_behindKind(behind), m_recycle(recycle), m_lag(lag), m_steam(feeds == LoopFeeds::Steam)
    {
    }

    void Add(Role role)
    {
        switch (role) {
        case Role::Mixer:
            if (m_recycle != Recycle::IntoItsOtherSide)
                m_mixer = Tee();
            return;
        case Role::Splitter: m_splitter = Tee(); return;
        case Role::Passer: return;
        case Role::Behind:
            switch (m_behindKind) {
            case Behind::Tank: m_behind = m_plant.AddDevice(SIMUOBJECT_TANK_VERTICAL); return;
            case Behind::StirredReactor: m_behind = AddDehydrationReactor(m_plant); return;
            case Behind::Separator: m_behind = AddNitrogenSeparator(m_plant); return;
            }
        }
    }

    void Link(CSimuConnDevice* passer, const LoopSides& sides)
    {
        // Two feeds joined before the loop.
        CSimuTriplet* joined = Tee();
        joined->GetConnPointByIndex(1)->SetStreamDirection(1);
        m_methanol = m_steam ? m_plant.AddSource(4e5, kSteamFeedTemperature, kSteamFeed)
                             : m_plant.AddSource(4e5, 40.0, kMethanolFeed);
        m_acid = m_steam ? m_plant.AddSource(4e5, kSteamFeedTemperature, kSteamFeed)
                         : m_plant.AddSource(4e5, 60.0, kAcidFeed);
        m_plant.ThroughValve(Port(m_methanol, 0), Port(joined, 0), 30.0);
        m_plant.ThroughValve(Port(m_acid, 0), Port(joined, 1), 15.0);
        m_plant.ThroughValve(Port(passer, sides.out), Port(m_splitter, 0), 50.0);
        if (m_recycle == Recycle::IntoItsOtherSide) {
            m_plant.ThroughValve(Port(joined, 2), Port(passer, sides.in), 40.0);
            m_recycleValve = m_plant.ThroughValve(Port(m_splitter, 1), Port(passer, sides.otherIn), 30.0);
            m_plant.ThroughValve(Port(passer, sides.otherOut), Port(m_behind, 0), 30.0);
            m_exitValve = m_plant.ThroughValve(Port(m_splitter, 2), SinkPoint(m_plant, kSinkPressure), 30.0);
        } else {
            m_plant.ThroughValve(Port(joined, 2), Port(m_mixer, 0), 40.0);
            m_mixer->GetConnPointByIndex(1)->SetStreamDirection(1);
            m_plant.Pipe(Port(m_mixer, 2), Port(passer, sides.in));
            m_exitValve = m_plant.ThroughValve(Port(m_splitter, 2), Port(m_behind, 0), 30.0);
        }
        if (m_recycle == Recycle::Pump) {
            CSimuPump* pump = RunningPump(m_plant);
            m_plant.Pipe(Port(m_splitter, 1), Port(pump, 0));
            m_recycleValve = m_plant.ThroughValve(Port(pump, 1), Port(m_mixer, 1), 30.0);
        } else if (m_recycle == Recycle::Compressor) {
            CSimuConnDevice* compressor = AddMultistageCompressor(m_plant, 2);
            m_plant.Pipe(Port(m_splitter, 1), Port(compressor, 0));
            m_recycleValve = m_plant.ThroughValve(Port(compressor, 2), Port(m_mixer, 1), 30.0);
        } else if (m_recycle == Recycle::Valve) {
            m_recycleValve = m_plant.ThroughValve(Port(m_splitter, 1), Port(m_mixer, 1), 30.0);
        }
        m_drains.push_back(m_plant.ThroughValve(Port(m_behind, 1), SinkPoint(m_plant, kSinkPressure), 10.0));
        if (m_behindKind == Behind::Separator)
            m_drains.push_back(m_plant.ThroughValve(Port(m_behind, 2), SinkPoint(m_plant, kSinkPressure), 10.0));
    }

    // The feeds switch composition and temperature every few ticks, the
    // valves as the schedule says.
    void Operate(const LoopRun& run, int tick)
    {
        tick += m_lag;
        const LoopValves& valves = LoopValvesAt(run.valves, tick);
        m_exitValve->SetOpening(valves.exit);
        m_recycleValve->SetOpening(valves.recycle);
        for (CSimuValve* drain : m_drains)
            drain->SetOpening(run.holderDrains ? 10.0 : 0.0);
        const bool switched = tick / kLoopFeedSwitchTicks % 2 == 1;
        if (m_steam) {
            m_plant.SetContents(*m_methanol, switched ? kSteamFeedSwitched : kSteamFeed);
            return;
        }
        m_plant.SetContents(*m_methanol, switched ? kMethanolFeedSwitched : kMethanolFeed);
        m_plant.SetContents(*m_acid, switched ? kAcidFeedSwitched : kAcidFeed);
        m_methanol->SetTemperature(switched ? 70.0 : 40.0);
    }

    void AddEnd(EndState& state) const
    {
        const std::size_t holder = state.temperatures.size();
        MaterialSet held;
        dynamic_cast<CSimuMaterialHoldup&>(*m_behind).AddHeldMoles(held);
        for (const auto& [material, moles] : held)
            state.held[{holder, material->GetID()}] = moles;
        state.temperatures.push_back(m_behind->Temperature(nullptr));
    }

    // After the tick: whether the holder behind, having taken in what the
    // loop handed on, now takes nothing more where the way out enters while
    // its valve stands open: it refuses, or its pressure stops the line.
    bool HolderFilled()
    {
        const CSimuStreamLine* wayIn = Port(m_behind, 0)->GetLinkStreamLine();
        const bool takes = wayIn->MoleFlow() > 0.0;
        const bool filled = m_holderTook && !takes && m_exitValve->GetOpening() > 0.0;
        m_holderTook = m_holderTook || takes;
        return filled;
    }

private:
    CSimuTriplet* Tee()
    {
        return static_cast<CSimuTriplet*>(m_plant.AddDevice(SIMUOBJECT_TRIPLET));
    }

    CEnginePlantBuilder& m_plant;
    Behind m_behindKind;
    Recycle m_recycle;
    int m_lag;
    bool m_steam;
    CSimuSource* m_methanol = nullptr;
    CSimuSource* m_acid = nullptr;
    CSimuValve* m_exitValve = nullptr;
    CSimuValve* m_recycleValve = nullptr;
    std::vector<CSimuValve*> m_drains;
    bool m_holderTook = false;
    CSimuTriplet* m_mixer = nullptr;
    CSimuTriplet* m_splitter = nullptr;
    CSimuConnDevice* m_behind = nullptr;
};

class RecycleLoopPlant {
public:
    RecycleLoopPlant(CMarvoltSimuEngine& engine, const LoopCase& c, const std::array<Role, kRoles>& order,
                     int unrelatedTees)
        : m_plant(engine)
    {
        EnsureBuiltInContents(engine.GetSimuMaterialBank(), engine.GetEquationBank());
        const LoopPasser& passer = c.passer;
        m_rounds.emplace_back(m_plant, c.behind, c.recycle, 0, c.feeds);
        if (c.besideIt)
            m_rounds.emplace_back(m_plant, *c.besideIt, Recycle::Valve, kScheduleTicks / 2, LoopFeeds::Liquids);
        for (Role role : order) {
            if (role == Role::Passer)
                m_passer = AddPasser(passer.type);
            for (LoopRound& round : m_rounds)
                round.Add(role);
        }
        m_rounds.front().Link(m_passer, {passer.in, passer.out, passer.otherIn, passer.otherOut});
        if (c.besideIt)
            m_rounds.back().Link(m_passer, {passer.otherIn, passer.otherOut});
        Media(passer, c.recycle == Recycle::IntoItsOtherSide || c.besideIt);
        UnrelatedTees(unrelatedTees);
    }

    void Operate(const LoopRun& run, int tick)
    {
        for (LoopRound& round : m_rounds)
            round.Operate(run, tick);
    }

    // After the tick: whether a holder behind a loop filled (LoopRound).
    bool AHolderFilled()
    {
        bool filled = false;
        for (LoopRound& round : m_rounds)
            filled = round.HolderFilled() || filled;
        return filled;
    }

    // The device in the loop.
    CSimuConnDevice& Passer() const { return *m_passer; }

    EndState End() const
    {
        EndState state;
        for (const LoopRound& round : m_rounds)
            round.AddEnd(state);
        return state;
    }

private:
    // A pump running, as one whose minimum flow goes round it runs; a
    // multistage compressor with two stages, as one whose spill-back goes
    // round it.
    CSimuConnDevice* AddPasser(SIMUOBJECT_TYPE type)
    {
        switch (type) {
        case SIMUOBJECT_PUMP: return RunningPump(m_plant);
        case SIMUOBJECT_COMPRESSOR_OF_MULTISTAGE: return AddMultistageCompressor(m_plant, 2);
        default: return m_plant.AddDevice(type);
        }
    }

    // Water at 30 degrees C (or synthesis gas) into the passer's other
    // inlets, its other outlets to the atmosphere.
    void Media(const LoopPasser& passer, bool otherSideInALoop)
    {
        const auto& points = m_passer->GetConnPointList();
        for (std::size_t n = 0; n < points.size(); ++n) {
            if (n == passer.in || n == passer.out ||
                (otherSideInALoop && (n == passer.otherIn || n == passer.otherOut)) ||
                std::find(passer.bare.begin(), passer.bare.end(), n) != passer.bare.end())
                continue;
            if (n == passer.syngasIn)
                m_plant.ThroughValve(Port(m_plant.AddSource(5e5, 220.0, kSyngas), 0), points[n], 20.0);
            else if (points[n]->GetStreamDirection() == 1)
                m_plant.ThroughValve(Port(m_plant.AddSource(3e5, 30.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0),
                                     points[n], 10.0);
            else
                m_plant.ThroughValve(points[n], SinkPoint(m_plant, kSinkPressure), 10.0);
        }
    }

    // Water through a chain of that many tees, each letting some off to the
    // atmosphere.
    void UnrelatedTees(int tees)
    {
        if (tees == 0)
            return;
        CSimuConnPoint* from = Port(m_plant.AddSource(3e5, 30.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}}), 0);
        for (int n = 0; n < tees; ++n) {
            CSimuConnDevice* tee = m_plant.AddDevice(SIMUOBJECT_TRIPLET);
            m_plant.ThroughValve(from, Port(tee, 0), 20.0);
            m_plant.ThroughValve(Port(tee, 2), SinkPoint(m_plant, kSinkPressure), 10.0);
            from = Port(tee, 1);
        }
        m_plant.ThroughValve(from, SinkPoint(m_plant, kSinkPressure), 10.0);
    }

    CEnginePlantBuilder m_plant;
    CSimuConnDevice* m_passer = nullptr;
    std::vector<LoopRound> m_rounds;
};

class RecycleLoopTest : public ::testing::TestWithParam<LoopCase> {
protected:
    // Runs the plant built in that order; the test has failed when a check
    // failed.
    EndState Run(const std::array<Role, kRoles>& order, const LoopRun& run, int unrelatedTees = 0)
    {
        PublishedEngine<CMarvoltSimuEngine> engine;
        RecycleLoopPlant plant(*engine, GetParam(), order, unrelatedTees);
        EXPECT_TRUE(engine->DoInitialize());
        CPlantMaterialBalance balance(*engine);
        balance.Open();
        CPlantEnergyAccount energy(*engine);
        PressureDrivenBound bound;
        std::vector<CSimuConnDevice*> tees;
        for (CSimuConnDevice* device : engine->GetSimuDeviceList())
            if (dynamic_cast<CSimuTriplet*>(device))
                tees.push_back(device);
        for (int tick = 0; tick < run.ticks; ++tick) {
            plant.Operate(run, tick);
            if (run.pumpsSwitchTicks > 0 && tick % run.pumpsSwitchTicks == run.pumpsSwitchTicks - 1)
                for (CSimuConnDevice* device : engine->GetSimuDeviceList())
                    if (auto* pump = dynamic_cast<CSimuPump*>(device))
                        pump->SetRunning(!pump->IsRunning());
            engine->DoSimulationOnce(1.0);
            balance.CountStep(1.0);
            EXPECT_LT(balance.WorstRelativeImbalance(), 1e-6) << "tick " << tick << "\n" << DescribedAccounts(balance);
            energy.CountStep(1.0);
            ExpectEveryEnergyAccountClosed(energy, false, tick);
            for (CSimuConnDevice* tee : tees)
                ExpectForkPassesOnEveryComponent(*tee, tick);
            bound.Expect(*engine, tick);
            m_filled = plant.AHolderFilled() || m_filled;
            EXPECT_EQ(engine->TakeUnsettledSolveNotice(), "") << "tick " << tick;
            if (HasFailure())
                break;
        }
        return plant.End();
    }

    // Whether a holder behind a loop filled at some tick of the last run.
    bool m_filled = false;
};

void ExpectEndsAlike(const EndState& end, const EndState& first)
{
    for (std::size_t holder = 0; holder < first.temperatures.size(); ++holder)
        EXPECT_NEAR(end.temperatures[holder], first.temperatures[holder], 1e-6) << "holder " << holder;
    for (const auto& [key, moles] : first.held) {
        const auto found = end.held.find(key);
        EXPECT_NEAR(found == end.held.end() ? 0.0 : found->second, moles, 1e-8 * std::max(1.0, moles))
            << "holder " << key.first << ", component " << key.second;
    }
}

std::string Named(const std::array<Role, kRoles>& order)
{
    static const char* const names[] = {"mixer", "passer", "splitter", "behind"};
    std::string text;
    for (Role role : order)
        text += std::string(text.empty() ? "" : ", ") + names[static_cast<int>(role)];
    return text;
}

TEST_P(RecycleLoopTest, ClosesItsAccountAndEndsAlikeInEveryRegistrationOrder)
{
    std::array<Role, kRoles> order{Role::Mixer, Role::Passer, Role::Splitter, Role::Behind};
    std::optional<EndState> first;
    do {
        SCOPED_TRACE("registered " + Named(order));
        const EndState end = Run(order, kScheduleOnce);
        if (HasFailure())
            return;
        if (!first) {
            first = end;
            continue;
        }
        ExpectEndsAlike(end, *first);
    } while (std::next_permutation(order.begin(), order.end()));
}

// The holder behind fills and refuses what the loop hands on, the loop
// then takes in only what leaves it, and the way out stands barely open.
TEST_P(RecycleLoopTest, ClosesItsAccountOverALongRunWithTheWayOutAtItsLimit)
{
    Run({Role::Mixer, Role::Passer, Role::Splitter, Role::Behind}, kLongRunAtTheLimit);
}

// How far the loop's solve goes is the loop's own: tees elsewhere, which
// give the forks' passes more to do, change nothing of it, in a long run
// at the way out's limit or with the way out into a holder that fills.
TEST_P(RecycleLoopTest, EndsAlikeWithUnrelatedForksElsewhere)
{
    for (const LoopRun& run : {kLongRunAtTheLimit, kIntoAHolderThatStaysFull}) {
        SCOPED_TRACE(run.holderDrains ? "the way out at its limit" : "into a holder that stays full");
        const std::array order{Role::Mixer, Role::Passer, Role::Splitter, Role::Behind};
        const EndState alone = Run(order, run);
        const EndState besideTees = Run(order, run, kUnrelatedTees);
        if (HasFailure())
            return;
        ExpectEndsAlike(besideTees, alone);
    }
}

// Once the holder behind is full its feed takes nothing while the way out's
// valve stays open: the loop counts as shut, takes in nothing, and what
// goes round stays what its valves and pumps carry.
TEST_P(RecycleLoopTest, ClosesItsAccountWithItsWayOutIntoAHolderThatFillsAndStaysFull)
{
    Run({Role::Mixer, Role::Passer, Role::Splitter, Role::Behind}, kIntoAHolderThatStaysFull);
    // The stirred reactor lets off the ether it makes and never fills, nor
    // does a holder fed steam in this run; a valve alone, left shut, hands
    // nothing on.
    const LoopCase& c = GetParam();
    const bool canFill = c.behind != Behind::StirredReactor || (c.besideIt && *c.besideIt != Behind::StirredReactor);
    if (canFill && c.feeds == LoopFeeds::Liquids && c.passer.type != SIMUOBJECT_VALVE) {
        EXPECT_TRUE(m_filled);
    }
}

// A loop whose pump stops, in it or on its way back, while its feeds go on
// through the tee before it.
class RecycleLoopPumpsStoppedTest : public RecycleLoopTest {};

TEST_P(RecycleLoopPumpsStoppedTest, ClosesItsAccountWithItsPumpsStoppedAndStartedAgain)
{
    Run({Role::Mixer, Role::Passer, Role::Splitter, Role::Behind}, kPumpsStoppedAndStarted);
}

// A tee taking in at its first two points, sending on at its third.
CSimuConnDevice* MixingTee(CEnginePlantBuilder& plant)
{
    CSimuConnDevice* tee = plant.AddDevice(SIMUOBJECT_TRIPLET);
    tee->GetConnPointByIndex(1)->SetStreamDirection(kStreamDirectionInlet);
    return tee;
}

// Steps the engine once and expects the account closed and the loop's solve
// settled; false once a check of the test failed.
bool StepsClosedAndSettled(CMarvoltSimuEngine& engine, CPlantMaterialBalance& balance, int tick)
{
    engine.DoSimulationOnce(1.0);
    balance.CountStep(1.0);
    EXPECT_LT(balance.WorstRelativeImbalance(), 1e-6) << "tick " << tick << "\n" << DescribedAccounts(balance);
    EXPECT_EQ(engine.TakeUnsettledSolveNotice(), "") << "tick " << tick;
    return !::testing::Test::HasFailure();
}

// A pump's minimum flow round it through tees, fed from a tank through the
// tee before the loop: the tank's feed shut, the pump runs the tank dry,
// and the minimum-flow valve shuts. Then nothing enters the loop, only the
// flow dying away behind the shut valve comes round, and nothing is left
// to leave: every tick the forks' passes settle and the account closes.
TEST(RecycleLoopRunDryTest, APumpsMinimumFlowLoopSettlesWithItsTankRunDryAndItsMinimumFlowShut)
{
    PublishedEngine<CMarvoltSimuEngine> engine;
    EnsureBuiltInContents(engine->GetSimuMaterialBank(), engine->GetEquationBank());
    CEnginePlantBuilder plant(*engine);
    const auto tee = [&] { return plant.AddDevice(SIMUOBJECT_TRIPLET); };
    CSimuConnDevice* tank = plant.AddDevice(SIMUOBJECT_TANK_VERTICAL);
    CSimuValve* fill = plant.ThroughValve(Port(plant.AddSource(4e5, 40.0, kMethanolFeed), 0), Port(tank, 0), 30.0);
    CSimuConnDevice* outlet = tee();
    CSimuConnDevice* suction = MixingTee(plant);
    CSimuConnDevice* splitter = tee();
    plant.Pipe(Port(tank, 1), Port(outlet, 0));
    plant.ThroughValve(Port(outlet, 1), SinkPoint(plant, kSinkPressure), 0.0);
    plant.ThroughValve(Port(outlet, 2), Port(suction, 0), 100.0);
    CSimuPump* pump = RunningPump(plant);
    plant.Pipe(Port(suction, 2), Port(pump, 0));
    plant.Pipe(Port(pump, 1), Port(splitter, 0));
    CSimuValve* minimumFlow = plant.ThroughValve(Port(splitter, 1), Port(suction, 1), 30.0);
    plant.ThroughValve(Port(splitter, 2), SinkPoint(plant, kSinkPressure), 30.0);
    ASSERT_TRUE(engine->DoInitialize());
    CPlantMaterialBalance balance(*engine);
    balance.Open();
    const auto held = [&] {
        MaterialSet moles;
        dynamic_cast<CSimuMaterialHoldup&>(*tank).AddHeldMoles(moles);
        double total = 0.0;
        for (const auto& entry : moles)
            total += entry.second;
        return total;
    };
    constexpr int kFilledTicks = 30;
    constexpr int kTicks = 600;
    std::optional<int> dryAt;
    for (int tick = 0; tick < kTicks && !(dryAt && tick > *dryAt + 30); ++tick) {
        if (tick == kFilledTicks)
            fill->SetOpening(0.0);
        if (!dryAt && tick > kFilledTicks && !(held() > 0.0)) {
            dryAt = tick;
            minimumFlow->SetOpening(0.0);
        }
        if (!StepsClosedAndSettled(*engine, balance, tick))
            break;
    }
    EXPECT_TRUE(dryAt);
}

// A pump's minimum flow round it through tees, fed from a drum through a tee
// that drains, the rest of the pump's flow on through a hand valve to a tee
// parting it between a reflux and a distillate valve, as a trainee draws a
// column's reflux. Once the reflux and distillate shut behind a pump that
// was sending them on, the tee behind the pump refuses all but the minimum
// flow of what the suction tee takes in, and the suction tee raises it
// again, the same in every pass: the passes that follow the inflow end
// there and the limited passes settle the loop. Each set of openings a
// trainee may leave them at.
TEST(RecycleLoopMinimumFlowTest, SettlesWhicheverOfItsWaysOutAreShut)
{
    struct Openings {
        const char* name;
        double drain;
        double reflux;
        double distillate;
    };
    for (const Openings& openings : {Openings{"reflux and distillate shut, the drum's tee draining", 0.2, 0.0, 0.0},
                                     Openings{"every way out shut", 0.0, 0.0, 0.0},
                                     Openings{"every way out open", 0.2, 0.2, 0.2}}) {
        SCOPED_TRACE(openings.name);
        PublishedEngine<CMarvoltSimuEngine> engine;
        EnsureBuiltInContents(engine->GetSimuMaterialBank(), engine->GetEquationBank());
        CSoakPlantBuilder plant(*engine);
        const auto tee = [&] { return plant.AddDevice(SIMUOBJECT_TRIPLET); };
        CSimuConnDevice* drumOutlet = tee();
        CSimuConnDevice* suction = MixingTee(plant);
        CSimuConnDevice* minimumFlowTee = tee();
        CSimuConnDevice* refluxTee = tee();
        plant.Pipe(Port(plant.AddSource(1.2e5, 60.0, kMethanolFeed), 0), Port(drumOutlet, 0));
        plant.ThroughValve(Port(drumOutlet, 1), SinkPoint(plant, kSinkPressure), openings.drain);
        plant.ThroughValve(Port(drumOutlet, 2), Port(suction, 0), 1.0, kHandValveKv);
        CSimuPump* pump = RunningPump(plant);
        plant.Pipe(Port(suction, 2), Port(pump, 0));
        plant.Pipe(Port(pump, 1), Port(minimumFlowTee, 0));
        plant.ThroughValve(Port(minimumFlowTee, 1), Port(suction, 1), 0.1);
        plant.ThroughValve(Port(minimumFlowTee, 2), Port(refluxTee, 0), 1.0, kHandValveKv);
        CSimuValve* reflux = plant.ThroughValve(Port(refluxTee, 1), SinkPoint(plant, 2e5), 0.2, 0.05 * kDefaultKv);
        CSimuValve* distillate =
            plant.ThroughValve(Port(refluxTee, 2), SinkPoint(plant, kSinkPressure), 0.2, 0.1 * kDefaultKv);
        ASSERT_TRUE(engine->DoInitialize());
        CPlantMaterialBalance balance(*engine);
        balance.Open();
        for (int tick = 0; tick < 60; ++tick) {
            if (tick == 30) {
                reflux->SetOpening(openings.reflux);
                distillate->SetOpening(openings.distillate);
            }
            if (!StepsClosedAndSettled(*engine, balance, tick))
                return;
        }
    }
}

// A pumped loop's solve bounded to one round does not settle while its
// feeds switch: the first tick it fails says so, once in the run, and no
// line carries more than the pressures push; a new run says so again.
TEST(RecycleLoopNoticeTest, SaysOnceInTheRunWhenALoopsSolveDoesNotSettleWithinItsBound)
{
    PublishedEngine<CMarvoltSimuEngine> engine;
    const std::array order{Role::Mixer, Role::Passer, Role::Splitter, Role::Behind};
    RecycleLoopPlant plant(*engine, kPumpedThroughAShellAndTube, order, 0);
    engine->SetRecycleLoopRounds(1);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first run" : "second run");
        ASSERT_TRUE(engine->DoInitialize());
        PressureDrivenBound bound;
        std::vector<CString> notices;
        for (int tick = 0; tick < kScheduleTicks; ++tick) {
            plant.Operate(kScheduleOnce, tick);
            engine->DoSimulationOnce(1.0);
            engine->AddTickBySelf();
            bound.Expect(*engine, tick);
            if (CString notice = engine->TakeUnsettledSolveNotice(); !notice.IsEmpty())
                notices.push_back(notice);
        }
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].Find("循环回路在1轮求解后仍未平衡"), -1) << notices[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Loops, RecycleLoopTest,
    ::testing::Values(LoopCase{{"ShellAndTubeIntoATank", SIMUOBJECT_HEAT_EXCHANGER_D, 0, 1}, Behind::Tank, Recycle::Valve},
                      LoopCase{{"ShellAndTubeBackIntoItsShell", SIMUOBJECT_HEAT_EXCHANGER_D, 0, 1, 2, 3},
                               Behind::StirredReactor, Recycle::IntoItsOtherSide},
                      kPumpedThroughAShellAndTube,
                      LoopCase{{"DoublePipeIntoASeparator", SIMUOBJECT_HEAT_EXCHANGER, 0, 1}, Behind::Separator,
                               Recycle::Valve},
                      LoopCase{{"DoublePipePumpedBackIntoItsShell", SIMUOBJECT_HEAT_EXCHANGER, 0, 1, 2, 3},
                               Behind::Separator, Recycle::IntoItsOtherSide},
                      LoopCase{{"SixPortSecondShellIntoAReactor", SIMUOBJECT_HEAT_EXCHANGER_C, 4, 5},
                               Behind::StirredReactor, Recycle::Pump},
                      LoopCase{{"CondenserCoolantIntoATank", SIMUOBJECT_CONDENSER_B, 2, 3}, Behind::Tank,
                               Recycle::Pump},
                      LoopCase{{"SteamGeneratorMediumIntoAReactor", SIMUOBJECT_STREAM_CONVERTER, 0, 1},
                               Behind::StirredReactor, Recycle::Valve},
                      LoopCase{{"ValveAloneIntoASeparator", SIMUOBJECT_VALVE, 0, 1}, Behind::Separator,
                               Recycle::Pump},
                      LoopCase{{"AmmoniaCoolerHeatingIntoATank", SIMUOBJECT_AMMONIA_COOLER, 0, 1}, Behind::Tank,
                               Recycle::Pump},
                      LoopCase{{"MethanolReactorCoolantIntoAReactor", SIMUOBJECT_REACTOR_OF_MEOH, 2, 3, 0, 0, {}, 0},
                               Behind::StirredReactor, Recycle::Valve},
                      LoopCase{{"GasifierSyngasCoolantIntoATank", SIMUOBJECT_GASIFIER, 4, 6}, Behind::Tank,
                               Recycle::Valve},
                      LoopCase{{"GasifierFurnaceCoolantIntoATank", SIMUOBJECT_GASIFIER, 5, 7}, Behind::Tank,
                               Recycle::Valve},
                      LoopCase{{"GasifierFurnaceCoolantPumpedIntoAReactor", SIMUOBJECT_GASIFIER, 5, 7},
                               Behind::StirredReactor, Recycle::Pump},
                      LoopCase{{"GasifierFurnaceCoolantBackIntoItsSyngasCoolant", SIMUOBJECT_GASIFIER, 5, 7, 4, 6},
                               Behind::Separator, Recycle::IntoItsOtherSide},
                      LoopCase{{"GasifierBothCoolantsInLoopsSideBySide", SIMUOBJECT_GASIFIER, 4, 6, 5, 7},
                               Behind::Tank, Recycle::Valve, Behind::Separator},
                      LoopCase{{"ShellAndTubeBothSidesInLoopsSideBySide", SIMUOBJECT_HEAT_EXCHANGER_D, 0, 1, 2, 3},
                               Behind::StirredReactor, Recycle::Pump, Behind::Tank},
                      LoopCase{{"DoublePipeBothSidesInLoopsSideBySide", SIMUOBJECT_HEAT_EXCHANGER, 0, 1, 2, 3},
                               Behind::Separator, Recycle::Valve, Behind::Tank},
                      LoopCase{{"SixPortTubeAndSecondShellInLoopsSideBySide", SIMUOBJECT_HEAT_EXCHANGER_C, 0, 1, 4, 5},
                               Behind::Tank, Recycle::Valve, Behind::StirredReactor},
                      LoopCase{{"PhaseChangeBothSidesInLoopsSideBySide", SIMUOBJECT_HEAT_EXCHANGER_E, 2, 3, 0, 1},
                               Behind::Separator, Recycle::Pump, Behind::Tank},
                      LoopCase{{"ColumnReboilerSteamIntoATank", SIMUOBJECT_REBOILER, 2, 3, 0, 0, {0, 1, 4}},
                               Behind::Tank,
                               Recycle::Valve},
                      LoopCase{{"ReboilerWithWaterSteamIntoAReactor", SIMUOBJECT_REBOILER_WITH_WATER, 3, 4},
                               Behind::StirredReactor, Recycle::Pump},
                      LoopCase{{"EvaporatorSteamIntoASeparator", SIMUOBJECT_EVAPOR_TANK, 3, 4}, Behind::Separator,
                               Recycle::Valve},
                      LoopCase{{"PhaseChangeShellIntoATank", SIMUOBJECT_HEAT_EXCHANGER_E, 2, 3}, Behind::Tank,
                               Recycle::Pump},
                      LoopCase{{"CondenserWithLevelCoolantIntoAReactor", SIMUOBJECT_CONDENSER_WITH_LEVEL, 2, 3},
                               Behind::StirredReactor, Recycle::Valve},
                      LoopCase{{"PhaseChangeShellCondensingSteamIntoATank", SIMUOBJECT_HEAT_EXCHANGER_E, 2, 3},
                               Behind::Tank, Recycle::Valve, {}, LoopFeeds::Steam},
                      LoopCase{{"EvaporatorCondensingSteamIntoASeparator", SIMUOBJECT_EVAPOR_TANK, 3, 4},
                               Behind::Separator, Recycle::Valve, {}, LoopFeeds::Steam},
                      LoopCase{{"PhaseChangeShellCondensingSteamPumpedIntoATank", SIMUOBJECT_HEAT_EXCHANGER_E, 2, 3},
                               Behind::Tank, Recycle::Pump, {}, LoopFeeds::Steam},
                      LoopCase{{"EvaporatorCondensingSteamPumpedIntoASeparator", SIMUOBJECT_EVAPOR_TANK, 3, 4},
                               Behind::Separator, Recycle::Pump, {}, LoopFeeds::Steam},
                      LoopCase{{"PumpMinimumFlowIntoATank", SIMUOBJECT_PUMP, 0, 1}, Behind::Tank, Recycle::Valve},
                      LoopCase{{"CompressorSpillBackIntoATank", SIMUOBJECT_COMPRESSOR_OF_MULTISTAGE, 0, 2, 0, 0, {1}},
                               Behind::Tank, Recycle::Valve, {}, LoopFeeds::Steam},
                      LoopCase{{"CompressorSpillBackWithSyngasIntoItsSecondStageIntoATank",
                                SIMUOBJECT_COMPRESSOR_OF_MULTISTAGE, 0, 2, 0, 0, {}, 1},
                               Behind::Tank, Recycle::Valve, {}, LoopFeeds::Steam},
                      LoopCase{{"AmmoniaCoolerCirculatedByACompressorIntoATank", SIMUOBJECT_AMMONIA_COOLER, 0, 1},
                               Behind::Tank, Recycle::Compressor, {}, LoopFeeds::Steam},
                      LoopCase{{"FlashTowerTopGasIntoATank", SIMUOBJECT_FLASH_TOWER, 0, 1}, Behind::Tank,
                               Recycle::Valve, {}, LoopFeeds::Steam},
                      LoopCase{{"ReboilerWithWaterVapourIntoATank", SIMUOBJECT_REBOILER_WITH_WATER, 0, 1},
                               Behind::Tank, Recycle::Valve, {}, LoopFeeds::Steam},
                      LoopCase{{"PhaseChangeShellCondensingSteamCirculatedByACompressorIntoATank",
                                SIMUOBJECT_HEAT_EXCHANGER_E, 2, 3},
                               Behind::Tank, Recycle::Compressor, {}, LoopFeeds::Steam},
                      LoopCase{{"PhaseChangeShellCondensingSteamBesideItsTubeInALoop", SIMUOBJECT_HEAT_EXCHANGER_E, 2,
                                3, 0, 1},
                               Behind::Separator, Recycle::Pump, Behind::Tank, LoopFeeds::Steam},
                      LoopCase{{"ReboilerWithWaterCondensingSteamPumpedIntoAReactor", SIMUOBJECT_REBOILER_WITH_WATER, 3,
                                4},
                               Behind::StirredReactor, Recycle::Pump, {}, LoopFeeds::Steam},
                      LoopCase{{"ReboilerWithWaterCondensingSteamCirculatedByACompressorIntoATank",
                                SIMUOBJECT_REBOILER_WITH_WATER, 3, 4},
                               Behind::Tank, Recycle::Compressor, {}, LoopFeeds::Steam}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return info.param.passer.name; });

INSTANTIATE_TEST_SUITE_P(
    PumpedLoops, RecycleLoopPumpsStoppedTest,
    ::testing::Values(LoopCase{{"PumpMinimumFlowIntoATank", SIMUOBJECT_PUMP, 0, 1}, Behind::Tank, Recycle::Valve},
                      kPumpedThroughAShellAndTube,
                      LoopCase{{"ValveAloneIntoASeparator", SIMUOBJECT_VALVE, 0, 1}, Behind::Separator,
                               Recycle::Pump}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return info.param.passer.name; });

// A compressor's spill-back round a gas below its greatest discharge
// temperature, its way out into a holder pressed higher than the loop stands
// once its feed shuts: the loop is shut in and takes in nothing, every round
// compresses the same gas again, and the compressor's law warms it by the
// same share of its degrees Celsius, so the rounds run away from 0 degrees
// C until the compressor's limit holds them there. The gas goes round
// between its feed's temperature and that limit, which stays as the
// modeller set it, whether the rounds reach the limit within those the
// solve looks back on or not.
TEST(RecycleLoopShutInTest, ASpillBackKeepsItsGasBetweenItsFeedAndItsCompressorsLimit)
{
    struct ShutIn {
        const char* name;
        double limit;        // degrees C
        double exitPressure; // Pa
    };
    const ShutIn cases[] = {
        {"limited to 250 degrees C, out into 6 bar", 250.0, 6e5},
        {"limited to 100 degrees C, out into 6 bar", 100.0, 6e5},
        {"limited to 100 degrees C, out into 3 bar", 100.0, 3e5},
    };
    constexpr double kFeedTemperature = 40.0;
    constexpr int kOpenTicks = 20;
    constexpr int kShutTicks = 20;
    for (const ShutIn& c : cases) {
        SCOPED_TRACE(c.name);
        PublishedEngine<CMarvoltSimuEngine> engine;
        EnsureBuiltInContents(engine->GetSimuMaterialBank(), engine->GetEquationBank());
        CEnginePlantBuilder plant(*engine);
        auto* mixer = static_cast<CSimuTriplet*>(MixingTee(plant));
        CSimuValve* feed =
            plant.ThroughValve(Port(plant.AddSource(5e5, kFeedTemperature, kSyngas), 0), Port(mixer, 0), 30.0);
        auto* compressor = static_cast<CSimuCompressorOfMultistage*>(AddMultistageCompressor(plant, 2));
        compressor->Parameters().maxDischargeTemperature = c.limit;
        plant.Pipe(Port(mixer, 2), Port(compressor, 0));
        CSimuConnDevice* splitter = plant.AddDevice(SIMUOBJECT_TRIPLET);
        plant.Pipe(Port(compressor, 2), Port(splitter, 0));
        plant.ThroughValve(Port(splitter, 1), Port(mixer, 1), 50.0);
        plant.ThroughValve(Port(splitter, 2), SinkPoint(plant, c.exitPressure), 30.0);
        ASSERT_TRUE(engine->DoInitialize());
        for (int tick = 0; tick < kOpenTicks + kShutTicks; ++tick) {
            if (tick == kOpenTicks)
                feed->SetOpening(0.0);
            engine->DoSimulationOnce(1.0);
            for (CSimuStream* stream : engine->GetSimuStreamList()) {
                // Lines rest at 20 degrees C until something flows in them.
                EXPECT_GE(stream->Temperature(), 20.0 - 1e-9) << "tick " << tick << ", stream " << stream->GetID();
                EXPECT_LE(stream->Temperature(), c.limit + 1e-9) << "tick " << tick << ", stream " << stream->GetID();
            }
            EXPECT_EQ(compressor->Parameters().maxDischargeTemperature, c.limit) << "tick " << tick;
            if (HasFailure())
                break;
        }
    }
}

// A compressor's spill-back fed at two tees, its own mixer taking fresh
// synthesis gas and the compressor's suction tee a recycle gas of another
// make, its way out into a closed tank: once both feeds are all but shut and
// the tank is pressed nearly to the discharge, what enters is next to
// nothing beside what goes round, and each round renews the loop's contents
// by what enters at both tees, not at the spill-back's mixer alone. Its
// solve settles tick after tick.
TEST(RecycleLoopSpillBackTest, ASpillBackFedAtTwoTeesSettlesWhileNextToNothingEntersIt)
{
    const Contents kRecycleGas{{MATERIAL_PHASE_GAS, HYDROGEN, 0.5}, {MATERIAL_PHASE_GAS, NITROGEN, 0.5}};
    constexpr double kAllButShut = 1e-3;
    PublishedEngine<CMarvoltSimuEngine> engine;
    EnsureBuiltInContents(engine->GetSimuMaterialBank(), engine->GetEquationBank());
    CEnginePlantBuilder plant(*engine);
    CSimuConnDevice* spillBackMixer = MixingTee(plant);
    CSimuConnDevice* suction = MixingTee(plant);
    const std::array feeds{
        plant.ThroughValve(Port(plant.AddSource(5e5, 40.0, kSyngas), 0), Port(spillBackMixer, 0), 30.0),
        plant.ThroughValve(Port(plant.AddSource(5e5, 40.0, kRecycleGas), 0), Port(suction, 1), 30.0)};
    plant.Pipe(Port(spillBackMixer, 2), Port(suction, 0));
    CSimuConnDevice* compressor = AddMultistageCompressor(plant, 2);
    plant.Pipe(Port(suction, 2), Port(compressor, 0));
    CSimuConnDevice* splitter = plant.AddDevice(SIMUOBJECT_TRIPLET);
    plant.Pipe(Port(compressor, 2), Port(splitter, 0));
    plant.ThroughValve(Port(splitter, 1), Port(spillBackMixer, 1), 50.0);
    CSimuConnDevice* tank = plant.AddDevice(SIMUOBJECT_TANK_VERTICAL);
    plant.ThroughValve(Port(splitter, 2), Port(tank, 0), 30.0);
    plant.ThroughValve(Port(tank, 1), SinkPoint(plant, kSinkPressure), 0.0);
    ASSERT_TRUE(engine->DoInitialize());
    constexpr int kOpenTicks = 20;
    constexpr int kShutTicks = 200;
    for (int tick = 0; tick < kOpenTicks + kShutTicks; ++tick) {
        if (tick == kOpenTicks)
            for (CSimuValve* feed : feeds)
                feed->SetOpening(kAllButShut);
        engine->DoSimulationOnce(1.0);
        ASSERT_EQ(engine->TakeUnsettledSolveNotice(), "") << "tick " << tick;
    }
}

// A compressor's spill-back whose gas comes back through its mixer into the
// first stage while synthesis gas is fed at the second: the loop takes in
// at two of its devices. Whichever was added first, it is torn where what
// left it is made up, at the spill-back's mixer. Torn at the compressor,
// the line into its first stage counted as the one bringing back what went
// round and was held to its flow at the tick's pressures, though it carries
// the mixer's feed too: the mixer refused some of that feed, the header's
// tee raised it again, pass after pass.
TEST(RecycleLoopSpillBackTest, ASpillBackFedAtTheCompressorsSecondStageSettlesInEitherRegistrationOrder)
{
    const Contents kRecycleGas{{MATERIAL_PHASE_GAS, HYDROGEN, 0.5}, {MATERIAL_PHASE_GAS, NITROGEN, 0.5}};
    for (const bool compressorFirst : {true, false}) {
        SCOPED_TRACE(compressorFirst ? "compressor added first" : "mixer added first");
        PublishedEngine<CMarvoltSimuEngine> engine;
        EnsureBuiltInContents(engine->GetSimuMaterialBank(), engine->GetEquationBank());
        CEnginePlantBuilder plant(*engine);
        CSimuConnDevice* compressor = compressorFirst ? AddMultistageCompressor(plant, 2) : nullptr;
        CSimuConnDevice* mixer = MixingTee(plant);
        if (!compressor)
            compressor = AddMultistageCompressor(plant, 2);
        // The recycle gas comes off a header that also vents some.
        CSimuConnDevice* header = plant.AddDevice(SIMUOBJECT_TRIPLET);
        plant.ThroughValve(Port(plant.AddSource(4e5, 40.0, kRecycleGas), 0), Port(header, 0), 40.0);
        plant.ThroughValve(Port(header, 1), Port(mixer, 0), 40.0);
        plant.ThroughValve(Port(header, 2), SinkPoint(plant, kSinkPressure), 10.0);
        plant.Pipe(Port(mixer, 2), Port(compressor, 0));
        plant.ThroughValve(Port(plant.AddSource(5e5, 40.0, kSyngas), 0), Port(compressor, 1), 20.0);
        CSimuConnDevice* splitter = plant.AddDevice(SIMUOBJECT_TRIPLET);
        plant.ThroughValve(Port(compressor, 2), Port(splitter, 0), 50.0);
        plant.ThroughValve(Port(splitter, 1), Port(mixer, 1), 30.0);
        CSimuConnDevice* tank = plant.AddDevice(SIMUOBJECT_TANK_VERTICAL);
        plant.ThroughValve(Port(splitter, 2), Port(tank, 0), 30.0);
        plant.ThroughValve(Port(tank, 1), SinkPoint(plant, kSinkPressure), 10.0);
        ASSERT_TRUE(engine->DoInitialize());
        for (int tick = 0; tick < 30; ++tick) {
            engine->DoSimulationOnce(1.0);
            engine->AddTickBySelf();
            ASSERT_EQ(engine->TakeUnsettledSolveNotice(), "") << "tick " << tick;
        }
    }
}

// A pump's minimum flow round it through tees, fed methanol and water that
// switch every few ticks, their contents as a device may leave them within
// the normalisation's tolerance: a liquid whose mole fractions sum 0.999995,
// or a liquid carrying a trace of nitrogen gas (its fraction 1e-6 from one).
// Where the solve leads the torn stream on to where its rounds go, each
// phase holds its share as the rounds held it, so the loop settles and no
// methanol or water is made or lost.
TEST(RecycleLoopOffOneTest, ALoopFedContentsALittleOffOneSettlesAndKeepsItsComponents)
{
    struct Feed {
        const char* name;
        double liquidSum;
        double gas;
    };
    const Feed feeds[] = {{"a liquid whose mole fractions sum 0.999995", 1.0 - 5e-6, 0.0},
                          {"a liquid carrying a trace of nitrogen gas", 1.0, 1e-6}};
    for (const Feed& f : feeds) {
        SCOPED_TRACE(f.name);
        PublishedEngine<CMarvoltSimuEngine> engine;
        EnsureBuiltInContents(engine->GetSimuMaterialBank(), engine->GetEquationBank());
        CEnginePlantBuilder plant(*engine);
        CSimuSource* feed = plant.AddSource(4e5, 40.0, kMethanolFeed);
        const auto feedMethanol = [&](double methanol) {
            feed->ClearMixPMaterialSet();
            MaterialSet& liquid = *feed->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
            liquid[engine->GetSimuMaterial(METHANOL)] = methanol;
            liquid[engine->GetSimuMaterial(WATER)] = f.liquidSum - methanol;
            feed->SetPhaseFraction(MATERIAL_PHASE_LIQUID, 1.0 - f.gas);
            if (f.gas > 0.0) {
                (*feed->GetPhaseComposition(MATERIAL_PHASE_GAS))[engine->GetSimuMaterial(NITROGEN)] = 1.0;
                feed->SetPhaseFraction(MATERIAL_PHASE_GAS, f.gas);
            }
        };
        CSimuConnDevice* mixer = MixingTee(plant);
        plant.ThroughValve(Port(feed, 0), Port(mixer, 0), 30.0);
        CSimuPump* pump = RunningPump(plant);
        plant.Pipe(Port(mixer, 2), Port(pump, 0));
        CSimuConnDevice* splitter = plant.AddDevice(SIMUOBJECT_TRIPLET);
        plant.Pipe(Port(pump, 1), Port(splitter, 0));
        plant.ThroughValve(Port(splitter, 1), Port(mixer, 1), 100.0);
        CSimuConnDevice* tank = plant.AddDevice(SIMUOBJECT_TANK_VERTICAL);
        plant.ThroughValve(Port(splitter, 2), Port(tank, 0), 2.0);
        plant.ThroughValve(Port(tank, 1), SinkPoint(plant, kSinkPressure), 10.0);
        feedMethanol(0.9);
        ASSERT_TRUE(engine->DoInitialize());
        CPlantMaterialBalance balance(*engine);
        balance.Open();
        constexpr int kTicks = 60;
        for (int tick = 0; tick < kTicks; ++tick) {
            feedMethanol(tick / kLoopFeedSwitchTicks % 2 == 1 ? 0.5 : 0.9);
            if (!StepsClosedAndSettled(*engine, balance, tick))
                break;
        }
    }
}

// A loop through a device that drives a line of its own from what reaches
// it into the loop's splitter is not solved as a loop: over a long run at
// the way out's limit the forks' passes do not settle, and the run says so
// once, naming the loop and the device. (A flash tower's top gas and a
// reboiler's vapour, driven alike, settle in the passes that follow the
// inflow, as their rows above show.)
class RecycleLoopThroughADriverTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(RecycleLoopThroughADriverTest, SaysOnceInTheRunWhichDeviceKeepsItsLoopFromSettling)
{
    PublishedEngine<CMarvoltSimuEngine> engine;
    const std::array order{Role::Mixer, Role::Passer, Role::Splitter, Role::Behind};
    RecycleLoopPlant plant(*engine, GetParam(), order, 0);
    ASSERT_TRUE(engine->DoInitialize());
    std::vector<CString> notices;
    for (int tick = 0; tick < kLongRunAtTheLimit.ticks; ++tick) {
        plant.Operate(kLongRunAtTheLimit, tick);
        engine->DoSimulationOnce(1.0);
        engine->AddTickBySelf();
        if (CString notice = engine->TakeUnsettledSolveNotice(); !notice.IsEmpty())
            notices.push_back(notice);
    }
    ASSERT_EQ(notices.size(), 1u);
    const CString through = "（回路穿过“" + plant.Passer().GetCaption() + "”自行输出的管线，不能作为循环回路求解）";
    EXPECT_NE(notices[0].Find("经过“三通”的循环回路的流量在"), -1) << notices[0];
    EXPECT_NE(notices[0].Find(through), -1) << notices[0];
}

INSTANTIATE_TEST_SUITE_P(
    DrivenLoops, RecycleLoopThroughADriverTest,
    ::testing::Values(LoopCase{{"CondenserDrawOffBackIntoItsFeedIntoATank", SIMUOBJECT_CONDENSER_B, 0, 1},
                               Behind::Tank, Recycle::Pump, {}, LoopFeeds::Steam},
                      LoopCase{{"MixTankCoilIntoASeparator", SIMUOBJECT_MIX_TANK, 3, 4}, Behind::Separator,
                               Recycle::Pump},
                      LoopCase{{"DesorptionTowerBottomIntoASeparator", SIMUOBJECT_ANALYTICAL_TOWER, 0, 4, 0, 0, {1, 2}},
                               Behind::Separator, Recycle::Pump}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return info.param.passer.name; });

} // namespace
