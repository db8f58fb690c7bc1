#include "engine/core/RecycleLoop.h"

#include "engine/core/LoopCirculation.h"
#include "engine/core/OutletLimits.h"
#include "engine/core/PassedContents.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuLineDriver.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamFork.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/thermo/MoleTally.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace {

// What the streams at the loop's devices carry has settled when no
// component's flow (mol/s) is further from the loop's balance than this
// share of the largest, and no temperature moves from one round to the next
// by more than this (K): a temperature is found from an enthalpy only to
// within its solve, whose answer moves that little with its starting guess.
// A round's step is no measure of the distance where little enters and
// leaves a loop and nearly everything goes round again (the distance is the
// step over the share that does not come back): that distance is where the
// rounds extrapolate to, every third round.
constexpr double kLoopFlowsSettled = 1e-10;
constexpr double kLoopTemperaturesSettled = kRecycleLoopTemperaturesSettled;
// Contents that move no more than this share of the largest flow in a
// round, as far as the rounding of their sums lets them stand still, are
// where they stay: a loop at its balance already.
constexpr double kLoopFlowsUnmoved = 1e-15;
// Shares of a torn stream closer than this have not moved.
constexpr double kLoopSharesEqual = 1e-13;
// How often a loop's circulation may be lowered to the contents its solve
// settled on, its contents then settling again.
constexpr int kCirculationLowerings = 50;

// A line through one of the loop's devices: what the device's step made of
// the contents that reached it there, to be made again as they change.
struct LoopContentsPass {
    CSimuConnDevice* device;
    CSimuStreamLine* line;
    CPassedContents contents;
};

// Every line through the step's device, from the stream that reaches the
// device on it to the one the device writes.
void AddLoopContentsPasses(const EquipmentStep& step, std::vector<LoopContentsPass>& passes)
{
    for (CSimuStreamLine* line : step.throughLines) {
        CSimuStream* reaching = nullptr;
        for (CSimuStreamObject* object : line->GetStreamObjects()) {
            auto* stream = dynamic_cast<CSimuStream*>(object);
            if (!stream)
                continue;
            if (reaching && stream->GetFromDevice() == step.device)
                passes.push_back({step.device, line, CPassedContents(*reaching, *stream)});
            reaching = stream->GetToDevice() == step.device ? stream : nullptr;
        }
    }
}

// What the streams at the loop's devices carry: each component's flow,
// and each stream's temperature.
struct LoopStreamsState {
    std::vector<double> flows;
    std::vector<double> temperatures;
};

void ReadLoopStreams(const std::vector<CSimuStream*>& streams, LoopStreamsState& state)
{
    state.flows.clear();
    state.temperatures.clear();
    MaterialSet carried;
    for (CSimuStream* stream : streams) {
        // Phase by phase: contents whose phase split still moves, their
        // components' flows standing, have not settled.
        for (MaterialPhaseState phase : {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS, MATERIAL_PHASE_SOLID}) {
            carried.clear();
            for (const PhaseMaterialSet& entry : *stream->GetPhaseList())
                if (entry.phase == phase && entry.composition)
                    TallyMoles(carried, *entry.composition, entry.fraction * stream->MoleFlow());
            for (const auto& entry : carried)
                state.flows.push_back(entry.second);
        }
        state.temperatures.push_back(stream->Temperature());
    }
}

double LargestFlow(const LoopStreamsState& state)
{
    double largest = 0.0;
    for (double flow : state.flows)
        largest = std::max(largest, std::fabs(flow));
    return largest;
}

// No component's flow moved by more than that share of the largest, nor
// any temperature by more than its tolerance.
bool LoopMovedWithin(const LoopStreamsState& before, const LoopStreamsState& after, double share)
{
    if (before.flows.size() != after.flows.size())
        return false;
    double change = 0.0;
    for (std::size_t n = 0; n < after.flows.size(); ++n)
        change = std::max(change, std::fabs(after.flows[n] - before.flows[n]));
    if (change > share * LargestFlow(after))
        return false;
    for (std::size_t n = 0; n < after.temperatures.size(); ++n)
        if (std::fabs(after.temperatures[n] - before.temperatures[n]) > kLoopTemperaturesSettled)
            return false;
    return true;
}

