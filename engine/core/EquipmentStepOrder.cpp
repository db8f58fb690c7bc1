#include "engine/core/EquipmentStepOrder.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuLineDriver.h"
#include "engine/core/SimuStreamFork.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <queue>
#include <unordered_map>
#include <utility>

namespace {

// The strongly connected parts of the graph (each node's successors): the
// part of each node, numbered from 0 (Tarjan's search, kept on a stack of
// its own so a long chain of devices needs no deep recursion).
std::vector<std::size_t> StronglyConnected(const std::vector<std::vector<std::size_t>>& successors)
{
    constexpr std::size_t kUnvisited = static_cast<std::size_t>(-1);
    const std::size_t count = successors.size();
    std::vector<std::size_t> index(count, kUnvisited);
    std::vector<std::size_t> lowest(count, 0);
    std::vector<std::size_t> part(count, kUnvisited);
    std::vector<std::size_t> open;
    std::vector<bool> onOpen(count, false);
    // The search's path: a node and how many of its successors it took.
    std::vector<std::pair<std::size_t, std::size_t>> path;
    std::size_t visited = 0;
    std::size_t parts = 0;
    for (std::size_t root = 0; root < count; ++root) {
        if (index[root] != kUnvisited)
            continue;
        path.emplace_back(root, 0);
        while (!path.empty()) {
            auto& [node, taken] = path.back();
            if (taken == 0 && index[node] == kUnvisited) {
                index[node] = lowest[node] = visited++;
                open.push_back(node);
                onOpen[node] = true;
            }
            if (taken < successors[node].size()) {
                const std::size_t next = successors[node][taken++];
                if (index[next] == kUnvisited)
                    path.emplace_back(next, 0);
                else if (onOpen[next])
                    lowest[node] = std::min(lowest[node], index[next]);
                continue;
            }
            if (lowest[node] == index[node]) {
                std::size_t member = kUnvisited;
                do {
                    member = open.back();
                    open.pop_back();
                    onOpen[member] = false;
                    part[member] = parts;
                } while (member != node);
                ++parts;
            }
            const std::size_t done = node;
            path.pop_back();
            if (!path.empty())
                lowest[path.back().first] = std::min(lowest[path.back().first], lowest[done]);
        }
    }
    return part;
}

// What a line carries to a device: the devices that write it before that
// device reads it, by their place in the registration order.
class CLineWriters {
public:
    explicit CLineWriters(const std::deque<CSimuConnDevice*>& mainEquipment)
        : m_devices(mainEquipment.begin(), mainEquipment.end()), m_successors(mainEquipment.size()),
          m_throughLines(mainEquipment.size())
    {
        for (std::size_t n = 0; n < mainEquipment.size(); ++n)
            m_places.emplace(mainEquipment[n], n);
    }

    void AddLine(CSimuStreamLine& line)
    {
        std::vector<std::size_t> writers;
        const auto toPlace = m_places.find(line.GetToDevice());
        const std::size_t toFork = toPlace == m_places.end() || !dynamic_cast<CSimuStreamFork*>(line.GetToDevice())
                                       ? kNowhere
                                       : toPlace->second;
        const auto readBy = [&](CSimuConnDevice* device) {
            const auto place = m_places.find(device);
            if (place == m_places.end()) {
                m_reads.push_back({kNowhere, writers, toFork});
                return;
            }
            for (std::size_t writer : writers)
                if (writer != place->second)
                    m_successors[writer].push_back(place->second);
            m_reads.push_back({place->second, writers, toFork});
        };
        // A fork at its start hands on again in its step, and so does a
        // device that drives the line; any other device there gave the line
        // its contents when the tick began (a holder's).
        CSimuConnDevice* from = line.GetFromDevice();
        if (const auto place = m_places.find(from); place != m_places.end() && HandsOnAgainInItsStep(line))
            writers.push_back(place->second);
        for (CSimuStreamObject* object : line.GetStreamObjects()) {
            const auto* stream = dynamic_cast<CSimuStream*>(object);
            CSimuConnDevice* passing = stream ? stream->GetFromDevice() : nullptr;
            if (passing == nullptr || passing == from)
                continue;
            readBy(passing);
            const auto place = m_places.find(passing);
            if (place == m_places.end())
                continue;
            writers.push_back(place->second);
            std::vector<CSimuStreamLine*>& through = m_throughLines[place->second];
            if (std::find(through.begin(), through.end(), &line) == through.end())
                through.push_back(&line);
        }
        readBy(line.GetToDevice());
    }

