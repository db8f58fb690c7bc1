// The PID faceplate: where its bars and marker stand, how it opens from a
// running diagram, and an operator's mouse and keys on it: typed set points
// and outputs, the marker dragged, the mode chosen, "配置", and a faceplate
// left without its block.

#include "tests/controllogic/ui/WendrelEditorFixture.h"

#include "controllogic/SLPIDCtrlModule.h"
#include "controllogic/ui/CtrlFacerGeometry.h"
#include "controllogic/ui/CtrlFacerOpener.h"
#include "controllogic/ui/CtrlFacerView.h"
#include "controllogic/ui/HelpInputTextBox.h"
#include "controllogic/ui/SLPIDCtrlConfgDlg.h"
#include "platform/ui/ShowCommands.h"
#include "tests/workbench/NextModalDialog.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the faceplate's pixel arithmetic on plain rectangles, then the live window. The fixture
// drops a controller block, gives it ranges of 0 to 100 and a set point of 40, and starts the run,
// so that a Ctrl double click opens the faceplate. The tests change the block and refresh the view
// with UpdateIt or a tick, or send input to the view and read the effect back from the block. The
// last two use blocks created outside any diagram, to see what one side holds once the other is
// destroyed.
TEST(CtrlFacerGeometry, BarsAndMarkerStandWhereTheValuesAre)
{
    // A width of 100 makes pixel offsets equal percentages of the span, and a left edge other than
    // 0 shows whether the offset is added.
    const QRect area(3, 20, 100, 30);
    struct Case {
        double value, low, high;
        int barWidth;
    };
    // The width is (value - low) / (high - low) of the area's width, cut to whole pixels: 50 in 0
    // to 200 is a quarter, 25 pixels. A zero span and NaN must give 0 and not reach the conversion
    // to int.
    const Case bars[] = {
        {50, 0, 200, 25},
        {50, 20, 200, 16},  // 30 / 180 of 100, truncated
        {200, 0, 200, 100},
        {250, 0, 200, 125}, // not clamped
        {50, 50, 50, 0},    // a zero span draws nothing
        {std::numeric_limits<double>::quiet_NaN(), 0, 100, 0},
    };
    for (const Case& c : bars) {
        SCOPED_TRACE(c.value);
        const QRect bar = FaceplateBar(area, c.value, c.low, c.high);
        EXPECT_EQ(bar.left(), area.left());
        EXPECT_EQ(bar.width(), c.barWidth);
        EXPECT_EQ(bar.height(), area.height());
    }
    // -50 of a span of 100 is 50 pixels to the left of the zero point, so the bar runs from x =
    // -47 up to the area's left edge.
    EXPECT_EQ(FaceplateBar(area, -50, 0, 100), QRect(3 - 50, 20, 50, 30)) << "below the range it reaches left";

    EXPECT_EQ(FaceplateMarkerX(area, 0, 0, 100), area.left());
    // Unlike the bars, the marker is clamped to the ends of the area.
    EXPECT_EQ(FaceplateMarkerX(area, -1, 0, 100), area.left());
    EXPECT_EQ(FaceplateMarkerX(area, 100, 0, 100), area.left() + 100);
    // The clamp has to come before the conversion to int, since 1e300 fits no int.
    EXPECT_EQ(FaceplateMarkerX(area, 1e300, 0, 100), area.left() + 100);
    EXPECT_EQ(FaceplateMarkerX(area, 25, 0, 100), area.left() + 25);
    EXPECT_EQ(FaceplateMarkerX(area, 7, 7, 7), area.left()) << "a zero span puts the marker on the left edge";
    // The marker is 16 wide and centred on x: 53 - 8 = 45. It hangs from the area's top, 15 high.
    EXPECT_EQ(FaceplateMarkerRect(area, 53), QRect(45, 20, 16, 15));

    // 10 of 100 pixels over a span of 200 is 20, so 50 becomes 70. In the next line -80 pixels is
    // -160, which would give -110 and is clamped to 0.
    EXPECT_DOUBLE_EQ(DraggedSetPoint(50, 10, area, 0, 200), 70);
    EXPECT_DOUBLE_EQ(DraggedSetPoint(50, -80, area, 0, 200), 0);
    // An area without width gives no scale to convert pixels with, so the set point stays as it
    // was.
    EXPECT_DOUBLE_EQ(DraggedSetPoint(50, 10, QRect(3, 20, 0, 30), 0, 200), 50);
}

