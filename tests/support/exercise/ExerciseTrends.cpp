/*
 * Gathers the plant's measured items into one list, loops first and then instruments not yet
 * listed, and deals the list out over the trend windows. A curve's place in the list decides both
 * its window and its colour, so the order of gathering matters. The windows have to exist before
 * titles and curves are set, because both reach them by index.
 */
#include "tests/support/exercise/ExerciseTrends.h"

#include "engine/core/SimuProperty.h"
#include "platform/diagramkit/DC.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "tests/support/exercise/ReferencePlant.h"
#include "trend/GraphProps.h"
#include "trend/ui/GraphWnd.h"
#include "trend/ui/LurvaneView.h"
#include "trend/ui/Strovik.h"

#include <stdexcept>

namespace {

constexpr int kWindows = 2;
constexpr int kCurvesPerWindow = 10;

// The windows' titles: the loops first, then the other instruments.
const char* const kWindowTitles[kWindows] = {"趋势-控制回路", "趋势-仪表"};

struct Curve {
    CSimuProperty* item;
    // The loop's or the instrument's tag, the curve's title.
    CString tag;
    double low;
    double high;
};

// Ten colours that tell the curves of one window apart.
constexpr COLORREF kColours[kCurvesPerWindow] = {
    RGB(255, 0, 0),   RGB(0, 160, 0),   RGB(0, 0, 255),   RGB(200, 0, 200), RGB(0, 160, 160),
    RGB(200, 120, 0), RGB(120, 0, 0),   RGB(0, 80, 0),    RGB(0, 0, 120),   RGB(90, 90, 90),
};

// The index picks the colour, so it must stay below kCurvesPerWindow. The curve refers to its item
// by ID, and the item's caption is kept as its tag beside the title.
void AddCurve(CGraphWnd& graph, const Curve& curve, int index)
{
    const int slot = graph.AddGraph(kColours[index], curve.tag);
    CGraphProps* props = graph.GetGraph(slot);
    if (props == nullptr)
        throw std::logic_error("reference exercise: a trend curve cannot be added");
    props->SetDataItemID(curve.item->GetID());
    props->SetTag(curve.item->GetCaption());
    props->SetScale({curve.low, curve.high});
}

} // namespace

void BuildExerciseTrends(CStrovik& trends, const ReferencePlant& plant)
{
    std::vector<Curve> curves;
    for (const ExerciseLoop& loop : plant.loops)
        curves.push_back({loop.measured, loop.tag, loop.low, loop.high});
    for (const ExerciseInstrument& instrument : plant.instruments) {
        // The reference plant's ten loops fill the first window exactly, so ten places are left
        // for instruments; further ones get no curve.
        if (curves.size() == kWindows * kCurvesPerWindow)
            break;
        bool shown = false;
        // Compares items, not tags: LI201 shows the level LIC201 already measures, so it is passed
        // over and TI201 opens the second window.
        for (const Curve& curve : curves)
            shown = shown || curve.item == instrument.target;
        if (!shown)
            curves.push_back({instrument.target, instrument.tag, instrument.low, instrument.high});
    }
    // The project starts with the first window.
    while (trends.GetTrendViewList().size() < kWindows) {
        if (trends.CreateNewTrendView() == nullptr)
            throw std::logic_error("reference exercise: a trend window cannot be opened");
    }
    for (int window = 0; window < kWindows; ++window) {
        CLurvaneView& view = *trends.GetTrendViewList()[window];
        view.GetDocument()->SetTitle(kWindowTitles[window]);
        if (CFrameWnd* frame = view.GetParentFrame())
            frame->SetWindowText(kWindowTitles[window]);
    }
    // With ten curves to a window, curve 13 goes to window 1 as its curve 3.
    for (std::size_t n = 0; n < curves.size(); ++n) {
        CGraphWnd& graph = *trends.GetTrendViewList()[n / kCurvesPerWindow]->GetGraph();
        AddCurve(graph, curves[n], static_cast<int>(n % kCurvesPerWindow));
    }
}
