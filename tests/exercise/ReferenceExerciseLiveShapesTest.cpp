// What the exercise's diagrams show while it runs is read at the tick, not
// while painting: every live shape of every view (the process diagram's
// instruments and switch lamps, the control logic's blocks, links and
// faceplates, the operation steps) is repainted only when what it draws
// changed, and the instruments take their readings whether the diagram is
// shown or not.

#include "tests/exercise/RunningExerciseTest.h"
#include "tests/workbench/WorkbenchFixture.h"

#include "tests/support/exercise/ReferenceExercise.h"

#include "controllogic/BaseWendrel.h"
#include "controllogic/SLBaseCtrlModule.h"
#include "controllogic/SLBaseModule.h"
#include "controllogic/SLBasePipe.h"
#include "controllogic/ui/Corvane.h"
#include "controllogic/ui/CtrlFacerView.h"
#include "controllogic/ui/SLBaseLink.h"
#include "controllogic/ui/WendrelDoc.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/Haldrin.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuIndicator.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSwitch.h"
#include "platform/diagramkit/FODrawView.h"
#include "platform/diagramkit/QtBridge.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/ShowCommands.h"
#include "processdata/ProcessDataItem.h"
#include "scoring/Draskel.h"
#include "scoring/OperationBaseModule.h"
#include "scoring/OperationRule.h"
#include "scoring/RuleDiagramDocument.h"
#include "scoring/ui/DraskelDoc.h"
#include "scoring/ui/OperationStepShapes.h"
#include "workbench/CommandIds.h"
#include "workbench/DataMonitorAgent.h"
#include "workbench/DataMonitorDlg.h"
#include "workbench/ProcessModeler.h"
#include "workbench/diagram/PMDDoc.h"
#include "workbench/diagram/shapes/PMDInstrumentIndicatorShape.h"
#include "workbench/diagram/shapes/PMDSwitchShape.h"

#include <QApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The regions a widget is asked to paint while it is watched.
class PaintedRegions : public QObject {
public:
    // The watcher filters the widget's events but does not own it. The destructor calls the widget
    // again, so the widget must outlive the watcher.
    explicit PaintedRegions(QWidget* widget) : m_widget(widget) { m_widget->installEventFilter(this); }
    ~PaintedRegions() override { m_widget->removeEventFilter(this); }

    // What the step and the events it posted painted.
    QRegion During(const std::function<void()>& step)
    {
        // Emptied first, so that paints which arrived between two calls are not counted for this
        // step.
        m_painted = QRegion();
        step();
        // Repaints asked for with update() are only posted; they reach the filter while the events
        // are processed, so reading the region before this would miss them.
        QApplication::processEvents();
        return m_painted;
    }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted += static_cast<QPaintEvent*>(event)->region();
        // False lets the event go on to the widget, which still paints itself as usual.
        return false;
    }

    QWidget* m_widget;
    QRegion m_painted;
};

// Returns the first shape of the type, in the model's order, that the condition accepts, or null
// if there is none. With no condition the type alone decides. The condition is called only with
// shapes that passed the cast, so it may use the type's own methods.
template <class Shape>
Shape* FirstOf(CFODataModel& model, const std::function<bool(Shape&)>& wanted = {})
{
    for (CFODrawShape* shape : model.GetFormObjects()) {
        auto* found = dynamic_cast<Shape*>(shape);
        if (found != nullptr && (!wanted || wanted(*found)))
            return found;
    }
    return nullptr;
}

// Looks the property up by its exact name and gives null when the object has none, which the
// callers assert before using it.
CSimuProperty* PropertyOf(CBaseSimuObject& object, const char* name)
{
    for (CSimuProperty* property : object.GetPropertySet()) {
        if (property->GetName() == name)
            return property;
    }
    return nullptr;
}

class ReferenceExerciseLiveShapesTest : public RunningExerciseTest {
protected:

    CVelmoraProject& Project() { return *m_app.GetProject(); }
    void Ticks(int count)
    {
        for (int tick = 0; tick < count; ++tick)
            Project().OnTick();
        // Paints the ticks have posted are delivered here, so they do not turn up later in a
        // region being watched.
        QApplication::processEvents();
    }
};

} // namespace