class CtrlFacerTest : public WendrelEditorTest {
protected:
    // The tag, ranges and set point are in place before the run starts; the expected numbers in
    // the tests below build on them.
    CtrlFacerTest()
    {
        m_block = Drop(901, {200, 200});
        PID().SetTag("FIC101");
        PID().SetPVLow(0.0);
        PID().SetPVHigh(100.0);
        PID().SetOPLow(0.0);
        PID().SetOPHigh(100.0);
        PID().SetSP(40.0);
        StartRun();
    }

    // Goes through m_block on each call, so it must not be used once a test has deleted the block.
    CSLPIDCtrlModule& PID() const { return PIDOf(m_block); }
    // Opens the faceplate as the user does: Ctrl and a double click on the
    // running block.
    CCtrlFacerView* OpenFaceplate()
    {
        DoubleClick({200, 212}, Qt::ControlModifier);
        // Null when the block has no faceplate or one of another class; callers assert on it
        // before use.
        auto* view = dynamic_cast<CCtrlFacerView*>(PID().GetFaceplate());
        if (view != nullptr) {
            // Waits until the window is really on screen, as the tests then send it mouse events
            // and read its layout.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        }
        return view;
    }
    // Double clicks the area to bring up the input box, then types and presses Return. An accepted
    // value hides the box again; a refused one leaves it open. A failed assertion here returns
    // from this helper only, so the calling test goes on.
    static void TypeInto(CCtrlFacerView& view, const QRect& area, const char* text)
    {
        QTest::mouseDClick(&view, Qt::LeftButton, {}, area.center());
        ASSERT_NE(view.InputBox(), nullptr);
        ASSERT_TRUE(view.InputBox()->isVisible());
        QTest::keyClicks(view.InputBox(), QString::fromUtf8(text));
        QTest::keyClick(view.InputBox(), Qt::Key_Return);
    }
    // Drags from the marker's present centre, so refresh the view first if the block's set point
    // was changed.
    static void DragMarker(CCtrlFacerView& view, int dx)
    {
        const QPoint from = view.GetSPMarker().center();
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        // Moves in two steps to catch offsets being added up: a view adding each full offset to an
        // already moved value would end at one and a half times dx.
        QTest::mouseMove(&view, from + QPoint(dx / 2, 0));
        QTest::mouseMove(&view, from + QPoint(dx, 0));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, from + QPoint(dx, 0));
    }

    CFODrawShape* m_block;
};

TEST_F(CtrlFacerTest, ACtrlDoubleClickOpensTheFaceplateASecondRaisesItAndDeletingTheBlockClosesIt)
{
    CCtrlFacerView* view = OpenFaceplate();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetCtrlModule(), &PID());
    EXPECT_EQ(view->GetParentFrame()->GetWindowText(), "FIC101");
    EXPECT_EQ(view->SPEdit().text(), QStringLiteral("40.000"));
    // Set on the block directly, so the view can learn of it only through the tick that follows.
    PID().SetSP(60.0);
    m_module->RunItOnce();
    EXPECT_EQ(view->SPEdit().text(), QStringLiteral("60.000")) << "the tick refreshes it";

    // The diagram is brought to the front again before the second double click, which has to land
    // on the block and not on the faceplate.
    View()->GetParentFrame()->ActivateFrame();
    EXPECT_EQ(OpenFaceplate(), view);
    // Faceplates have their documents in template 7. One document after two openings shows that
    // the second made no new one.
    EXPECT_EQ(m_app.GetDocTemplate(7)->GetDocuments().size(), 1u);
    EXPECT_TRUE(view->GetParentFrame()->IsWindowVisible());
    StopRun();

    Click({200, 212});
    Key(Qt::Key_Delete);
    // The faceplate's document is looked for only after the destroyed windows have been cleared
    // away.
    DeleteDestroyedWindows();
    EXPECT_TRUE(m_app.GetDocTemplate(7)->GetDocuments().empty());
}

