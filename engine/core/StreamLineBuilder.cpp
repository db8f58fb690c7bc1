/*
 * Turns the diagram's devices, points and streams into stream lines, each walked from an outlet
 * point to the first point that ends it. Update clears the links of the previous build, walks from
 * every start and swaps in the resulting list, reusing the line object of an outlet that had one.
 * Walk and Reach share m_walked, which covers one walk only, and m_loopClosing has to be read
 * right after the walk that set it.
 */
#include "engine/core/StreamLineBuilder.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/core/StreamDirection.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

std::vector<CSimuConnPoint*> CStreamLineBuilder::LineStarts(const std::deque<CSimuConnDevice*>& devices)
{
    std::vector<CSimuConnPoint*> starts;
    for (CSimuConnDevice* device : devices) {
        const bool fork = device->isFork();
        // A fork starts a line at each outlet; another device has to pass isSource for null and
        // again for the point itself.
        const bool source = fork || device->isSource(nullptr);
        for (CSimuConnPoint* point : device->GetConnPointList()) {
            if (point->GetStreamDirection() != kStreamDirectionOutlet)
                continue;
            // A point the device binds to nothing starts a line that
            // carries nothing, so no stream keeps a flow no line writes.
            if ((source && (fork || device->isSource(point))) || !device->BindsConnPoint(point))
                starts.push_back(point);
        }
    }
    return starts;
}

std::optional<StreamLineLoop> CStreamLineBuilder::Update(const std::deque<CSimuConnDevice*>& devices,
                                                         const std::deque<CSimuStream*>& streams)
{
    // An outlet keeps the line that starts there.
    std::unordered_set<CSimuStreamLine*> previous;
    for (const auto& line : m_lines)
        previous.insert(line.get());
    std::unordered_map<CSimuConnPoint*, CSimuStreamLine*> reusable;
    for (CSimuConnDevice* device : devices) {
        for (CSimuConnPoint* point : device->GetConnPointList()) {
            CSimuStreamLine* line = point->GetLinkStreamLine();
            // Membership in previous is tested before the line is dereferenced, so a link to a
            // line not in m_lines is never followed. The to point links to the same line, hence
            // the from test.
            if (line && previous.contains(line) && line->GetFromConnPoint() == point)
                reusable.emplace(point, line);
            point->SetVisited(false);
            point->SetLinkStreamLine(nullptr);
        }
    }
    for (CSimuStream* stream : streams) {
        stream->SetVisited(false);
        stream->SetOwner(nullptr);
    }

    std::unordered_set<CSimuStreamLine*> rebuilt;
    StreamLineList created;
    std::optional<StreamLineLoop> firstLoop;
    for (CSimuConnPoint* start : LineStarts(devices)) {
        std::unique_ptr<CSimuStreamLine> fresh;
        CSimuStreamLine* line = nullptr;
        if (const auto it = reusable.find(start); it != reusable.end() && !rebuilt.contains(it->second)) {
            line = it->second;
        } else {
            fresh = std::make_unique<CSimuStreamLine>(0);
            line = fresh.get();
        }
        // Objects register themselves during the walk and AddStreamObject only appends, so a
        // reused line must be emptied first or it would list them twice.
        line->SetToConnPoint(nullptr);
        line->ClearStreamObject();
        line->ClearPressureSourceObject();
        line->SetEnable(true);
        const WalkResult result = Walk(*line, start);
        // Only the first loop is reported; the remaining starts are still walked.
        if (result == WalkResult::Loop && !firstLoop)
            firstLoop = StreamLineLoop{start->GetOwner(), m_loopClosing};
        if (result != WalkResult::Built)
            continue;
        line->SetFromConnPoint(start);
        start->SetLinkStreamLine(line);
        // Needs the complete object list, so it follows the walk.
        line->NotifyStreams();
        rebuilt.insert(line);
        if (fresh)
            created.push_back(std::move(fresh));
    }

    // Rebuilt lines keep their places; new ones follow; the rest go (and take
    // themselves off their points).
    StreamLineList kept;
    kept.reserve(rebuilt.size());
    for (auto& line : m_lines) {
        if (rebuilt.contains(line.get()))
            kept.push_back(std::move(line));
    }
    for (auto& line : created)
        kept.push_back(std::move(line));
    // With old lines A, B, C, where B was not rebuilt, and a new D, the list becomes A, C, D; B
    // stays in the swapped-out list and is destroyed on return.
    m_lines.swap(kept);
    return firstLoop;
}

bool CStreamLineBuilder::Reach(CSimuConnPoint* point)
{
    // Visited flags last for the whole Update, so a flag may stem from an earlier walk; only a
    // point also in m_walked closes a loop.
    if (point->Visited() && std::find(m_walked.begin(), m_walked.end(), point) != m_walked.end())
        return false;
    point->SetVisited(true);
    m_walked.push_back(point);
    return true;
}

// Each round crosses one stream, then one device. Source outlet, pipe, valve, pipe, sink inlet
// takes two rounds and registers pipe, valve, pipe in flow order.
CStreamLineBuilder::WalkResult CStreamLineBuilder::Walk(CSimuStreamLine& line, CSimuConnPoint* start)
{
    m_walked.clear();
    Reach(start);
    CSimuConnPoint* point = start;
    CSimuStream* stream = start->GetLinkStream();
    for (;;) {
        if (!stream)
            return WalkResult::Broken;
        stream->SetVisited(true);
        stream->RegisterSelfToStreamLine(&line);
        CSimuConnPoint* next = stream->GetAnotherPoint(point);
        CSimuConnDevice* device = next ? next->GetOwner() : nullptr;
        if (!device)
            return WalkResult::Broken;
        if (!Reach(next)) {
            m_loopClosing = device;
            return WalkResult::Loop;
        }
        // A point its device binds to nothing ends the line (which carries
        // nothing): material passes through no such point.
        if (device->isSink(next) || device->isFork() || !device->BindsConnPoint(next)) {
            // The device that ends the line is not registered on it.
            line.SetToConnPoint(next);
            next->SetLinkStreamLine(&line);
            return WalkResult::Built;
        }
        device->RegisterSelfToStreamLine(&line);
        point = device->GetThroughConnPoint(next);
        if (!point)
            return WalkResult::Broken;
        if (!Reach(point)) {
            m_loopClosing = device;
            return WalkResult::Loop;
        }
        stream = point->GetLinkStream();
    }
}