    std::vector<EquipmentStep> Ordered(const std::deque<CSimuConnDevice*>& mainEquipment)
    {
        for (std::vector<std::size_t>& successors : m_successors) {
            std::sort(successors.begin(), successors.end());
            successors.erase(std::unique(successors.begin(), successors.end()), successors.end());
        }
        const std::vector<std::size_t> loopOf = StronglyConnected(m_successors);
        std::vector<EquipmentStep> steps;
        steps.reserve(mainEquipment.size());
        for (const std::vector<std::size_t>& members : LoopsInFlowOrder(loopOf)) {
            const std::size_t first = steps.size();
            for (std::size_t member : OrderedWithin(members, loopOf))
                steps.push_back({mainEquipment[member], std::move(m_throughLines[member]),
                                 dynamic_cast<CSimuLineDriver*>(mainEquipment[member])});
            if (members.size() > 1)
                steps[first].loopSteps = members.size();
        }
        return steps;
    }

private:
    static bool HandsOnAgainInItsStep(CSimuStreamLine& line)
    {
        CSimuConnDevice* from = line.GetFromDevice();
        if (dynamic_cast<CSimuStreamFork*>(from) != nullptr)
            return true;
        auto* driver = dynamic_cast<CSimuLineDriver*>(from);
        return driver != nullptr && driver->HandsOnAgainFrom(line.GetFromConnPoint());
    }

    // Devices that step after one another, by their place: the loops of
    // the graph (a device in none a loop of its own) in the order they
    // step, each device of a loop before those it leads to, a loop's devices
    // in the order the flow enters and goes round it.
    std::vector<std::vector<std::size_t>> LoopsInFlowOrder(const std::vector<std::size_t>& loopOf) const
    {
        const std::size_t loops = loopOf.empty() ? 0 : *std::max_element(loopOf.begin(), loopOf.end()) + 1;
        std::vector<std::vector<std::size_t>> members(loops);
        for (std::size_t n = 0; n < loopOf.size(); ++n)
            members[loopOf[n]].push_back(n);
        // A loop waits for every loop before it; of those ready, the one with
        // the first registered device steps first (any order of loops that
        // do not feed one another steps alike).
        std::vector<std::size_t> waiting(loops, 0);
        for (std::size_t n = 0; n < m_successors.size(); ++n)
            for (std::size_t successor : m_successors[n])
                if (loopOf[successor] != loopOf[n])
                    ++waiting[loopOf[successor]];
        const auto later = [&](std::size_t a, std::size_t b) { return members[a].front() > members[b].front(); };
        std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(later)> ready(later);
        for (std::size_t loop = 0; loop < loops; ++loop)
            if (waiting[loop] == 0)
                ready.push(loop);
        std::vector<std::vector<std::size_t>> ordered;
        ordered.reserve(loops);
        while (!ready.empty()) {
            const std::size_t loop = ready.top();
            ready.pop();
            for (std::size_t member : members[loop])
                for (std::size_t successor : m_successors[member])
                    if (loopOf[successor] != loop && --waiting[loopOf[successor]] == 0)
                        ready.push(loopOf[successor]);
            ordered.push_back(std::move(members[loop]));
        }
        return ordered;
    }