TEST_F(CtrlFacerTest, ItIsACaptionedToolWindowOverTheMainWindowThatLeavesThePagesAsTheyAreAndClosesByItsBox)
{
    CMDIFrameWnd& main = *m_app.GetMainWnd();
    QMdiArea& pages = *main.GetMdiArea();
    // Gives the MDI area a second page, so that there is one to switch to below. The area takes
    // ownership of it.
    auto* other = new QWidget;
    QMdiSubWindow* otherPage = pages.addSubWindow(other);
    otherPage->show();
    DiagramFrame()->ActivateFrame(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(DiagramFrame()->isMaximized());
    // Taken before the faceplate opens, to be compared with the size afterwards.
    const QSize maximised = DiagramFrame()->size();

    CCtrlFacerView* view = OpenFaceplate();
    ASSERT_NE(view, nullptr);
    QWidget* window = view->GetParentFrame()->GetWidget();
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->windowType(), Qt::Tool);
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint) || flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("FIC101"));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "no resizing border";
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), main.windowHandle()) << "it stays over the main window";
    EXPECT_FALSE(pages.subWindowList().contains(window)) << "no page of the MDI area";
    EXPECT_EQ(pages.activeSubWindow(), DiagramFrame());
    EXPECT_TRUE(DiagramFrame()->isMaximized()) << "the pages keep their state and size";
    EXPECT_EQ(DiagramFrame()->size(), maximised);
    EXPECT_FALSE(main.windowTitle().contains(QStringLiteral("FIC101")));

    // The pages switch under it; it stays shown and the diagram maximised.
    pages.setActiveSubWindow(otherPage);
    // Moves on from the other page; whichever page is then active must still be maximised.
    pages.activateNextSubWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(pages.activeSubWindow()->isMaximized());

    // A second Ctrl double click brings the same window back.
    window->hide();
    DiagramFrame()->ActivateFrame();
    EXPECT_EQ(OpenFaceplate(), view);
    EXPECT_TRUE(window->isVisible());

    // Its own close box closes it and the block forgets it.
    window->close();
    DeleteDestroyedWindows();
    // The block itself is still in the diagram, so it can be asked and must hold no pointer to the
    // closed view.
    EXPECT_EQ(PID().GetFaceplate(), nullptr);
    EXPECT_TRUE(m_app.GetDocTemplate(7)->GetDocuments().empty());
}

TEST_F(CtrlFacerTest, TheBarsFillTheInsideOfTheirFramesAndTheirValuesShowWhole)
{
    CCtrlFacerView* view = OpenFaceplate();
    ASSERT_NE(view, nullptr);
    std::vector<const QFrame*> frames;
    for (const QFrame* frame : view->findChildren<QFrame*>()) {
        // findChildren also returns classes derived from QFrame, such as labels. Comparing the
        // meta object keeps the plain frames only.
        if (frame->metaObject() == &QFrame::staticMetaObject)
            frames.push_back(frame);
    }
    ASSERT_EQ(frames.size(), 2u);
    // The order of the children says nothing of their place, so they are sorted from top to
    // bottom: the PV frame first, then the OP frame.
    std::sort(frames.begin(), frames.end(), [](const QFrame* a, const QFrame* b) { return a->y() < b->y(); });
    // A frame's contents rectangle is in its own coordinates; adding its position brings it into
    // those of the view, in which the areas are given.
    const auto inside = [](const QFrame* frame) { return frame->contentsRect().translated(frame->pos()); };
    EXPECT_EQ(view->GetPVArea(), inside(frames[0]));
    EXPECT_EQ(view->GetOPArea(), inside(frames[1]));
    const QFontMetrics metrics(view->font());
    // Measures a long text, with a sign and three decimals, against the width of the PV area.
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("PV: -100.000")), view->GetPVArea().width());
}

