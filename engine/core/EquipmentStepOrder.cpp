#include "engine/core/EquipmentStepOrder.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuStreamFork.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <queue>
#include <unordered_map>

namespace {

// What a line carries to a device: the devices that write it before that
// device reads it, by their place in the registration order.
class CLineWriters {
public:
    explicit CLineWriters(const std::deque<CSimuConnDevice*>& mainEquipment)
        : m_successors(mainEquipment.size()), m_throughLines(mainEquipment.size())
    {
        for (std::size_t n = 0; n < mainEquipment.size(); ++n)
            m_places.emplace(mainEquipment[n], n);
    }

    void AddLine(CSimuStreamLine& line)
    {
        std::vector<std::size_t> writers;
        const auto readBy = [&](CSimuConnDevice* device) {
            const auto place = m_places.find(device);
            if (place == m_places.end())
                return;
            for (std::size_t writer : writers)
                if (writer != place->second)
                    m_successors[writer].push_back(place->second);
        };
        // A fork at its start hands on again in its step; any other device
        // there gave the line its contents before the devices step (a
        // holder's when the tick began, a driver's among the forks' passes).
        CSimuConnDevice* from = line.GetFromDevice();
        if (const auto place = m_places.find(from);
            place != m_places.end() && dynamic_cast<CSimuStreamFork*>(from) != nullptr)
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
        const std::size_t count = mainEquipment.size();
        std::vector<std::size_t> waiting(count, 0);
        for (std::vector<std::size_t>& successors : m_successors) {
            std::sort(successors.begin(), successors.end());
            successors.erase(std::unique(successors.begin(), successors.end()), successors.end());
            for (std::size_t successor : successors)
                ++waiting[successor];
        }
        std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> ready;
        for (std::size_t n = 0; n < count; ++n)
            if (waiting[n] == 0)
                ready.push(n);
        std::vector<bool> placed(count, false);
        std::vector<EquipmentStep> steps;
        steps.reserve(count);
        std::size_t firstUnplaced = 0;
        while (steps.size() < count) {
            std::size_t next = 0;
            if (!ready.empty()) {
                next = ready.top();
                ready.pop();
            } else {
                // A loop of forks and pass-through devices: its first device
                // steps first.
                while (placed[firstUnplaced])
                    ++firstUnplaced;
                next = firstUnplaced;
            }
            placed[next] = true;
            steps.push_back({mainEquipment[next], std::move(m_throughLines[next])});
            for (std::size_t successor : m_successors[next])
                if (--waiting[successor] == 0 && !placed[successor])
                    ready.push(successor);
        }
        return steps;
    }

private:
    std::unordered_map<CSimuConnDevice*, std::size_t> m_places;
    std::vector<std::vector<std::size_t>> m_successors;
    std::vector<std::vector<CSimuStreamLine*>> m_throughLines;
};

} // namespace

std::vector<EquipmentStep> OrderEquipmentSteps(const std::deque<CSimuConnDevice*>& mainEquipment,
                                               const StreamLineList& lines)
{
    CLineWriters writers(mainEquipment);
    for (const auto& line : lines)
        writers.AddLine(*line);
    return writers.Ordered(mainEquipment);
}
