// The reference exercise's controller LIC201, its instrument and level
// column LI201 and the valve box FV201, copied on their DCS page and pasted
// onto another page of the running exercise, and into another project:
// each pasted shape shows its own binding or the unbound state, never the
// copied values, and keeps its settings.

#include "tests/exercise/ReferenceExerciseCopyTest.h"

#include "tests/support/exercise/ReferenceExercise.h"
#include "tests/support/qt/Screenshot.h"

#include "dcs/PIDModuleParameters.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/LevelInstrumentShape.h"
#include "dcs/ui/OperationShape.h"
#include "dcs/ui/PIDControllerShape.h"
#include "dcs/ui/SimuDCSDataModel.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "dcs/ui/SimuDCSLinkView.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "platform/diagramkit/DC.h"
#include "workbench/CommandIds.h"

#include <QImage>
#include <QPainter>

namespace {

// Both tests copy four shapes from page 0, paste them and read the result by position: 0 the
// controller, 1 the instrument, 2 the level column, 3 the valve box. That is the order in which
// CopyTheLoop selects them, so a change to the selection order must be carried into the indexes of
// both tests.
class ReferenceExercisePasteTest : public ReferenceExerciseCopyTest {
protected:
    // Runs even when a failed ASSERT leaves a test early, so a run that the test started is
    // stopped all the same.
    void TearDown() override { Frame()->OnCommand(ID_STOP); }