// For every kind of live shape of every view, shown in front: a change that
// leaves what the shape draws as it was repaints nothing at the view's step;
// one that changes it repaints the shape's box, and not the others'.
TEST_F(ReferenceExerciseLiveShapesTest, EveryLiveShapeIsRepaintedOnlyWhenWhatItDrawsChanges)
{
    Ticks(3);
    CPMDDoc& diagram = *Project().GetModeler()->GetActiveDoc();
    auto* instrument = FirstOf<CPMDInstrumentIndicatorShape>(*diagram.GetModel());
    // The lamp must have a switch, since the case below changes the lamp through its switch's
    // property.
    auto* lamp = FirstOf<CPMDSwitchShape>(*diagram.GetModel(),
                                          [](CPMDSwitchShape& shape) { return shape.GetSwitch() != nullptr; });
    CWendrelDoc& logic = *Project().GetControlLogic()->GetActiveDoc();
    // Only an enabled block will do: its case changes the drawing by disabling the module, which
    // would change nothing on one already disabled.
    CFODrawShape* block = FirstOf<CFODrawShape>(*logic.GetModel(), [](CFODrawShape& shape) {
        return shape.GetSLModule() != nullptr && shape.GetSLModule()->IsEnabled();
    });
    ASSERT_NE(block, nullptr);
    // A link well away from that block, in the shown part of the page.
    CRect nearBlock = block->GetMaxRect();
    // The margin keeps the two repaints apart, as each is checked not to touch the other's shape:
    // a block at (100, 100, 160, 140) rules out links that meet (80, 80, 180, 160).
    nearBlock.InflateRect(20, 20);
    auto* link = FirstOf<CSLBaseLink>(*logic.GetModel(), [&](CSLBaseLink& shape) {
        const CRect box = shape.GetMaxRect();
        return !box.Intersects(nearBlock) && box.bottom < 600 && box.right < 700;
    });
    auto& steps = dynamic_cast<CDraskelDoc&>(*Project().GetScoring()->GetActiveDoc());
    auto* step = FirstOf<COperationStepShape>(*steps.GetModel());
    ASSERT_TRUE(instrument && lamp && link && block && step);
    CProcessDataItem* measured = Project().GetEngine()->GetProcessDataItemByID(
        instrument->GetIndicator()->GetSimuGlobalProperty_ID());
    CSimuProperty* lampState = PropertyOf(*lamp->GetSwitch(), "开关");
    ASSERT_TRUE(measured && lampState);

    // One row for each kind of shape. The loop below calls show once, then the step after each of
    // the two changes; the document tells which view to watch and which other cases share it.
    struct Case {
        const char* kind;
        CFODrawShape* shape;
        CDocument* document;
        std::function<void()> show;
        // The view's step.
        std::function<void()> step;
        std::function<void()> keepWhatItDraws;
        std::function<void()> changeWhatItDraws;
    };
    const auto showDiagram = [&] { Project().GetModeler()->ShowModelView(SW_SHOWMAXIMIZED); };
    const auto stepDiagram = [&] { Project().GetModeler()->RunItOnce(); };
    const auto showLogic = [&] { Project().GetControlLogic()->DoConfig(); };
    const auto stepLogic = [&] { Project().GetControlLogic()->UpdateIndicators(); };
    // Kept outside the table because one lambda stores it and the next reads it: the instrument's
    // first change has to run before its second.
    double reading = 0.0;
    const Case cases[] = {
        {"instrument", instrument, &diagram, showDiagram, stepDiagram,
         [&] {
             // The value does change here, but by too little to show. The instrument therefore has
             // to compare what it would draw, not merely notice that its data was set.
             reading = measured->GetData();
             measured->SetData(reading + 1e-9);
         },
         [&] { measured->SetData(reading + 1.0); }},
        {"switch lamp", lamp, &diagram, showDiagram, stepDiagram, [&] { lampState->SetData(lampState->GetData()); },
         [&] { lampState->SetData(lampState->GetData() != 0.0 ? 0.0 : 1.0); }},
        {"control block", block, &logic, showLogic, stepLogic, [&] { block->GetSLModule()->SetOutputData(); },
         [&] { block->GetSLModule()->SetEnabled(false); }},
        {"control link", link, &logic, showLogic, stepLogic, [&] { link->GetPipe()->Put(link->GetPipe()->GetValue()); },
         [&] { link->GetPipe()->Invalidate(); }},
        {"operation step", step, &steps, [&] { Project().GetScoring()->ShowWindow(SW_SHOWMAXIMIZED); },
         [&] { Project().GetScoring()->UpdateIndicators(); }, [&] { step->GetRule()->state = step->GetRule()->state; },
         [&] { step->GetRule()->state = step->GetRule()->state == kRuleInProgress ? kRuleComplete : kRuleInProgress; }},
    };
    // The cases run in order on one project and do not undo their changes: the block is still
    // disabled when the link's turn comes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        c.show();
        // Showing the view paints it. Those paints are let through before the watcher is
        // installed, so they are not taken for the step's.
        QApplication::processEvents();
        auto* view = dynamic_cast<CFODrawView*>(c.document->GetFirstView());
        ASSERT_NE(view, nullptr);
        // A hidden widget gets no paint events, so the check for an empty region would pass
        // without proving anything.
        ASSERT_TRUE(view->GetCanvasViewport()->isVisible());
        PaintedRegions regions(view->GetCanvasViewport());
        const auto stepped = [&] { return regions.During(c.step); };
        // The result is dropped: this step takes in whatever changed before, such as an earlier
        // case's change, so that the next one starts from a settled view.
        stepped();
        c.keepWhatItDraws();
        EXPECT_TRUE(stepped().isEmpty()) << "repainted while drawing the same";
        c.changeWhatItDraws();
        const QRegion painted = stepped();
        // The shape's box is turned from the page's coordinates into the viewport's, in which
        // paint regions are given, and cut to the viewport, as nothing beyond it is ever painted.
        const QRect box = ToQRect(view->FOLPtoDP(c.shape->GetMaxRect())).intersected(view->GetCanvasViewport()->rect());
        EXPECT_TRUE(painted.contains(box)) << "its change not repainted";
        for (const Case& other : cases) {
            // Boxes can be compared only within one view. The instrument is thus checked against
            // the lamp and the block against the link, each way, while the operation step has no
            // partner.
            if (other.shape != c.shape && other.document == c.document) {
                EXPECT_FALSE(painted.intersects(ToQRect(view->FOLPtoDP(other.shape->GetMaxRect())))) << other.kind;
            }
        }
    }
}