// A stream a device of the loop reads before the device that writes it
// steps in a round: where the loop is torn. What comes back there goes to
// its settled contents and temperature geometrically, round by round, as
// the loop's devices share and mix it (the flows stand): where no device
// of the loop sets its outlet's temperature (a pump's minimum-flow loop, a
// spill-back round a valve) the temperature goes there as slowly as the
// contents, by the share of what enters. Every third round both can jump
// to where the last three rounds lead (Aitken's extrapolation, exact where
// one loop closes there), and how far that is is how far the loop is from
// its balance. Only rounds whose steps shrink lead somewhere: rounds that
// run away (a shut spill-back's gas, compressed again every round, warms
// by the same share of its degrees Celsius each round, away from 0 degrees
// C) or that a device's limit stops (its compressor's discharge reaching
// its greatest) are followed round by round, and so are those whose jump
// led past a limit they had not reached yet.
// Where next to nothing enters and leaves while much goes round (a
// compressor's spill-back whose way out leads into a holder pressed nearly
// as high as its discharge), the rounds move by the same step to within
// their rounding, bending too little to tell where they lead, though that
// is far: each round then keeps the share of what flows round that the
// stream brings back and renews the rest with what enters at any of the
// loop's forks, as the forks mix, and the rounds lead as far on as their
// step over that rest.
class TornLoopStream {
public:
    // The stream as the loop's devices' steps left it, before the rounds.
    TornLoopStream(CSimuStream& stream, std::span<const EquipmentStep> loop)
        : m_stream(stream), m_comingBack(ShareComingBack(stream, loop))
    {
        Take(-1);
    }

    // How far the stream is from where its rounds lead: as a component's
    // flow (mol/s), and in temperature (K).
    struct Distance {
        double flow = 0.0;
        double temperature = 0.0;
    };

    // Takes this round's contents and temperature; where the rounds lead is
    // known every third round, else the distance is none.
    Distance Extrapolate(int round)
    {
        Take(round);
        if (std::exchange(m_temperatureJumped, false))
            UndoATemperatureJumpThatLedAway(round);
        if (round % 3 != 2)
            return {};
        // The last four rounds, the oldest first.
        const std::array<std::size_t, kKeptRounds> slots{Slot(round - 3), Slot(round - 2), Slot(round - 1),
                                                          Slot(round)};
        m_extrapolated.clear();
        double farthest = 0.0;
        for (const auto& [key, last] : m_rounds[slots[3]]) {
            const std::array<double, kKeptRounds> shares{ShareIn(m_rounds[slots[0]], key),
                                                         ShareIn(m_rounds[slots[1]], key),
                                                         ShareIn(m_rounds[slots[2]], key), last};
            const double share = std::clamp(Extrapolated(shares, m_comingBack), 0.0, 1.0);
            farthest = std::max(farthest, std::fabs(share - last));
            m_extrapolated[key] = share;
        }
        // A temperature is found only to within its solve: no steady step
        // can be told from that solve's wander where nearly all comes back.
        const double last = m_temperatures[slots[3]];
        m_extrapolatedTemperature = Extrapolated({m_temperatures[slots[0]], m_temperatures[slots[1]],
                                                  m_temperatures[slots[2]], last},
                                                 0.0);
        return {farthest * m_stream.MoleFlow(), std::fabs(m_extrapolatedTemperature - last)};
    }

    // The temperature jumps to where the rounds lead, unless a jump of it
    // led away before. Only a jump taken alone, no torn stream's contents
    // jumping with it, is judged by the round after: new contents move
    // every temperature round the loop too (a pump's minimum flow round
    // tees, its contents and temperature jumping together, stepped on
    // after the jump by the contents' 1.8e-8 K against its 1.4e-8 K before,
    // and crept on round by round, 500 rounds unsettled).
    void JumpToExtrapolatedTemperature(bool alone)
    {
        if (!m_temperatureJumps)
            return;
        m_temperatureJumped = alone;
        m_stream.SetTemperature(m_extrapolatedTemperature);
    }

