/*
 * Reads and writes the nested records of a trend window: panel, axes, world window and curves.
 * Each Read consumes its fields in exactly the order they were stored and passes the same archive
 * on to the next part. Counts are checked before the curves or windows they announce are created.
 * Writing takes the live CGraphData, while reading fills plain records.
 */
#include "trend/GraphRecord.h"

#include "platform/afx/Archive.h"
#include "trend/GraphData.h"

#include <cstdint>

namespace {

// The least a stored curve and a stored trend window can take: a curve's
// four ints, two doubles and two empty texts; a window's empty title, its
// panel, two empty axes, two ints, the window and an empty title.
constexpr std::uint64_t kLeastCurveBytes = 4 * 4 + 2 * 8 + 2;
// A curve takes at least 16 + 16 + 2 = 34 bytes, a window 1 + 12 + 12 + 8 + 32 + 1 = 66. A field
// added to either record must be added here too.
constexpr std::uint64_t kLeastViewBytes = 1 + 3 * 4 + 2 * (4 + 2) + 2 * 4 + 4 * 8 + 1;

} // namespace

void GraphPanelRecord::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << background << gridColor << style;
        return;
    }
    ar >> background >> gridColor >> style;
}

void GraphDataRecord::Read(CArchive& ar, int curveCapacity)
{
    valueAxis.Serialize(ar);
    timeAxis.Serialize(ar);
    std::int32_t count = 0;
    std::int32_t limit = 0;
    ar >> count >> limit >> window.x1 >> window.x2 >> window.y1 >> window.y2 >> currentTitle;
    // 32 is the number of slots in CGraphData, so a larger count could not be placed.
    if (count > CGraphData::kMaxGraphs)
        throw CArchiveException(CArchiveException::badIndex, "a graph holds more than 32 curves");
    ar.CheckCount(count, kLeastCurveBytes);
    pointLimit = limit;
    curves.clear();
    for (std::int32_t index = 0; index < count; ++index) {
        // Order, duplicate rule and capacity must be set now, as the record does not hold them;
        // Serialize overwrites the colour and the empty title.
        auto curve = std::make_unique<CGraphProps>(0, CString(), TRUE, FALSE, curveCapacity);
        curve->Serialize(ar);
        curves.push_back(std::move(curve));
    }
}

void GraphDataRecord::Write(CArchive& ar, CGraphData& data, const WorldWindow& window,
                            const CString& currentTitle)
{
    data.GetAxisProps(CGraphData::kValueAxis).Serialize(ar);
    data.GetAxisProps(CGraphData::kTimeAxis).Serialize(ar);
    // The stored count must equal the number of curves the walk below visits. Slot numbers are not
    // stored: curves in slots 0 and 3 come back as entries 0 and 1.
    ar << std::int32_t{data.GetGraphCount()} << std::int32_t{data.GetPointLimit()};
    ar << window.x1 << window.x2 << window.y1 << window.y2 << currentTitle;
    int slot = -1;
    for (CGraphProps* curve = data.GetFirstGraph(&slot); curve; curve = data.GetNextGraph(&slot))
        curve->Serialize(ar);
}

void GraphRecord::Read(CArchive& ar)
{
    panel.Serialize(ar);
    data.Read(ar);
}

std::vector<TrendViewRecord> ReadTrendModuleRecord(CArchive& ar)
{
    std::int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, kLeastViewBytes);
    // All windows are created first and filled in place; if a read throws, the vector is destroyed
    // with whatever it holds.
    std::vector<TrendViewRecord> views(static_cast<std::size_t>(count));
    for (TrendViewRecord& view : views) {
        ar >> view.title;
        view.graph.Read(ar);
    }
    return views;
}
