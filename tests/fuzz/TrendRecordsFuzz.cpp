// Reads the trend module's records from arbitrary bytes: a curve record, an
// axis record, a graph record's data part and a whole module record. Any
// input must either load or raise the archive exception, never crash or
// leak; whatever loaded is then used as the graph uses it.

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "trend/AxisMap.h"
#include "trend/AxisProps.h"
#include "trend/AxisTicks.h"
#include "trend/GraphProps.h"
#include "trend/GraphRecord.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace {

void TryLoad(const std::uint8_t* data, std::size_t size, const std::function<void(CArchive&)>& read)
{
    CMemFile file(std::vector<BYTE>(data, data + size));
    CArchive ar(&file, CArchive::load);
    try {
        read(ar);
    } catch (const CArchiveException&) {
    }
}

void UseCurve(const CGraphProps& curve, const WorldWindow& window)
{
    double y = 0.0;
    curve.Points().GetYAtX(window.x1, y);
    curve.Points().GetVisibleRange(window.x1, window.x2);
    const AxisMap map(0.0, 400.0, curve.GetScale().minValue, curve.GetScale().maxValue);
    ComputeTicks(map, 12);
    for (const GraphPoint& point : curve.Points().GetPoints())
        map.ToPixel(point.y);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TryLoad(data, size, [](CArchive& ar) {
        CGraphProps curve(0, CString());
        curve.Serialize(ar);
        UseCurve(curve, WorldWindow{});
    });
    TryLoad(data, size, [](CArchive& ar) {
        CAxisProps axis;
        axis.Serialize(ar);
        for (int kind = 0; kind < 4; ++kind)
            axis.FormatValue(12.345, kind);
    });
    TryLoad(data, size, [](CArchive& ar) {
        GraphDataRecord record;
        record.Read(ar);
        ComputeTicks(AxisMap(0.0, 800.0, record.window.x1, record.window.x2), 20);
        for (const std::unique_ptr<CGraphProps>& curve : record.curves)
            UseCurve(*curve, record.window);
    });
    TryLoad(data, size, [](CArchive& ar) {
        for (const TrendViewRecord& view : ReadTrendModuleRecord(ar))
            view.graph.data.valueAxis.FormatValue(1.0, CAxisProps::kLabelledValue);
    });
    return 0;
}