    // The contents jump to where the rounds lead.
    void JumpToExtrapolated()
    {
        CSimuMixPhaseMaterialHolder extrapolated;
        for (const auto& [key, share] : m_extrapolated)
            (*extrapolated.GetPhaseComposition(key.first))[key.second] += share;
        // Each phase counts its share once, its composition summing as the
        // stream's did in the last round (to one, or a little off one within
        // the normalisation's tolerance, as a device left it) and its
        // fraction its share over that sum: the devices read the phase as
        // they read it round by round (a tee takes a stream of one phase by
        // its composition alone).
        for (MaterialPhaseState phase : {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS, MATERIAL_PHASE_SOLID}) {
            MaterialSet& composition = *extrapolated.GetPhaseComposition(phase);
            double share = 0.0;
            for (const auto& entry : composition)
                share += entry.second;
            if (!(share > 0.0))
                continue;
            const double sum = CompositionSum(*m_stream.GetPhaseList(), phase);
            for (auto& entry : composition)
                entry.second = entry.second / share * sum;
            extrapolated.SetPhaseFraction(phase, share / sum);
        }
        extrapolated.NormalizeMixPMaterialSet();
        m_stream.SetMixPhaseMaterialSet(*extrapolated.GetPhaseList());
    }

private:
    // Each phase's share of each component of the whole, by phase and
    // material ID (never by address: the sums over it must round alike in
    // every run, a reopened one included).
    struct PhaseThenMaterial {
        bool operator()(const std::pair<int, CSimuMaterial*>& a, const std::pair<int, CSimuMaterial*>& b) const
        {
            return a.first != b.first ? a.first < b.first : CMaterialSortFunctor{}(a.second, b.second);
        }
    };
    using ContentsShares = std::map<std::pair<int, CSimuMaterial*>, double, PhaseThenMaterial>;