TEST_F(CtrlFacerTest, TypedSetPointsAndOutputsAreClampedAndTextThatIsNoNumberChangesNothing)
{
    CCtrlFacerView* view = OpenFaceplate();
    ASSERT_NE(view, nullptr);
    TypeInto(*view, view->GetPVArea(), "150");
    EXPECT_DOUBLE_EQ(PID().GetSP(), 100.0);
    EXPECT_FALSE(view->InputBox()->isVisible());
    EXPECT_EQ(view->SPEdit().text(), QStringLiteral("100.000"));
    TypeInto(*view, view->GetPVArea(), "-5");
    EXPECT_DOUBLE_EQ(PID().GetSP(), 0.0);
    // Counts from here, so that messages from earlier steps do not matter.
    const std::size_t shownBefore = m_prompts.Messages().size();
    TypeInto(*view, view->GetPVArea(), "1e308");
    EXPECT_DOUBLE_EQ(PID().GetSP(), 100.0) << "any number is brought within the span";
    EXPECT_EQ(m_prompts.Messages().size(), shownBefore);
    // A refusal leaves the set point at the 100 of the previous entry, and the box stays open with
    // one message added.
    TypeInto(*view, view->GetPVArea(), "abc");
    EXPECT_DOUBLE_EQ(PID().GetSP(), 100.0);
    EXPECT_TRUE(view->InputBox()->isVisible()) << "the box stays open for a number";
    ASSERT_EQ(m_prompts.Messages().size(), shownBefore + 1);
    EXPECT_EQ(m_prompts.Messages().back().text, CString("“SP”的“abc”不是数字，请输入0到100之间的数字！"));

    // The output takes typed values in manual mode only.
    for (const int mode : {SL_MODE_AUTO, SL_MODE_CASCADE}) {
        PID().SetMode(mode);
        view->UpdateIt();
        // The refused "abc" left the box open. Unless it is hidden first, its visibility would not
        // tell whether the double click opened it.
        view->InputBox()->hide();
        QTest::mouseDClick(view, Qt::LeftButton, {}, view->GetOPArea().center());
        EXPECT_FALSE(view->InputBox()->isVisible()) << mode;
    }
    PID().SetMode(SL_MODE_MANUAL);
    // The view is refreshed after the mode change, so that the double click is judged by manual
    // mode.
    view->UpdateIt();
    TypeInto(*view, view->GetOPArea(), "30");
    EXPECT_DOUBLE_EQ(PID().GetOP(), 30.0);
    TypeInto(*view, view->GetOPArea(), "130");
    EXPECT_DOUBLE_EQ(PID().GetOP(), 100.0);
}

TEST_F(CtrlFacerTest, ADraggedMarkerMovesTheShownSetPointAndTheBlockTakesItOnReleaseInAutoOnly)
{
    CCtrlFacerView* view = OpenFaceplate();
    ASSERT_NE(view, nullptr);
    // The value of one pixel: the span of 100 spread over the area's real width, which depends on
    // the layout.
    const double perPixel = 100.0 / view->GetPVArea().width();

    PID().SetMode(SL_MODE_MANUAL);
    view->UpdateIt();
    DragMarker(*view, 20);
    // Only the view's own copy has moved; the refresh below reads the block again and brings back
    // 40.
    EXPECT_NEAR(view->GetShownSP(), 40.0 + 20 * perPixel, 1e-9);
    EXPECT_DOUBLE_EQ(PID().GetSP(), 40.0) << "manual mode leaves the block's set point";
    view->UpdateIt();
    EXPECT_DOUBLE_EQ(view->GetShownSP(), 40.0) << "the next refresh puts it back";

    PID().SetMode(SL_MODE_AUTO);
    view->UpdateIt();
    // Starts from 40 again, as the refresh has put the marker back. In auto mode the release
    // writes the result to the block.
    DragMarker(*view, -10);
    EXPECT_NEAR(PID().GetSP(), 40.0 - 10 * perPixel, 1e-9);
    // Far beyond the left edge, so the result is the low end of the range and not a negative set
    // point.
    DragMarker(*view, -1000);
    EXPECT_DOUBLE_EQ(PID().GetSP(), 0.0) << "clamped to the measuring range";
}

TEST_F(CtrlFacerTest, TheModeListSetsTheBlocksModeAndConfigureOpensItsDialog)
{
    CCtrlFacerView* view = OpenFaceplate();
    ASSERT_NE(view, nullptr);
    PID().SetMode(SL_MODE_AUTO);
    view->UpdateIt();
    EXPECT_EQ(view->ModeList().currentText(), QStringLiteral("自动"));
    // Down steps through the closed list, and each change of selection sets the block's mode
    // without any further confirmation.
    QTest::keyClick(&view->ModeList(), Qt::Key_Down);
    QTest::keyClick(&view->ModeList(), Qt::Key_Down);
    EXPECT_EQ(view->ModeList().currentText(), QStringLiteral("串级"));
    EXPECT_EQ(PID().GetMode(), SL_MODE_CASCADE);

    bool opened = false;
    // The handler must close the dialog for the mouse click below to return. The flag shows that
    // it ran at all.
    WhenNextModalOpens<CSLPIDCtrlConfgDlg>([&opened](CSLPIDCtrlConfgDlg& dialog) {
        opened = true;
        dialog.reject();
    });
    QTest::mouseClick(&view->ConfigButton(), Qt::LeftButton);
    EXPECT_TRUE(opened);
}