// A controller's faceplate over the control logic, refreshed at every
// tick with its controller: painted again only when what it shows changed.
TEST_F(ReferenceExerciseLiveShapesTest, AFaceplateIsRepaintedOnlyWhenWhatItShowsChanges)
{
    Ticks(3);
    Project().GetControlLogic()->DoConfig();
    CFODrawShape* block = FirstOf<CFODrawShape>(*Project().GetControlLogic()->GetActiveDoc()->GetModel(),
                                                [](CFODrawShape& shape) {
                                                    return dynamic_cast<CSLBaseCtrlModule*>(shape.GetSLModule()) != nullptr;
                                                });
    ASSERT_NE(block, nullptr);
    auto& controller = dynamic_cast<CSLBaseCtrlModule&>(*block->GetSLModule());
    // The faceplate is created before it is asked for below, and must be visible before its paints
    // are watched.
    ASSERT_TRUE(controller.CreateCtrlFacer());
    auto* faceplate = dynamic_cast<CCtrlFacerView*>(controller.GetFaceplate());
    ASSERT_NE(faceplate, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(faceplate->isVisible());
    PaintedRegions regions(faceplate);
    // Refreshes the controller directly instead of ticking the project, so that the set point is
    // the only thing the test changes between two refreshes.
    const auto refreshed = [&] { return regions.During([&] { controller.UpdateIndicator(); }); };
    // Takes in what is still outstanding from opening the faceplate; only the refreshes after it
    // are judged.
    refreshed();
    EXPECT_TRUE(refreshed().isEmpty()) << "repainted while showing the same";
    controller.SetSP(controller.GetSP() + 1.0);
    EXPECT_FALSE(refreshed().isEmpty()) << "a new set point not shown";
}

// With a DCS page in front and the diagram never shown, the data monitor
// shows every instrument's reading ("仪表数据", which trends and faceplates
// read too) as what it measures at every tick.
TEST_F(ReferenceExerciseLiveShapesTest, TheDataMonitorShowsEveryInstrumentsReadingWithTheDiagramHidden)
{
    Project().GetModeler()->ShowModelView(SW_HIDE);
    CHaldrin::GetDCSDocumentManager()->ShowPage(0);
    QApplication::processEvents();
    CMarvoltSimuEngine& engine = *Project().GetEngine();
    std::vector<CSimuIndicator*> instruments;
    // Filled in the same loop as the instruments, so the same index means the same instrument in
    // both lists and, one row further down, in the monitor's grid.
    std::vector<MonitorRecord> watched;
    for (CBaseSimuObject* object : engine.GetIndicatorList()) {
        auto& indicator = dynamic_cast<CSimuIndicator&>(*object);
        CSimuProperty* reading = PropertyOf(indicator, "仪表数据");
        ASSERT_NE(reading, nullptr) << indicator.GetTag().GetString();
        instruments.push_back(&indicator);
        watched.push_back(MonitorRecord::For(*reading));
    }
    ASSERT_FALSE(instruments.empty());
    CDataMonitorAgent& agent = *Project().GetDataMonitor();
    // The records are set before the dialog is built on the agent, in the order in which the rows
    // are read back.
    agent.SetRecords(watched);
    CDataMonitorDlg monitor(agent);
    for (int tick = 1; tick <= 40; ++tick) {
        Project().OnTick();
        // Calls the refresh itself instead of waiting for the timer, so the grid is read at the
        // same tick as the value it is compared with.
        monitor.OnTimer(CDataMonitorDlg::kRefreshTimerId);
        for (std::size_t row = 0; row < instruments.size(); ++row) {
            CSimuIndicator& indicator = *instruments[row];
            CProcessDataItem* measured = engine.GetProcessDataItemByID(indicator.GetSimuGlobalProperty_ID());
            ASSERT_NE(measured, nullptr) << indicator.GetTag().GetString();
            CString expected;
            // The expected reading is held within the instrument's limits: 105 measured on a range
            // of 0 to 100 must show as "100.000000". std::clamp needs the low limit to be no
            // greater than the upper one.
            expected.Format("%f", std::clamp(measured->GetData(), indicator.GetLowLimit(), indicator.GetUpLimit()));
            // Row 0 is passed over, so the first instrument stands in row 1, with its value in
            // column 1. The first mismatch ends the test, naming the instrument and the tick.
            ASSERT_EQ(monitor.Grid().GetTextMatrix(static_cast<int>(row) + 1, 1), expected)
                << indicator.GetTag().GetString() << " at tick " << tick;
        }
    }
    monitor.CloseButton().click();
}