    // What the phase's composition sums to in the stream's contents: one
    // where it does to rounding, or where they hold none of it.
    static double CompositionSum(const MixPMaterialSet& phases, MaterialPhaseState phase)
    {
        for (const PhaseMaterialSet& held : phases) {
            if (held.phase != phase || !held.composition)
                continue;
            double sum = 0.0;
            for (const auto& entry : *held.composition)
                sum += entry.second;
            if (sum > 0.0 && std::fabs(sum - 1.0) > kLoopSharesEqual)
                return sum;
        }
        return 1.0;
    }
    static ContentsShares Shares(const MixPMaterialSet& phases)
    {
        ContentsShares shares;
        for (const PhaseMaterialSet& phase : phases)
            if (phase.composition)
                for (const auto& [material, fraction] : *phase.composition)
                    shares[{phase.phase, material}] += phase.fraction * fraction;
        return shares;
    }
    // The share of what flows round the loop that the stream brings back
    // to the fork it enters: of that fork's inflow and what enters the
    // loop's other forks from outside it (what those take in renews the
    // loop's contents each round as much as what the fork takes in); none
    // where it enters a device that is no fork, or brings all.
    static double ShareComingBack(const CSimuStream& stream, std::span<const EquipmentStep> loop)
    {
        CSimuConnDevice* fork = stream.GetToDevice();
        if (!dynamic_cast<CSimuStreamFork*>(fork))
            return 0.0;
        const auto inLoop = [loop](const CSimuConnDevice* device) {
            return std::any_of(loop.begin(), loop.end(), [device](const EquipmentStep& step) {
                return step.device == device;
            });
        };
        double inflow = 0.0;
        for (const EquipmentStep& step : loop) {
            if (!dynamic_cast<CSimuStreamFork*>(step.device))
                continue;
            for (CSimuConnPoint* point : step.device->GetConnPointList()) {
                const CSimuStream* entering = point->GetLinkStream();
                if (!entering || entering->GetToDevice() != step.device)
                    continue;
                const CSimuStreamLine* line = entering->GetOwner();
                if (step.device == fork || (line && !inLoop(line->GetFromDevice())))
                    inflow += entering->MoleFlow();
            }
        }
        const double share = stream.MoleFlow() / inflow;
        return share > 0.0 && share < 1.0 ? share : 0.0;
    }
    static constexpr std::size_t kKeptRounds = 4;
    static std::size_t Slot(int round) { return static_cast<std::size_t>(round + 1) % kKeptRounds; }
    // Keeps the round's contents and temperature (round -1: before the
    // rounds).
    void Take(int round)
    {
        m_rounds[Slot(round)] = Shares(*m_stream.GetPhaseList());
        m_temperatures[Slot(round)] = m_stream.Temperature();
    }
    // Where the last three rounds' values lead, where the steps to them
    // shrink round by round; of which that share comes back each round
    // where they bend too little to tell; else the last.
    static double Extrapolated(const std::array<double, kKeptRounds>& values, double comingBack)
    {
        const double last = values[3];
        const double step = last - values[2];
        const double previous = values[2] - values[1];
        const double bend = step - previous;
        const double rounding = kLoopSharesEqual * std::fabs(last);
        if (std::fabs(bend) > rounding) {
            const bool shrinking = std::fabs(step) < std::fabs(previous) &&
                                   std::fabs(previous) < std::fabs(values[1] - values[0]);
            return shrinking ? last - step * step / bend : last;
        }
        if (std::fabs(step) > rounding && comingBack > 0.0)
            return last + step * comingBack / (1.0 - comingBack);
        return last;
    }
    // Rounds that close in on where they lead step less the nearer they
    // are, so the round after a jump steps less than the one before it.
    // One that steps more went where the rounds do not lead: a device's
    // limit lay between (a compressor's greatest discharge temperature,
    // which the rounds had not reached, beyond which its law passes the
    // gas on as it comes). The temperature goes back to where the jump
    // left from, and on round by round.
    void UndoATemperatureJumpThatLedAway(int round)
    {
        const double left = m_temperatures[Slot(round - 1)];
        const double stepBefore = left - m_temperatures[Slot(round - 2)];
        const double stepAfter = m_temperatures[Slot(round)] - m_extrapolatedTemperature;
        if (!(std::fabs(stepAfter) > std::fabs(stepBefore)))
            return;
        m_temperatureJumps = false;
        m_stream.SetTemperature(left);
        m_temperatures[Slot(round)] = left;
    }
    static double ShareIn(const ContentsShares& shares, const ContentsShares::key_type& key)
    {
        const auto found = shares.find(key);
        return found == shares.end() ? 0.0 : found->second;
    }

    CSimuStream& m_stream;
    // The share of what flows round the stream brings back (the flows
    // stand while the rounds go).
    double m_comingBack;
    // The last rounds', by Slot.
    std::array<ContentsShares, kKeptRounds> m_rounds;
    std::array<double, kKeptRounds> m_temperatures{};
    // Where the last three rounds lead.
    ContentsShares m_extrapolated;
    double m_extrapolatedTemperature = 0.0;
    // Whether the last round began from a jump of the temperature taken
    // alone, and whether it may still jump.
    bool m_temperatureJumped = false;
    bool m_temperatureJumps = true;
};

// The most the device's outlets carry together while bounded (mol/s):
// none is bounded unless all are.
double MostSentOn(CSimuConnDevice& device)
{
    double most = 0.0;
    for (CSimuConnPoint* point : device.GetConnPointList()) {
        const CSimuStream* stream = point->GetLinkStream();
        const CSimuStreamLine* line = stream ? stream->GetOwner() : nullptr;
        if (line && line->GetFromDevice() == &device)
            most += line->MostMoleFlow();
    }
    return most;
}