TEST_F(CtrlFacerTest, AFaceplateWhoseBlockIsGoneKeepsItsDisplayAndIgnoresAllInput)
{
    auto block = std::make_unique<CSLPIDCtrlModule>();
    block->SetSP(40.0);
    block->SetMode(SL_MODE_MANUAL);
    ASSERT_TRUE(block->CreateCtrlFacer());
    auto* view = dynamic_cast<CCtrlFacerView*>(block->GetFaceplate());
    ASSERT_NE(view, nullptr);
    // Destroys the block while its faceplate is open. The view outlives it, and from here on every
    // action must cope with having no block.
    block.reset();
    EXPECT_EQ(view->GetCtrlModule(), nullptr);

    QTest::mouseDClick(view, Qt::LeftButton, {}, view->GetPVArea().center());
    // The input box may never have been created, so a null pointer is as good as a hidden box.
    EXPECT_TRUE(view->InputBox() == nullptr || !view->InputBox()->isVisible());
    // The list must stay on the mode shown when the block went, since there is no block to set.
    QTest::keyClick(&view->ModeList(), Qt::Key_Down);
    EXPECT_EQ(view->ModeList().currentText(), QStringLiteral("手动"));
    // No handler is registered, so a dialog opened here would have nothing to close it.
    QTest::mouseClick(&view->ConfigButton(), Qt::LeftButton);
    DragMarker(*view, 30);
    // A refresh without a block has nothing to read, so the text still shows the 40 taken while
    // the block existed.
    view->UpdateIt();
    EXPECT_EQ(view->SPEdit().text(), QStringLiteral("40.000"));
}

// However a faceplate was opened, it and its block know each other, and
// whichever goes first leaves the other pointing at nothing, so the one
// left goes without touching it.
TEST_F(CtrlFacerTest, AFaceplateAndItsBlockKnowEachOtherHoweverOpenedAndWhicheverGoesFirst)
{
    // The block knows its faceplate only by the base type. A null faceplate stays null through the
    // cast and fails the assertion in the loop.
    const auto opened = [](CSLCtrlFaceplate* faceplate) { return dynamic_cast<CCtrlFacerView*>(faceplate); };
    struct Case {
        const char* how;
        std::function<CCtrlFacerView*(CSLPIDCtrlModule&)> open;
    };
    const Case openings[] = {
        {"by the block", [&](CSLPIDCtrlModule& block) {
             return block.CreateCtrlFacer() ? opened(block.GetFaceplate()) : nullptr;
         }},
        {"by the opener alone", [&](CSLPIDCtrlModule& block) { return opened(OpenCtrlFacer(block)); }},
        {"by the opener a second time", [&](CSLPIDCtrlModule& block) {
             CCtrlFacerView* first = opened(OpenCtrlFacer(block));
             CCtrlFacerView* second = opened(OpenCtrlFacer(block));
             EXPECT_EQ(first->GetCtrlModule(), nullptr) << "the earlier faceplate is left without the block";
             // Nothing else would close the detached view, and its document would still be counted
             // at the end of the pass.
             first->CloseFaceplate();
             return second;
         }},
    };
    for (const Case& c : openings) {
        for (const bool blockFirst : {true, false}) {
            SCOPED_TRACE(std::string("opened ") + c.how + (blockFirst ? ", the block goes first" : ", the faceplate goes first"));
            auto block = std::make_unique<CSLPIDCtrlModule>();
            CCtrlFacerView* faceplate = c.open(*block);
            ASSERT_NE(faceplate, nullptr);
            EXPECT_EQ(faceplate->GetCtrlModule(), block.get());
            EXPECT_EQ(block->GetFaceplate(), faceplate);
            if (blockFirst) {
                // The faceplate must have dropped its pointer by the time the block is gone;
                // closing it afterwards then touches no freed block.
                block.reset();
                EXPECT_EQ(faceplate->GetCtrlModule(), nullptr);
                faceplate->CloseFaceplate();
                DeleteDestroyedWindows();
            } else {
                // The view may no longer be used after this, so the check turns to the block,
                // whose own destruction must then not reach for the view.
                faceplate->CloseFaceplate();
                DeleteDestroyedWindows();
                EXPECT_EQ(block->GetFaceplate(), nullptr);
                block.reset();
            }
            // Each pass has to end without faceplate documents, whichever side went first, so that
            // the next one starts from none.
            EXPECT_TRUE(m_app.GetDocTemplate(7)->GetDocuments().empty());
        }
    }
}

} // namespace
