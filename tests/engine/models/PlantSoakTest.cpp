// Whole plants of the engine's models run for an hour of ticks (a day or any
// other span with VELMORA_SOAK_TICKS, another seed with VELMORA_SOAK_SEED)
// with an operator turning valves at random every tick, switching pumps and
// one valve stuck for a while: every value of every device keeps the bounds
// the plant gives it (CPlantValueBounds), every component's material
// account closes, every tee's energy account closes (CPlantEnergyAccount:
// to rounding, and where a recycle loop is torn at one of its inlets to
// what the loop's solve leaves there),
// no reboiler takes more heat from its steam than boils away the liquid it
// holds (CReboilerHeatAccount), no line carries more behind a shut valve
// than its flow dying away (CShutLineFlows), no compressor's greatest
// discharge temperature is raised past the gas its inlets brought
// (CCompressorDischargeLimits), no flash section holds, without liquid,
// more gas than its volume holds (CFlashSectionGasRoom), every recycle
// loop's solve settles within its bound (the engine notes none that does
// not), and a run saved and
// reopened half way ends where the uninterrupted run ends (which, at a seed
// the soak is given, keeps all of that too), as one saved and reopened at
// moments all through the span steps on. Left to its control loops, without
// the operator, every trainee plant's exchangers close their energy
// accounts once settled, and the loops a trainee has set to hold do hold
// their set points with their outputs off both stops. The workbench's
// soak runs the reference exercise with every module; this one is the
// engine's alone, small enough for the checked build. The first plant holds the model
// families of the reference exercise and recycle loops (a loop round each
// side of one exchanger, one of them shut whenever the pumps stop, and a
// loop round a device whose shell is fed apart, its make-up two gases whose
// shares the operator changes and its way out a small purge), the second every other model that
// holds material (the towers' flash sections fed a liquid carrying gas, or
// gas alone, one separating all of its gas, and flash tanks fed a liquid
// carrying a gas past its liquid edge among them), the third chains the boiling and heating devices and is
// worked at their extremes (drained, boiled dry, trickled, shut in), saved
// and reopened at a moment a pool is dry (or, where none runs dry, stands
// lowest). The plants after them are built as a trainee builds them, with
// their control loops (SoakControls.h), which step after the engine as the
// workbench steps them and are saved and reopened with it; the methanol
// loop's spill-back, joining the make-up at its compressor's first stage
// while the recycle gas enters the second, is a loop fed at two of its
// devices, and its trainee trips the compressor to full recycle for a
// while in every cycle (make-up and recycle gas all but shut, spill-back
// wide open by hand), so that next to nothing enters the spill-back,
// which comes back through its cooler carrying gas and condensed water;
// the column's reflux pump's minimum flow goes back to its suction
// through tees, the pump stopped and started, its way out shut and its
// drum run dry.

#include "controllogic/SLPIDCtrlModule.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuEngine.h"
#include "engine/models/columns/SimuColumnPool.h"
#include "engine/models/columns/SimuTrayColumn.h"
#include "engine/models/heattransfer/SimuReboilerwithWater.h"
#include "engine/models/PlantMaterialBalance.h"
#include "engine/models/reactors/SimuBaseReactor.h"
#include "engine/models/vessels/SimuFlashVessel.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/models/CompressorDischargeLimits.h"
#include "tests/engine/models/FlashSectionGasRoom.h"
#include "tests/engine/models/PlantEnergyAccount.h"
#include "tests/engine/models/PlantValueBounds.h"
#include "tests/engine/models/ReboilerHeatAccount.h"
#include "tests/engine/models/ReopenedRun.h"
#include "tests/engine/models/ShutLineFlows.h"
#include "tests/engine/models/SoakControls.h"
#include "tests/engine/models/SoakOperator.h"
#include "tests/engine/models/SoakPlants.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/PlantAccountText.h"
#include "tests/support/SoakSpan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The lowest level (%) of a column's bottom, a reboiler with water, a flash
// tank or an evaporator: below kDryLevel the pool has boiled or drained dry.
constexpr double kDryLevel = 0.01;
double LowestPoolLevel(CMarvoltSimuEngine& engine)
{
    double lowest = std::numeric_limits<double>::infinity();
    for (CSimuConnDevice* device : engine.GetSimuDeviceList()) {
        if (auto* column = dynamic_cast<CSimuTrayColumn*>(device))
            for (const auto& pool : column->Pools())
                lowest = std::min(lowest, pool->GetLevel());
        if (auto* reboiler = dynamic_cast<CSimuReboilerwithWater*>(device))
            lowest = std::min(lowest, reboiler->GetState().level);
        if (auto* vessel = dynamic_cast<CSimuFlashVessel*>(device))
            lowest = std::min(lowest, vessel->GetState().level);
    }
    return lowest;
}