// What the lines carry together (mol/s).
double Carried(const std::vector<CSimuStreamLine*>& lines)
{
    double moles = 0.0;
    for (const CSimuStreamLine* line : lines)
        moles += line->MoleFlow();
    return moles;
}

} // namespace

bool IsTornLoopStream(const CSimuStream& stream, std::span<const EquipmentStep> loop, std::size_t n)
{
    const CSimuStreamLine* line = stream.GetOwner();
    if (!line || stream.GetToDevice() != loop[n].device)
        return false;
    for (std::size_t writer = n; writer < loop.size(); ++writer)
        if (loop[writer].device == line->GetFromDevice())
            return true;
    return false;
}

namespace {

// The loop's forks mix and its devices hand on again, round after round,
// from where its streams stand, until its contents settle (true) or the
// rounds run out.
bool GoRound(std::span<const EquipmentStep> loop, const std::vector<LoopContentsPass>& passes,
             const std::vector<CSimuStream*>& streams, const std::vector<CSimuStream*>& tornStreams, double dt,
             int mostRounds)
{
    std::vector<TornLoopStream> torn;
    for (CSimuStream* stream : tornStreams)
        torn.emplace_back(*stream, loop);
    LoopStreamsState before;
    LoopStreamsState after;
    ReadLoopStreams(streams, after);
    for (int round = 0; round < mostRounds; ++round) {
        std::swap(before, after);
        for (const EquipmentStep& step : loop) {
            if (dynamic_cast<CSimuStreamFork*>(step.device)) {
                TakeEquipmentStep(step, dt);
                continue;
            }
            if (step.driver)
                step.driver->HandOnDrivenLines(dt);
            for (const LoopContentsPass& pass : passes) {
                if (pass.device != step.device)
                    continue;
                pass.contents.HandOn();
                pass.line->SetResultToChildObjects();
            }
        }
        ReadLoopStreams(streams, after);
        if (LoopMovedWithin(before, after, kLoopFlowsUnmoved))
            return true;
        TornLoopStream::Distance farthest;
        for (TornLoopStream& stream : torn) {
            const TornLoopStream::Distance distance = stream.Extrapolate(round);
            farthest.flow = std::max(farthest.flow, distance.flow);
            farthest.temperature = std::max(farthest.temperature, distance.temperature);
        }
        if (round % 3 != 2)
            continue;
        const bool contentsAway = farthest.flow > kLoopFlowsSettled * LargestFlow(after);
        const bool temperatureAway = farthest.temperature > kLoopTemperaturesSettled;
        for (TornLoopStream& stream : torn) {
            if (contentsAway)
                stream.JumpToExtrapolated();
            if (temperatureAway)
                stream.JumpToExtrapolatedTemperature(!contentsAway);
        }
        if (!contentsAway && !temperatureAway && LoopMovedWithin(before, after, kLoopFlowsSettled))
            return true;
    }
    return false;
}

} // namespace

bool SolveRecycleLoop(std::span<const EquipmentStep> loop, std::span<const RecycleLoopEnds> loops, double dt,
                      int mostRounds)
{
    std::vector<LoopContentsPass> passes;
    for (const EquipmentStep& step : loop) {
        TakeEquipmentStep(step, dt);
        if (!dynamic_cast<CSimuStreamFork*>(step.device))
            AddLoopContentsPasses(step, passes);
    }
    std::vector<CSimuStream*> streams;
    std::vector<CSimuStream*> torn;
    for (std::size_t n = 0; n < loop.size(); ++n)
        for (CSimuConnPoint* point : loop[n].device->GetConnPointList())
            if (CSimuStream* stream = point->GetLinkStream()) {
                streams.push_back(stream);
                if (IsTornLoopStream(*stream, loop, n))
                    torn.push_back(stream);
            }
    bool settled = GoRound(loop, passes, streams, torn, dt, mostRounds);
    for (int lowered = 0; lowered < kCirculationLowerings && LowerCirculationToSettledContents(loop, loops);
         ++lowered)
        settled = GoRound(loop, passes, streams, torn, dt, mostRounds);
    return settled;
}