    // A loop's devices (in registration order) in the order they step: the
    // loop is torn where the flow enters it, at a device that reads a line
    // into one of its forks none of its devices writes (a feed from
    // outside; a medium that only passes through one of them, or feeds what
    // one of them holds, is none), once (TornWhereMadeUp), and its devices
    // step in flow order from there; a loop that nothing enters is torn at
    // its first registered device.
    std::vector<std::size_t> OrderedWithin(const std::vector<std::size_t>& members,
                                           const std::vector<std::size_t>& loopOf) const
    {
        if (members.size() == 1)
            return members;
        const std::size_t loop = loopOf[members.front()];
        std::vector<bool> entered(loopOf.size(), false);
        for (const LineRead& read : m_reads)
            if (read.reader != kNowhere && loopOf[read.reader] == loop && read.toFork != kNowhere &&
                loopOf[read.toFork] == loop &&
                std::none_of(read.writers.begin(), read.writers.end(),
                             [&](std::size_t writer) { return loopOf[writer] == loop; }))
                entered[read.reader] = true;
        if (std::none_of(members.begin(), members.end(), [&](std::size_t member) { return entered[member]; }))
            entered[members.front()] = true;
        const std::vector<bool> tears = TornWhereMadeUp(members, loopOf, entered);
        std::vector<std::size_t> waiting(loopOf.size(), 0);
        for (std::size_t member : members)
            for (std::size_t successor : m_successors[member])
                if (loopOf[successor] == loop)
                    ++waiting[successor];
        std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> ready;
        for (std::size_t member : members)
            if (waiting[member] == 0)
                ready.push(member);
        std::vector<std::size_t> ordered;
        std::vector<bool> placed(loopOf.size(), false);
        while (ordered.size() < members.size()) {
            std::size_t next = 0;
            if (!ready.empty()) {
                next = ready.top();
                ready.pop();
            } else {
                // The loop torn where the flow enters it, or still a loop
                // among the devices the entries feed: its first registered
                // device.
                const auto unplaced = [&](std::size_t m) { return !placed[m]; };
                const auto tear = std::find_if(members.begin(), members.end(),
                                               [&](std::size_t m) { return unplaced(m) && tears[m]; });
                next = tear != members.end() ? *tear : *std::find_if(members.begin(), members.end(), unplaced);
            }
            placed[next] = true;
            ordered.push_back(next);
            for (std::size_t successor : m_successors[next])
                if (loopOf[successor] == loop && --waiting[successor] == 0 && !placed[successor])
                    ready.push(successor);
        }
        return ordered;
    }

    // Where a loop (by its devices in registration order, those entered
    // marked) is torn: one device entered, so that the rounds of its solve
    // go round it once. Of the devices entered, those the flow reaches
    // first behind where it leaves the loop (a fork of it with a line out),
    // through devices not entered: there what left is made up (a
    // spill-back's mixer, not a compressor fed a gas at its second stage
    // further on), whichever of them was added first. Where none is so
    // reached, every device entered.
    std::vector<bool> TornWhereMadeUp(const std::vector<std::size_t>& members, const std::vector<std::size_t>& loopOf,
                                      const std::vector<bool>& entered) const
    {
        const std::size_t loop = loopOf[members.front()];
        std::vector<bool> reached(loopOf.size(), false);
        std::vector<std::size_t> behind;
        for (const LineRead& read : m_reads)
            if (read.writers.size() > 0 && loopOf[read.writers.front()] == loop &&
                dynamic_cast<CSimuStreamFork*>(m_devices[read.writers.front()]) &&
                (read.reader == kNowhere || loopOf[read.reader] != loop) && !reached[read.writers.front()]) {
                reached[read.writers.front()] = true;
                behind.push_back(read.writers.front());
            }
        std::vector<bool> tears(loopOf.size(), false);
        while (!behind.empty()) {
            const std::size_t device = behind.back();
            behind.pop_back();
            for (std::size_t successor : m_successors[device]) {
                if (loopOf[successor] != loop || reached[successor])
                    continue;
                reached[successor] = true;
                if (entered[successor])
                    tears[successor] = true;
                else
                    behind.push_back(successor);
            }
        }
        if (std::none_of(members.begin(), members.end(), [&](std::size_t member) { return tears[member]; }))
            return entered;
        return tears;
    }

    // A line read by a device (kNowhere: one that does not step, as a
    // sink), and the devices that write it before.
    struct LineRead {
        std::size_t reader;
        std::vector<std::size_t> writers;
        // The fork the line leads to, if any.
        std::size_t toFork;
    };
    static constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

    std::vector<CSimuConnDevice*> m_devices;
    std::unordered_map<CSimuConnDevice*, std::size_t> m_places;
    std::vector<std::vector<std::size_t>> m_successors;
    std::vector<std::vector<CSimuStreamLine*>> m_throughLines;
    std::vector<LineRead> m_reads;
};

} // namespace

void TakeEquipmentStep(const EquipmentStep& step, double dt)
{
    if (step.driver)
        step.driver->HandOnDrivenLines(dt);
    step.device->DoSimulationOnce(dt);
    for (CSimuStreamLine* line : step.throughLines)
        line->SetResultToChildObjects();
}

std::vector<EquipmentStep> OrderEquipmentSteps(const std::deque<CSimuConnDevice*>& mainEquipment,
                                               const StreamLineList& lines)
{
    CLineWriters writers(mainEquipment);
    for (const auto& line : lines)
        writers.AddLine(*line);
    return writers.Ordered(mainEquipment);
}