// A plant the soak runs: its name, how it is built and how its operator
// works it. A plant worked at its extremes is saved and reopened at the
// first moment from half way on at which a pool is dry (where none runs dry,
// at the moment a pool stands lowest).
struct SoakPlant {
    const char* name;
    void (*build)(CMarvoltSimuEngine&, CSoakControls&);
    CSoakOperator::Style style;
    // The seeds at which its soak once found a fault.
    std::vector<unsigned> seedsThatFoundAFault = {};
    // The trip its trainee runs in every cycle of the operator's, if any.
    SoakTrip trip = {};
};

void PrintTo(const SoakPlant& plant, std::ostream* out)
{
    *out << plant.name;
}

class PlantSoakTest : public ::testing::TestWithParam<SoakPlant> {
protected:
    static void Build(CMarvoltSimuEngine& engine, CSoakControls& controls) { GetParam().build(engine, controls); }
    static CSoakOperator Operator(unsigned seed) { return CSoakOperator(seed, GetParam().style, GetParam().trip); }
    // An hour of the operator at a seed: every value sound and every
    // component balanced along it.
    static void RunAnHourAtSeed(unsigned seed);
    // Runs ticks [from, to) as the workbench runs them: the operator's
    // actions, the engine's step, then the control loops'.
    static void Run(CMarvoltSimuEngine& engine, CSoakControls& controls, CSoakOperator& soakOperator, int from, int to)
    {
        for (int tick = from; tick < to; ++tick) {
            soakOperator.Act(engine, controls, tick);
            engine.DoSimulationOnce(1.0);
            controls.Step(engine);
        }
    }
};

// What every tick of a soak run keeps: every value within its bounds, the
// reboilers' heat, the material account, the tees' energy accounts, no
// flow past a shut valve, no compressor's limit raised past its inlets, no
// flash section's gas held without liquid past its volume and every
// recycle loop's solve settled within its bound (the engine's notice
// of one that did not stays empty).
class CSoakChecks {
public:
    // The plant must be built and initialised.
    explicit CSoakChecks(CMarvoltSimuEngine& engine)
        : m_engine(engine), m_balance(engine), m_bounds(engine), m_reboilers(engine), m_energy(engine),
          m_shutLines(engine), m_compressors(engine), m_flashGas(engine)
    {
        m_balance.Open();
    }

    // After the tick's step (1 s).
    void Check(int tick)
    {
        m_balance.CountStep(1.0);
        m_energy.CountStep(1.0);
        ExpectEveryValueSound(m_bounds, tick);
        ExpectEveryReboilerHeatHeld(m_reboilers, 1.0, tick);
        ASSERT_LT(m_balance.WorstRelativeImbalance(), 1e-6) << "tick " << tick << "\n" << DescribedAccounts(m_balance);
        ExpectEveryEnergyAccountClosed(m_energy, false, tick);
        ExpectNoFlowPastShutValves(m_shutLines, tick);
        ExpectNoCompressorLimitRaisedPastItsInlets(m_compressors, tick);
        ExpectNoFlashSectionGasPastItsRoom(m_flashGas, tick);
        const CString unsettled = m_engine.TakeUnsettledSolveNotice();
        EXPECT_TRUE(unsettled.IsEmpty()) << "tick " << tick << ": " << unsettled.str();
    }
    const CPlantMaterialBalance& Balance() const { return m_balance; }

private:
    CMarvoltSimuEngine& m_engine;
    CPlantMaterialBalance m_balance;
    CPlantValueBounds m_bounds;
    CReboilerHeatAccount m_reboilers;
    CPlantEnergyAccount m_energy;
    CShutLineFlows m_shutLines;
    CCompressorDischargeLimits m_compressors;
    CFlashSectionGasRoom m_flashGas;
};