std::vector<RecycleLoopEnds> FindRecycleLoopEnds(std::span<const EquipmentStep> loop, const StreamLineList& lines)
{
    // What circulates runs on lines from a fork of the loop to a fork of it
    // (through its other devices); a line that ends at another of its
    // devices feeds what that device holds, one that starts there carries
    // off what it holds or makes. Forks joined by such lines go round one
    // loop; a device with a loop through each of its sides steps with both,
    // but each loop takes in what leaves it on its own.
    std::vector<const CSimuStreamFork*> forks;
    for (const EquipmentStep& step : loop)
        if (const auto* fork = dynamic_cast<const CSimuStreamFork*>(step.device))
            forks.push_back(fork);
    const auto forkAt = [&](const CSimuConnDevice* device) -> std::optional<std::size_t> {
        const auto found = std::find(forks.begin(), forks.end(), dynamic_cast<const CSimuStreamFork*>(device));
        return device && found != forks.end() ? std::optional(found - forks.begin()) : std::nullopt;
    };
    // Each set of forks goes by its first fork in step order.
    std::vector<std::size_t> first(forks.size());
    std::iota(first.begin(), first.end(), std::size_t{0});
    const auto firstOf = [&](std::size_t fork) {
        while (first[fork] != fork)
            fork = first[fork] = first[first[fork]];
        return fork;
    };
    for (const auto& line : lines) {
        const auto from = forkAt(line->GetFromDevice());
        const auto to = forkAt(line->GetToDevice());
        if (!from || !to)
            continue;
        const std::size_t a = firstOf(*from);
        const std::size_t b = firstOf(*to);
        first[std::max(a, b)] = std::min(a, b);
    }
    std::vector<RecycleLoopEnds> ends;
    std::vector<std::size_t> endsOf(forks.size());
    for (std::size_t fork = 0; fork < forks.size(); ++fork)
        if (firstOf(fork) == fork) {
            endsOf[fork] = ends.size();
            ends.emplace_back().firstFork = forks[fork];
        }
    const auto drivingFrom = [&](const CSimuStreamLine& line) -> CSimuConnDevice* {
        for (const EquipmentStep& step : loop)
            if (step.driver && step.device == line.GetFromDevice() &&
                step.driver->HandsOnAgainFrom(line.GetFromConnPoint()))
                return step.device;
        return nullptr;
    };
    for (const auto& line : lines) {
        const auto from = forkAt(line->GetFromDevice());
        const auto to = forkAt(line->GetToDevice());
        if (to && !from) {
            RecycleLoopEnds& loopEnds = ends[endsOf[firstOf(*to)]];
            loopEnds.entries.push_back(line.get());
            CSimuConnDevice* driver = drivingFrom(*line);
            if (driver && std::find(loopEnds.drivers.begin(), loopEnds.drivers.end(), driver) == loopEnds.drivers.end())
                loopEnds.drivers.push_back(driver);
        }
        else if (from && !to)
            ends[endsOf[firstOf(*from)]].exits.push_back(line.get());
        else if (from && to && *to <= *from)
            ends[endsOf[firstOf(*from)]].returns.push_back(line.get());
    }
    for (std::size_t fork = 0; fork < forks.size(); ++fork) {
        std::vector<CSimuStreamLine*>& outlets = ends[endsOf[firstOf(fork)]].forkOutlets.emplace_back();
        for (const auto& line : lines)
            if (forkAt(line->GetFromDevice()) == fork)
                outlets.push_back(line.get());
    }
    // A line into a fork of the loop that sends all it takes back round (a
    // circulating compressor between the splitter and the mixer) carries
    // only what goes round too: it is bounded with the lines back, after
    // them.
    for (RecycleLoopEnds& loopEnds : ends)
        for (bool added = true; added;) {
            added = false;
            for (const auto& line : lines) {
                const auto from = forkAt(line->GetFromDevice());
                const auto to = forkAt(line->GetToDevice());
                if (!from || !to || ends[endsOf[firstOf(*from)]].firstFork != loopEnds.firstFork ||
                    std::find(loopEnds.returns.begin(), loopEnds.returns.end(), line.get()) != loopEnds.returns.end())
                    continue;
                std::size_t sent = 0;
                std::size_t sentBack = 0;
                for (const auto& out : lines)
                    if (out->GetFromDevice() == line->GetToDevice()) {
                        ++sent;
                        sentBack += std::find(loopEnds.returns.begin(), loopEnds.returns.end(), out.get()) !=
                                    loopEnds.returns.end();
                    }
                if (sent > 0 && sentBack == sent) {
                    loopEnds.returns.push_back(line.get());
                    added = true;
                }
            }
        }
    return ends;
}

