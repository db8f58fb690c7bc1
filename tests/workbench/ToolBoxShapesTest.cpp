// Every shape the tool boxes of the DCS pages, the control-logic diagrams
// and the scoring rule diagrams offer, placed by a click at the size the
// tool box gives it.

#include "tests/support/qt/Screenshot.h"
#include "tests/workbench/dcs/DCSWorkbenchFixture.h"

#include "controllogic/ui/Corvane.h"
#include "controllogic/ui/TemplatePageBox.h"
#include "controllogic/ui/WendrelChildFrame.h"
#include "controllogic/ui/WendrelDoc.h"
#include "dcs/ui/SimuDCSBoxBar.h"
#include "dcs/ui/SimuDCSChildFrame.h"
#include "platform/diagramkit/FODrawView.h"
#include "scoring/Draskel.h"
#include "scoring/ui/DraskelBoxBar.h"
#include "scoring/ui/DraskelDoc.h"
#include "scoring/ui/DraskelFrame.h"

#include <QImage>

namespace {

// Clicks each item of a tool box onto a drawing view and records a failure for an item whose click
// does not add exactly one shape. SetUp makes a project with the control-logic and scoring modules
// switched on and adds a page, which gives the three tests their views. Each test takes the tool
// box from its view's parent frame and hands both to PlaceAll, whose returned shapes SaveWhenAsked
// then frames for an optional picture.
class ToolBoxShapesTest : public DCSWorkbenchTest {
protected:
    void SetUp() override
    {
        DCSWorkbenchTest::SetUp();
        NewProjectSettings settings = DcsSettings("工具箱");
        settings.modules.Set(ProjectModule::ControlLogic);
        settings.modules.Set(ProjectModule::Scoring);
        ASSERT_TRUE(m_app.CreateProject(settings));
        AddPage(1, 1);
    }

    // Every item of the tool box clicked onto the view in rows; the shapes
    // placed.
    static std::vector<CFODrawShape*> PlaceAll(CFODrawView& view, const CFOMultiToolBoxBar& box)
    {
        view.GetParentFrame()->ActivateFrame();
        view.GetCurrentModel()->SetDesignMode(TRUE);
        std::vector<CFODrawShape*> placed;
        int n = 0;
        for (int page = 0; page < box.GetPageCount(); ++page) {
            for (const CFOToolBoxItem& item : box.GetPageItems(page)) {
                // Five columns 200 apart, rows 140 apart: n = 7 gives column 2, row 1, so (520,
                // 220). n runs on across the box's pages, so no two items share a cell.
                const CPoint at(120 + (n % 5) * 200, 80 + (n / 5) * 140);
                ++n;
                view.BeginCreateShape(item);
                // The count before the click is also the index at which an appended shape lands,
                // which is how the new shape is fetched below.
                const int before = view.GetCurrentModel()->GetShapeCount();
                // The grid is in logical coordinates, while the mouse event needs the viewport's
                // device coordinates.
                QTest::mouseClick(view.GetCanvasViewport(), Qt::LeftButton, {}, ToQPoint(view.FOLPtoDP(at)));
                if (view.GetCurrentModel()->GetShapeCount() == before + 1)
                    placed.push_back(view.GetCurrentModel()->GetShapeAt(before));
                else
                    ADD_FAILURE() << ToQString(item.m_strCaption).toStdString() << " places nothing";
            }
        }
        view.DeselectAll();
        return placed;
    }

    // The part of the page the shapes cover, at twice their size.
    static void SaveWhenAsked(CFODrawView& view, const std::vector<CFODrawShape*>& shapes, const char* fileName)
    {
        const std::optional<QString> path = ScreenshotPath(fileName);
        // The empty check also guards front() below, as PlaceAll returns nothing when every item
        // failed.
        if (!path || shapes.empty())
            return;
        CRect area = shapes.front()->GetMaxRect();
        for (const CFODrawShape* shape : shapes)
            area = area.United(shape->GetMaxRect());
        area.InflateRect(10, 10);
        const QImage page = view.RenderPage(200);
        // The page is rendered at 200, so the logical area is doubled to pixels: a left edge of
        // 110 is cut at 220.
        EXPECT_TRUE(page.copy(area.left * 2, area.top * 2, area.Width() * 2, area.Height() * 2).save(*path));
    }
};

TEST_F(ToolBoxShapesTest, DCSPageShapes)
{
    CSimuDCSLinkView* view = View(0);
    auto* frame = dynamic_cast<CSimuDCSChildFrame*>(view->GetParentFrame());
    const std::vector<CFODrawShape*> shapes = PlaceAll(*view, *frame->GetBoxBar());
    SaveWhenAsked(*view, shapes, "toolbox-dcs-shapes.png");
}

TEST_F(ToolBoxShapesTest, ControlLogicBlocks)
{
    auto* view = dynamic_cast<CFODrawView*>(Project()->GetControlLogic()->GetActiveDoc()->GetFirstView());
    auto* frame = dynamic_cast<CWendrelChildFrame*>(view->GetParentFrame());
    const std::vector<CFODrawShape*> shapes = PlaceAll(*view, *frame->GetPageBox());
    SaveWhenAsked(*view, shapes, "toolbox-control-logic-blocks.png");
}

TEST_F(ToolBoxShapesTest, ScoringRuleShapes)
{
    // The document is cast by reference, so a wrong type throws std::bad_cast here instead of
    // yielding null.
    auto* view = dynamic_cast<CFODrawView*>(dynamic_cast<CDraskelDoc&>(*Project()->GetScoring()->GetActiveDoc()).GetFirstView());
    auto* frame = dynamic_cast<CDraskelFrame*>(view->GetParentFrame());
    const std::vector<CFODrawShape*> shapes = PlaceAll(*view, *frame->GetBoxBar());
    SaveWhenAsked(*view, shapes, "toolbox-rule-shapes.png");
}

} // namespace
