// The reference exercise as a trainee sees and prints it: every shape of
// every diagram lies within its page's frame; on the process diagram no
// instrument, lamp or text lies over a device, a pipe or another of them,
// and on the control logic no block with its captions over another.

#include "tests/workbench/WorkbenchFixture.h"

#include "tests/support/exercise/ReferenceExercise.h"

#include "controllogic/ui/Corvane.h"
#include "controllogic/ui/ExtDataModel.h"
#include "controllogic/ui/WendrelDoc.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/SimuDCSDataModel.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuIndicator.h"
#include "scoring/Draskel.h"
#include "scoring/ui/DraskelDoc.h"
#include "scoring/ui/ExtDataModel.h"
#include "workbench/diagram/PMDBaseLink.h"
#include "workbench/diagram/PMDDataModel.h"
#include "workbench/diagram/PMDDeviceShape.h"
#include "workbench/diagram/shapes/PMDInstrumentIndicatorShape.h"
#include "workbench/diagram/shapes/PMDStaticTextShape.h"
#include "workbench/diagram/shapes/PMDSwitchShape.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Opens the reference exercise through the application and measures where its shapes lie. The
// fixture loads the project before each test, and the tests then read the diagram models, which
// the project keeps and these records only point to. Shapes are sorted by their dynamic type, then
// compared as boxes, or, for a pipe, as points walked along its line. The geometry checks are
// EXPECTs, so one run reports every misplaced shape by name and box, while the ASSERTs on counts
// stop a test that would otherwise pass on an empty list.
struct Diagram {
    std::string name;
    const CFODataModel* model;
};

// The shape by its name, tag or device caption, and where it lies.
std::string Describe(const CFODrawShape& shape, const CRect& box)
{
    std::string text = shape.GetObjectName().GetString();
    // An instrument with no indicator, like a device shape with no device, is reported by its
    // object name alone.
    if (const auto* instrument = dynamic_cast<const CPMDInstrumentIndicatorShape*>(&shape);
        instrument != nullptr && instrument->GetIndicator() != nullptr)
        text += std::string(" ") + instrument->GetIndicator()->GetTag().GetString();
    if (const auto* device = dynamic_cast<const CPMDDeviceShape*>(&shape); device != nullptr && device->GetDevice())
        text += std::string(" ") + device->GetDevice()->GetCaption().GetString();
    return text + " (" + std::to_string(box.left) + ", " + std::to_string(box.top) + ", " +
           std::to_string(box.right) + ", " + std::to_string(box.bottom) + ")";
}

// The shapes that only tell the trainee something: they stand beside the
// plant, never over it.
bool IsLabel(const CFODrawShape& shape)
{
    return dynamic_cast<const CPMDInstrumentIndicatorShape*>(&shape) != nullptr ||
           dynamic_cast<const CPMDSwitchShape*>(&shape) != nullptr ||
           dynamic_cast<const CPMDStaticTextShape*>(&shape) != nullptr;
}

// Whether a pipe's line passes through the box (its edges included).
bool Crosses(const CFODrawShape& pipe, const CRect& box)
{
    // Walks each segment between neighbouring points and tests the points on it. From (0, 0) to
    // (4, 2) there are 4 steps, giving (0, 0), (1, 0), (2, 1), (3, 1) and (4, 2). A pipe with
    // fewer than two points has no segment and crosses nothing.
    const std::vector<CPoint>& points = pipe.GetPointArray();
    for (std::size_t n = 1; n < points.size(); ++n) {
        const CPoint from = points[n - 1];
        const CPoint to = points[n];
        // The longer of the two distances sets the steps, so neither coordinate moves by more than
        // one unit at a time and a box is not jumped over. The 1 keeps a segment of zero length
        // from dividing by zero below.
        const int steps = std::max({std::abs(to.x - from.x), std::abs(to.y - from.y), 1});
        for (int step = 0; step <= steps; ++step) {
            // Multiplied before it is divided: in whole numbers step / steps is 0 until the last
            // step, which would leave every earlier point at the start.
            const int x = from.x + (to.x - from.x) * step / steps;
            const int y = from.y + (to.y - from.y) * step / steps;
            if (x >= box.left && x <= box.right && y >= box.top && y <= box.bottom)
                return true;
        }
    }
    return false;
}

class ReferenceExerciseLayoutTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so no test reaches into a
        // project that did not open.
        ASSERT_NE(m_app.OpenDocumentFile(ReferenceExerciseFile()), nullptr);
    }

    const CFODataModel& ControlLogic() const
    {
        return *Project()->GetControlLogic()->GetActiveDoc()->GetExtDataModel();
    }
    std::vector<Diagram> Diagrams() const
    {
        std::vector<Diagram> diagrams{{"process diagram", Project()->GetPMDDataModel()}};
        // One entry for each control logic document, not just the active one that ControlLogic()
        // returns.
        for (const CWendrelDoc* logic : Project()->GetControlLogic()->GetDocuments())
            diagrams.push_back({"control logic", logic->GetExtDataModel()});
        CDCSDocumentManager& pages = *CHaldrin::GetDCSDocumentManager();
        for (const int key : pages.GetKeys())
            diagrams.push_back({"DCS page " + std::to_string(key), pages.FindPage(key)->GetDataModel()});
        // With another kind of active document, or none, the cast gives null and the entry is left
        // out; the count checked by the first test then shows it.
        if (const auto* rules = dynamic_cast<const CDraskelDoc*>(Project()->GetScoring()->GetActiveDoc()))
            diagrams.push_back({"scoring rules", rules->GetExtDataModel()});
        return diagrams;
    }
};

TEST_F(ReferenceExerciseLayoutTest, EveryShapeOfEveryDiagramLiesWithinItsPageFrame)
{
    const std::vector<Diagram> diagrams = Diagrams();
    // An exact count, to be changed together with the exercise when a diagram is added to it or
    // taken away.
    ASSERT_EQ(diagrams.size(), 13u);
    for (const auto& [name, model] : diagrams) {
        const CRect page(CPoint(0, 0), CPoint(model->GetPageSize().cx, model->GetPageSize().cy));
        ASSERT_GT(model->GetShapeCount(), 0) << name;
        for (const CFODrawShape* shape : model->GetFormObjects()) {
            const CRect drawn = shape->GetMaxRect();
            // The union equals the page only if the shape adds nothing to it: on a page 800 wide,
            // a shape reaching to 810 makes the union 810 wide and fails.
            EXPECT_EQ(page.United(drawn), page) << name << ": " << Describe(*shape, drawn) << " beyond the page "
                                                << page.right << "×" << page.bottom;
        }
    }
}

TEST_F(ReferenceExerciseLayoutTest, OnTheProcessDiagramNoLabelLiesOverADeviceAPipeOrAnotherLabel)
{
    std::vector<const CFODrawShape*> labels;
    std::vector<const CFODrawShape*> devices;
    std::vector<const CFODrawShape*> pipes;
    for (const CFODrawShape* shape : Project()->GetPMDDataModel()->GetFormObjects()) {
        // Each shape goes into the first list that fits, labels before devices and pipes; a shape
        // of none of these kinds is not checked.
        if (IsLabel(*shape))
            labels.push_back(shape);
        else if (dynamic_cast<const CPMDDeviceShape*>(shape) != nullptr)
            devices.push_back(shape);
        else if (dynamic_cast<const CPMDBaseLink*>(shape) != nullptr)
            pipes.push_back(shape);
    }
    // With an empty list the loops below would pass without comparing anything, so each kind must
    // be there in number.
    ASSERT_GT(labels.size(), 50u);
    ASSERT_GT(devices.size(), 50u);
    ASSERT_GT(pipes.size(), 50u);
    for (std::size_t n = 0; n < labels.size(); ++n) {
        const CRect label = labels[n]->GetSnapRect();
        for (const CFODrawShape* device : devices)
            EXPECT_FALSE(label.Intersects(device->GetSnapRect()))
                << Describe(*labels[n], label) << " covers " << Describe(*device, device->GetSnapRect());
        for (const CFODrawShape* pipe : pipes)
            EXPECT_FALSE(Crosses(*pipe, label)) << Describe(*labels[n], label) << " lies over "
                                                << Describe(*pipe, pipe->GetMaxRect());
        // Starting after n compares each pair once and no label with itself: three labels give
        // 0-1, 0-2 and 1-2.
        for (std::size_t other = n + 1; other < labels.size(); ++other)
            EXPECT_FALSE(label.Intersects(labels[other]->GetSnapRect()))
                << Describe(*labels[n], label) << " covers " << Describe(*labels[other], labels[other]->GetSnapRect());
    }
}

TEST_F(ReferenceExerciseLayoutTest, OnTheControlLogicNoBlockWithItsCaptionsCoversAnother)
{
    std::vector<const CFODrawShape*> blocks;
    for (const CFODrawShape* shape : ControlLogic().GetFormObjects()) {
        // Having a module is what marks a shape as a block here; shapes without one are left out
        // of the comparison.
        if (shape->GetSLModule() != nullptr)
            blocks.push_back(shape);
    }
    ASSERT_GT(blocks.size(), 50u);
    for (std::size_t n = 0; n < blocks.size(); ++n) {
        const CRect drawn = blocks[n]->GetMaxRect();
        for (std::size_t other = n + 1; other < blocks.size(); ++other)
            EXPECT_FALSE(drawn.Intersects(blocks[other]->GetMaxRect()))
                << Describe(*blocks[n], drawn) << " covers " << Describe(*blocks[other], blocks[other]->GetMaxRect());
    }
}

} // namespace