bool RecycleLoopIsShut(const RecycleLoopEnds& ends)
{
    const auto shut = [](CSimuStreamLine* line) { return line->isBlocked(); };
    const bool shutIn = std::any_of(ends.forkOutlets.begin(), ends.forkOutlets.end(), [&](const auto& outlets) {
        return !outlets.empty() && std::all_of(outlets.begin(), outlets.end(), shut);
    });
    const auto carries = [](CSimuStreamLine* line) { return line->MoleFlow() > 0.0; };
    const bool nothingComesRound = !ends.returns.empty() &&
                                   std::all_of(ends.returns.begin(), ends.returns.end(), shut) &&
                                   std::none_of(ends.entries.begin(), ends.entries.end(), carries);
    const bool everyExitShut = std::all_of(ends.exits.begin(), ends.exits.end(), [&](CSimuStreamLine* line) {
        CSimuConnDevice* far = line->GetToDevice();
        return shut(line) || (far && !far->CanTakeAt(line->GetToConnPoint())) ||
               (!IsDrivenLine(*line) && !(line->VolFlow() > 0.0));
    });
    return shutIn || nothingComesRound || everyExitShut;
}

void BoundRecycleLoopReturns(const RecycleLoopEnds& ends)
{
    for (CSimuStreamLine* line : ends.returns)
        line->SetMostMoleFlow(std::min(line->MoleFlow(), MostSentOn(*line->GetToDevice())));
}

bool BoundRecycleLoopReturnsToTheirContents(const RecycleLoopEnds& ends)
{
    // Contents a line back carries more than its volume flow holds of by
    // more than this share are lowered: the lowerings close in on what the
    // contents allow from above, by a share of the gap each (about half,
    // where steam its condenser cannot keep up with comes round).
    constexpr double kOverfull = 1e-6;
    bool lowered = false;
    for (CSimuStreamLine* line : ends.returns) {
        const double carried = line->MoleFlow();
        // A line a device drives carries what it sends, whatever it holds.
        const double held = IsDrivenLine(*line) ? carried : line->MoleFlowOfItsContents();
        const double most = std::min({carried, held, MostSentOn(*line->GetToDevice())});
        line->SetMostMoleFlow(most);
        if (!(carried > (1.0 + kOverfull) * most))
            continue;
        lowered = true;
        ScaleLines(std::span(&line, 1), most / carried);
    }
    return lowered;
}

void UnboundRecycleLoopReturns(const RecycleLoopEnds& ends)
{
    for (CSimuStreamLine* line : ends.returns)
        line->SetMostMoleFlow(std::numeric_limits<double>::infinity());
}

bool RecycleLoopFlowsAgree(const RecycleLoopEnds& ends)
{
    return FlowsAgree(Carried(ends.entries), Carried(ends.exits));
}

bool BoundRecycleLoopFlows(const RecycleLoopEnds& ends)
{
    const double in = Carried(ends.entries);
    const double out = Carried(ends.exits);
    if (FlowsAgree(in, out))
        return false;
    if (in > out)
        ScaleLines(ends.entries, out > 0.0 ? out / in : 0.0);
    else
        ScaleLines(ends.exits, in > 0.0 ? in / out : 0.0);
    return true;
}