void PlantSoakTest::RunAnHourAtSeed(unsigned seed)
{
    PublishedEngine<CMarvoltSimuEngine> engine;
    CSoakControls controls;
    Build(*engine, controls);
    ASSERT_TRUE(engine->DoInitialize());
    CSoakChecks checks(*engine);
    CSoakOperator soakOperator = Operator(seed);
    const int ticks = SoakTicks();
    for (int tick = 0; tick < ticks; ++tick) {
        Run(*engine, controls, soakOperator, tick, tick + 1);
        checks.Check(tick);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    double fed = 0.0;
    double converted = 0.0;
    for (const CPlantMaterialBalance::Account& account : checks.Balance().Accounts()) {
        fed += account.fed;
        converted += std::abs(account.converted);
    }
    EXPECT_GT(fed, 0.0);
    // The reactors of a plant react.
    const auto& devices = engine->GetSimuDeviceList();
    if (std::ranges::any_of(devices, [](CSimuConnDevice* device) { return dynamic_cast<CSimuBaseReactor*>(device); })) {
        EXPECT_GT(converted, 0.0);
    }
}

TEST_P(PlantSoakTest, AnHourOfRandomOperationKeepsEveryValueSoundAndEveryComponentBalanced)
{
    RunAnHourAtSeed(SoakSeed(20261215));
}

// Seeds at which the soak meets a fault once found, run every time: the
// ammonia cooler's shell, its ammonia warmed past where its liquid can stay
// (no latent heat left), boiled its whole holdup dry and pressed 7.3e7 Pa
// (53); condenser B's cooling water, throttled to a trickle, took all its
// steam gave and left hotter than the steam came (164); the shell's small
// gas space over its nearly full liquid, drawn off faster than it held gas,
// fell below its base pressure and its ammonia boiled colder than it is fed
// (174); the shut-in column's bottom, drained to a few hundred moles, took
// all the vapour its reboiler still sent back after the steam had stopped
// giving heat and stood at 150.88 C over 150 C steam (31). The methanol
// loop's spill-back, shut in with its gas going round below the
// compressor's limit, read 0 degrees C: its solve took the rounds running
// away from there for rounds leading there; and its rounds closing in on
// 285 degrees C past the compressor's 100 jumped there, raising the
// compressor's greatest discharge temperature to 221.5 for good, and with
// the greatest held to the tick's own inlet, the loop swung between the
// jump and the limit, its mixing tee's energy account out by 8e-5 (7); its
// crude's dissolved carbon dioxide, boiling off in the flash tank, cooled it
// to 19.49 C, below anything the plant is fed, as a flash does (22). The
// reboiler with water drove its vapour through its shut valve (6). The
// column's reflux pump's minimum flow round its tees, renewed by a trickle
// of what goes round, jumped its contents and temperature together, judged
// the temperature's jump by a round the new contents moved too, took it
// back as leading away and crept on for 500 rounds (50, 77, 115); with its
// reflux and distillate shut behind the running pump, its suction tee
// raised in every one of its 1 014 passes what the tee behind the pump
// refused (107, 179).
class SoakSeedsThatFoundAFaultTest : public PlantSoakTest {};

TEST_P(SoakSeedsThatFoundAFaultTest, AnHourAtEachKeepsEveryValueSound)
{
    for (const unsigned seed : GetParam().seedsThatFoundAFault) {
        SCOPED_TRACE(seed);
        RunAnHourAtSeed(seed);
        if (HasFatalFailure())
            return;
    }
}

// A soak plant's valve is set up only at an opening a trainee can set in
// its dialog (0..100 %); its opening is a fraction, which read as per cent
// would set it up 100 times too wide.
TEST(SoakPlantBuilderTest, SetsUpAValveOnlyAtAnOpeningATraineeCanSet)
{
    PublishedEngine<CMarvoltSimuEngine> engine;
    CSoakPlantBuilder plant(*engine);
    const auto valveAt = [&](double opening) {
        return plant.ThroughValve(SteamPoint(plant), SinkPoint(plant, kSinkPressure), opening);
    };
    for (const double opening : {0.0, 0.3, 1.0})
        EXPECT_EQ(valveAt(opening)->GetOpening(), opening);
    for (const double opening : {-0.01, 1.01, 30.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(valveAt(opening), std::logic_error) << opening;
}

// The plants built as a trainee builds them, with their control loops.
class TraineePlantSoakTest : public PlantSoakTest {};

// As the trainee leaves it, the plant settles in its first half hour; over
// the second every exchanger gives on one side what it takes on the other.
TEST_P(TraineePlantSoakTest, LeftToItsLoopsThePlantSettlesAndClosesEveryEnergyAccount)
{
    PublishedEngine<CMarvoltSimuEngine> engine;
    CSoakControls controls;
    Build(*engine, controls);
    ASSERT_TRUE(engine->DoInitialize());
    CPlantEnergyAccount energy(*engine);
    for (int tick = 0; tick < kSoakHour; ++tick) {
        engine->DoSimulationOnce(1.0);
        controls.Step(*engine);
        energy.CountStep(1.0);
        if (tick + 1 == kSoakHour / 2)
            energy.OpenExchangers();
        ExpectEveryEnergyAccountClosed(energy, tick + 1 == kSoakHour, tick);
        if (HasFatalFailure())
            return;
    }
}

// Left to itself for an hour, a loop holds its measurement within 5 % of its
// range of its set point with its output off both stops. A loop whose set
// point the plant cannot reach, or whose valve cannot pass the flow, ends
// pinned shut or wide open instead, its measurement at the end of its range
// (the methanol loop's pressures, set below the gas's own, did). Three
// loops have nothing to hold in the first hour, by their plants' design,
// and are left out: the column's reflux drum pressure (PIC406: condenser B condenses the whole top vapour) and its
// pump's minimum flow (FIC405: the pump sends more than its minimum), and
// the steam drum's pressure (PIC505: its water has not yet boiled).
TEST(TraineePlantLoopTest, LeftToItselfForAnHourEachLoopHoldsItsSetPointWithItsOutputOffBothStops)
{
    struct HeldLoops {
        const char* plant;
        void (*build)(CMarvoltSimuEngine&, CSoakControls&);
        std::vector<std::string> tags;
    };
    const HeldLoops plants[] = {
        {"MethanolLoop", &BuildMethanolLoopPlant, {"PIC301", "TIC302", "TIC303", "PIC304", "LIC305", "PIC306", "LIC307"}},
        {"ColumnReflux", &BuildColumnRefluxPlant, {"TIC402", "LIC403", "FIC404"}},
        {"GasifierCoolant", &BuildGasifierCoolantPlant, {"PIC501", "LIC502", "FIC503", "LIC504"}},
        {"ShiftConverter", &BuildShiftConverterPlant, {"FIC601", "FIC602", "PIC603", "LIC604", "PIC605"}},
    };
    constexpr double kBand = 0.05;
    for (const HeldLoops& held : plants) {
        PublishedEngine<CMarvoltSimuEngine> engine;
        CSoakControls controls;
        held.build(*engine, controls);
        ASSERT_TRUE(engine->DoInitialize()) << held.plant;
        for (int tick = 0; tick < kSoakHour; ++tick) {
            engine->DoSimulationOnce(1.0);
            controls.Step(*engine);
        }
        std::size_t checked = 0;
        for (std::size_t n = 0; n < controls.Count(); ++n) {
            const CSLPIDCtrlModule& loop = controls.Controller(n);
            const std::string tag(loop.GetTag().str());
            if (std::ranges::find(held.tags, tag) == held.tags.end())
                continue;
            ++checked;
            SCOPED_TRACE(std::string(held.plant) + " " + tag + ": PV " + std::to_string(loop.GetPV()) + " SP " +
                         std::to_string(loop.GetSP()) + " OP " + std::to_string(loop.GetOP()));
            EXPECT_LE(std::abs(loop.GetPV() - loop.GetSP()), kBand * (loop.GetPVHigh() - loop.GetPVLow()));
            EXPECT_GT(loop.GetOP(), loop.GetOPLow());
            EXPECT_LT(loop.GetOP(), loop.GetOPHigh());
        }
        EXPECT_EQ(checked, held.tags.size()) << held.plant << " lacks a loop of its table";
    }
}

TEST_P(PlantSoakTest, ARunSavedAndReopenedHalfWayEndsWhereTheUninterruptedRunEnds)
{
    const bool savedDry = GetParam().style == CSoakOperator::Style::Extremes;
    int savedAt = kSoakHour / 2;
    SavedPlant uninterrupted;
    {
        PublishedEngine<CMarvoltSimuEngine> engine;
        CSoakControls controls;
        Build(*engine, controls);
        ASSERT_TRUE(engine->DoInitialize());
        CSoakOperator soakOperator = Operator(SoakSeed(7));
        std::optional<int> dryAt;
        int lowestAt = savedAt;
        double lowest = std::numeric_limits<double>::infinity();
        // At a seed the soak is given, the run is a soak of its own.
        std::optional<CSoakChecks> checks;
        if (SoakSeedGiven())
            checks.emplace(*engine);
        for (int tick = 0; tick < kSoakHour; ++tick) {
            Run(*engine, controls, soakOperator, tick, tick + 1);
            if (checks)
                checks->Check(tick);
            if (HasFatalFailure())
                return;
            if (!savedDry || tick + 1 < savedAt)
                continue;
            const double level = LowestPoolLevel(*engine);
            if (!dryAt && level < kDryLevel)
                dryAt = tick + 1;
            if (level < lowest) {
                lowest = level;
                lowestAt = tick + 1;
            }
        }
        uninterrupted = Saved(*engine, controls);
        if (savedDry)
            savedAt = dryAt.value_or(lowestAt);
    }
    CSoakOperator soakOperator = Operator(SoakSeed(7));
    SavedPlant halfWay;
    {
        PublishedEngine<CMarvoltSimuEngine> engine;
        CSoakControls controls;
        Build(*engine, controls);
        ASSERT_TRUE(engine->DoInitialize());
        Run(*engine, controls, soakOperator, 0, savedAt);
        halfWay = Saved(*engine, controls);
    }
    PublishedEngine<CMarvoltSimuEngine> reopened;
    LoadBytes(halfWay.engine, [&](CArchive& ar) { reopened->Serialize(ar); });
    CSoakControls controls;
    LoadBytes(halfWay.controls, [&](CArchive& ar) { controls.Serialize(ar); });
    ASSERT_TRUE(reopened->DoInitialize());
    Run(*reopened, controls, soakOperator, savedAt, kSoakHour);
    const SavedPlant steppedOn = Saved(*reopened, controls);
    EXPECT_TRUE(steppedOn == uninterrupted) << "saved at tick " << savedAt << ": "
                                            << FirstDifference(uninterrupted, steppedOn);
}

// Saved and reopened every 97th tick of the span, so that the saves fall
// on every phase of the operator's cycles, the run steps on in the bytes of
// the run that went on.
class PlantSoakAtAnyMomentTest : public PlantSoakTest {};

TEST_P(PlantSoakAtAnyMomentTest, ARunSavedAndReopenedAtAnyMomentStepsOnAsTheRunThatWentOn)
{
    PublishedEngine<CMarvoltSimuEngine> engine;
    CSoakControls controls;
    Build(*engine, controls);
    ASSERT_TRUE(engine->DoInitialize());
    CSoakOperator soakOperator = Operator(SoakSeed(7));
    const int ticks = SoakTicks();
    for (int tick = 0; tick < ticks; ++tick) {
        Run(*engine, controls, soakOperator, tick, tick + 1);
        if (tick % 97 != 96)
            continue;
        SCOPED_TRACE("saved after tick " + std::to_string(tick));
        ExpectReopenedRunStepsOnAsTheRunThatWentOn(*engine, controls, 2);
        if (HasFatalFailure())
            return;
    }
}

// The plants built before the trainee's plants carry no control loops.
template <void (*build)(CMarvoltSimuEngine&)>
void WithoutControls(CMarvoltSimuEngine& engine, CSoakControls&)
{
    build(engine);
}

const SoakPlant kReferenceFamilies{"ReferenceFamilies", &WithoutControls<&BuildReferenceFamiliesPlant>,
                                   CSoakOperator::Style::Random};
const SoakPlant kHoldupModels{"HoldupModels", &WithoutControls<&BuildHoldupModelsPlant>, CSoakOperator::Style::Random};
const SoakPlant kDeviceExtremes{"DeviceExtremes", &WithoutControls<&BuildDeviceExtremesPlant>,
                                CSoakOperator::Style::Extremes, {6, 31, 53, 164, 174}};
const SoakPlant kMethanolLoop{"MethanolLoop", &BuildMethanolLoopPlant, CSoakOperator::Style::Random, {7, 22},
                              MethanolLoopFullRecycle()};
const SoakPlant kColumnReflux{"ColumnReflux", &BuildColumnRefluxPlant, CSoakOperator::Style::Random,
                              {50, 77, 107, 115, 179}};
const SoakPlant kGasifierCoolant{"GasifierCoolant", &BuildGasifierCoolantPlant, CSoakOperator::Style::Random};
const SoakPlant kShiftConverter{"ShiftConverter", &BuildShiftConverterPlant, CSoakOperator::Style::Random};

std::string PlantName(const ::testing::TestParamInfo<SoakPlant>& info)
{
    return info.param.name;
}

const auto kEveryPlant = ::testing::Values(kReferenceFamilies, kHoldupModels, kDeviceExtremes, kMethanolLoop,
                                           kColumnReflux, kGasifierCoolant, kShiftConverter);
INSTANTIATE_TEST_SUITE_P(Plants, PlantSoakTest, kEveryPlant, PlantName);
INSTANTIATE_TEST_SUITE_P(Plants, PlantSoakAtAnyMomentTest, kEveryPlant, PlantName);
INSTANTIATE_TEST_SUITE_P(Plants, SoakSeedsThatFoundAFaultTest,
                         ::testing::Values(kDeviceExtremes, kMethanolLoop, kColumnReflux), PlantName);
INSTANTIATE_TEST_SUITE_P(Plants, TraineePlantSoakTest,
                         ::testing::Values(kMethanolLoop, kColumnReflux, kGasifierCoolant, kShiftConverter), PlantName);

} // namespace