    static CSimuDCSDoc* Page(int key) { return CHaldrin::GetDCSDocumentManager()->FindPage(key); }
    // The key must name an existing page, since the document found is dereferenced at once.
    static CFODrawShapeList ShapesOf(int key) { return Page(key)->GetDataModel()->GetFormObjects(); }
    // Returns the first shape of the given type with that name. The type is part of the search
    // because LI201 names both an instrument and a level column.
    template <typename Shape>
    static Shape* Named(const CFODrawShapeList& shapes, const char* name)
    {
        for (CFODrawShape* shape : shapes) {
            auto* found = dynamic_cast<Shape*>(shape);
            if (found == nullptr)
                continue;
            // Each kind of shape is matched by a different name: the controller by its parameters'
            // tag, the valve box by its object caption, the rest by m_strTag. The branches not
            // taken are discarded at compile time, so a shape type needs only the member its own
            // branch reads.
            if constexpr (std::is_same_v<Shape, CPIDControllerShape>) {
                if (found->GetParameters().Tag == name)
                    return found;
            } else if constexpr (std::is_same_v<Shape, COperationShape>) {
                if (found->GetObjectCaption() == name)
                    return found;
            } else if (found->m_strTag == name) {
                return found;
            }
        }
        // Records the failure without ending the test, and the caller gets null.
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    // The shapes the last paste added to the page, the last n.
    static CFODrawShapeList Pasted(int key, std::size_t n)
    {
        const CFODrawShapeList shapes = ShapesOf(key);
        // Relies on pasted shapes being appended: with 12 shapes and n = 4 it returns indexes 8 to
        // 11. Without the size check a shorter list would put the start before its beginning; the
        // empty list instead fails the callers' size assertion.
        return n <= shapes.size() ? CFODrawShapeList(shapes.end() - static_cast<std::ptrdiff_t>(n), shapes.end())
                                  : CFODrawShapeList();
    }
    // The shape as its page's repaint draws it.
    template <typename Shape>
    static Shape* Drawn(Shape* shape)
    {
        QImage image(640, 480, QImage::Format_RGB32);
        // Declared after the image so that it is destroyed first, as a QPainter must end before
        // the device it paints on.
        QPainter painter(&image);
        CDC dc(&painter);
        // The picture is thrown away; what counts is the value text and alarm state the shape
        // holds after drawing.
        shape->OnDraw(&dc);
        return shape;
    }
    void Ticks(int count)
    {
        // Calls the timer handler directly, so the ticks take no waiting and their number is
        // exact.
        for (int tick = 0; tick < count; ++tick)
            Frame()->OnTimer(kRunTimerId);
        QApplication::processEvents();
    }
    // The page's copy and paste commands, as Ctrl+C and Ctrl+V give them.
    void CopyTheLoop()
    {
        CSimuDCSLinkView* view = Page(0)->GetPageView();
        view->SelectShape(Named<CPIDControllerShape>(ShapesOf(0), "LIC201"));
        // TRUE adds to the selection, so all four shapes are copied together.
        view->SelectShape(Named<CDataInstrumentShape>(ShapesOf(0), "LI201"), TRUE);
        view->SelectShape(Named<CLevelInstrumentShape>(ShapesOf(0), "LI201"), TRUE);
        view->SelectShape(Named<COperationShape>(ShapesOf(0), "FV201"), TRUE);
        view->OnFOPEditCopy();
    }
    static CFODrawShapeList PasteOn(int key)
    {
        CHaldrin::GetDCSDocumentManager()->ShowPage(key);
        Page(key)->GetPageView()->OnFOPEditPaste();
        // Four is the number of shapes CopyTheLoop selects; the two must change together.
        return Pasted(key, 4);
    }
    // What the pasted controller keeps of LIC201: its ranges, units and
    // limits; no tag, and SP, PV and OP as a new faceplate shows them.
    static void ExpectAnUnboundLIC201(CPIDControllerShape& pasted)
    {
        const PIDModuleParameters& p = pasted.GetParameters();
        EXPECT_TRUE(p.Tag.IsEmpty());
        EXPECT_EQ(p.SP, 0.0);
        EXPECT_EQ(p.PV, 0.0);
        EXPECT_EQ(p.OP, 0.0);
        EXPECT_EQ(p.Mode, 1) << "manual, as a new faceplate";
        EXPECT_EQ(p.PVLow, 0.0);
        EXPECT_EQ(p.PVHigh, 100.0);
        EXPECT_EQ(p.PVUnit, "%");
        EXPECT_EQ(pasted.GetDisplayUnit(), "%");
        EXPECT_EQ(pasted.m_dHighHighLimit, 95.0);
        EXPECT_EQ(Drawn(&pasted)->m_strValueText, "0.00");
        // Bound to no controller, it raises no alarm on the PV it lacks.
        Drawn(&pasted);
        // A PV of 0 is the bottom of the 0 to 100 range, where any low limit above 0 would trip if
        // the missing value were evaluated.
        EXPECT_EQ(pasted.m_nAlarmState, 0);
        EXPECT_EQ(pasted.m_nWarningState, 0);
    }
};

TEST_F(ReferenceExercisePasteTest, OnAnotherPageTheControllerShowsNoCopiedValuesAndTheInstrumentsTheirOwnItems)
{
    ASSERT_TRUE(Frame()->OnCommand(ID_RUN));
    // The loop runs before the copy, so the controller is copied from a running exercise and not
    // from one at rest.
    Ticks(3);
    CopyTheLoop();
    const CFODrawShapeList pasted = PasteOn(1);
    // Ticking on after the paste checks that the run does not feed the pasted controller either.
    Ticks(3);
    ASSERT_EQ(pasted.size(), 4u);

    auto* controller = dynamic_cast<CPIDControllerShape*>(pasted[0]);
    ASSERT_NE(controller, nullptr);
    ExpectAnUnboundLIC201(*controller);

    auto* instrument = Drawn(dynamic_cast<CDataInstrumentShape*>(pasted[1]));
    // The original is drawn as well, with no tick in between, so both texts come from the same
    // moment of the run.
    auto* original = Drawn(Named<CDataInstrumentShape>(ShapesOf(0), "LI201"));
    ASSERT_TRUE(instrument != nullptr && original != nullptr);
    EXPECT_EQ(instrument->m_dwDataItemID, original->m_dwDataItemID);
    EXPECT_EQ(instrument->m_strValueText, original->m_strValueText) << "its own item, live";
    auto* column = Drawn(dynamic_cast<CLevelInstrumentShape*>(pasted[2]));
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->m_dValue, Drawn(Named<CLevelInstrumentShape>(ShapesOf(0), "LI201"))->m_dValue);
    auto* valve = dynamic_cast<COperationShape*>(pasted[3]);
    ASSERT_NE(valve, nullptr);
    EXPECT_EQ(valve->GetObjectCaption(), "FV201");
    EXPECT_EQ(valve->m_dwDataItemID, Named<COperationShape>(ShapesOf(0), "FV201")->m_dwDataItemID);
    CHaldrin::GetDCSDocumentManager()->ShowPage(1);
    EXPECT_TRUE(SaveScreenshotWhenAsked(*Frame(), "dcs-pasted-loop.png"));
}

TEST_F(ReferenceExercisePasteTest, IntoAnotherProjectTheyKeepTheirSettingsAndBindNoItemOfIt)
{
    // Copied before the project closes, so the paste has to work from what the copy kept, without
    // the source shapes.
    CopyTheLoop();
    ASSERT_TRUE(m_app.CloseProject());
    NewProjectSettings settings = Settings("另一个装置");
    settings.modules.Set(ProjectModule::Dcs);
    ASSERT_TRUE(m_app.CreateProject(settings));
    // Enough valves that the copied item IDs name items of this project.
    CMarvoltSimuEngine& engine = *Project()->GetEngine();
    // With no item under the copied IDs, a paste that only looked up whether an ID exists would
    // pass as well. Here the IDs exist but belong to other items, and the shapes must still come
    // out unbound.
    while (engine.GetLastPropertyID() < 100)
        engine.AddSimuDevice(engine.CreateSimuDeviceByTypeID(SIMUOBJECT_VALVE));
    ASSERT_TRUE(CHaldrin::GetDCSDocumentManager()->AddPage(0));
    const CFODrawShapeList pasted = PasteOn(0);
    ASSERT_EQ(pasted.size(), 4u);

    auto* controller = dynamic_cast<CPIDControllerShape*>(pasted[0]);
    ASSERT_NE(controller, nullptr);
    ExpectAnUnboundLIC201(*controller);

    auto* instrument = Drawn(dynamic_cast<CDataInstrumentShape*>(pasted[1]));
    ASSERT_NE(instrument, nullptr);
    // The instrument marks having no item with kNoItem, whereas the column and the valve box below
    // use 0.
    EXPECT_EQ(instrument->m_dwDataItemID, CDataInstrumentShape::kNoItem);
    EXPECT_EQ(instrument->m_strValueText, "0.0");
    EXPECT_EQ(instrument->m_strTag, "LI201");
    EXPECT_EQ(instrument->m_strItemUnit, "%");
    EXPECT_EQ(instrument->m_strDisplayUnit, "%");
    EXPECT_EQ(instrument->m_dBarHigh, 100.0);
    EXPECT_EQ(instrument->m_dHighHighLimit, 95.0);

    auto* column = Drawn(dynamic_cast<CLevelInstrumentShape*>(pasted[2]));
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->m_dwDataItemID, 0u);
    EXPECT_EQ(column->m_dValue, 0.0);
    EXPECT_EQ(column->m_strTag, "LI201");
    EXPECT_EQ(column->m_dMax, 100.0);

    auto* valve = dynamic_cast<COperationShape*>(pasted[3]);
    ASSERT_NE(valve, nullptr);
    EXPECT_EQ(valve->GetObjectCaption(), "FV201");
    EXPECT_EQ(valve->m_dwDataItemID, 0u);
    // The box keeps its own object caption, FV201, while m_strCaption, which would name the item,
    // stays empty.
    EXPECT_TRUE(valve->m_strCaption.IsEmpty()) << "no item of this project named";
    EXPECT_TRUE(SaveScreenshotWhenAsked(*Frame(), "dcs-pasted-into-another-project.png"));
}

} // namespace
