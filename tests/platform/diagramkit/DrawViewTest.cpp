/*
 * Drives a diagram canvas widget with simulated mouse and keyboard input and checks what that does
 * to the shapes, the selection, the undo stack, the printed pages and the in-place caption editor.
 * Most tests build a Canvas, put shapes straight into its model and act at logical points, which
 * are converted to viewport pixels just before each event. Results are then read back from the
 * model in logical units, so zoom does not enter the expected rectangles. Small subclasses of
 * shapes, the model and the view override one or two virtual methods to record what the view
 * calls. The printing tests arm a helper first and then start the command whose dialog the helper
 * answers.
 */
#include "platform/diagramkit/FODrawView.h"

#include "platform/diagramkit/FODrawPortsShape.h"
#include "platform/diagramkit/FOLinkShape.h"
#include "platform/diagramkit/FOPortShape.h"
#include "platform/diagramkit/FOCaptionEditor.h"
#include "platform/diagramkit/FOClipboard.h"
#include "platform/diagramkit/FORoundButtonShape.h"
#include "platform/diagramkit/FOStaticShape.h"
#include "platform/diagramkit/QtBridge.h"
#include "platform/ui/PrintCommandIds.h"
#include "platform/ui/ViewPrinter.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/qt/PrintedDiagram.h"
#include "tests/support/qt/PrintedPdf.h"
#include "tests/support/qt/RightClick.h"
#include "tests/support/qt/WidgetTexts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTextDocument>
#include <QTimer>
#include <QPageLayout>
#include <QPaintEvent>
#include <QRegion>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// A canvas on screen (offscreen) over its own model.
struct Canvas {
    // Declared before the view, so the view is destroyed first and its model is still alive while
    // it goes.
    CFODataModel model;
    CFODrawView view;

    // The view must be exposed before input or paint checks mean anything. The check is an EXPECT
    // because gtest's fatal assertions cannot be used in a constructor. The size has to hold the
    // farthest points clicked at normal zoom, such as (700, 500) and (600, 600).
    Canvas()
    {
        view.resize(900, 700);
        view.SetCurrentModel(&model);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QWidget* Surface() const { return view.GetCanvasViewport(); }
    // The result depends on the view's zoom at the moment of the call, so convert points after
    // SetZoomScale, not before.
    QPoint At(const CPoint& logical) const { return ToQPoint(view.FOLPtoDP(logical)); }

    void Click(const CPoint& logical, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(Surface(), Qt::LeftButton, keys, At(logical));
    }
    // Sends two moves, so the view sees the mouse travelling before it reaches the end point:
    // (120, 120) to (160, 140) passes through (140, 130). With equal end points the moves stay on
    // the spot, which makes it a press and release without travel.
    void Drag(const CPoint& from, const CPoint& to)
    {
        QTest::mousePress(Surface(), Qt::LeftButton, {}, At(from));
        const CPoint middle((from.x + to.x) / 2, (from.y + to.y) / 2);
        QTest::mouseMove(Surface(), At(middle));
        QTest::mouseMove(Surface(), At(to));
        QTest::mouseRelease(Surface(), Qt::LeftButton, {}, At(to));
    }
    void Key(int key, Qt::KeyboardModifiers keys = {}) { QTest::keyClick(Surface(), Qt::Key(key), keys); }

    // Adds through the model, bypassing the mouse and the creation tool. The cast is unchecked and
    // relies on the factory making a CFODrawPortsShape for this type. Callers keep the pointer
    // only to look at the shape and do not delete it.
    CFODrawPortsShape* Box(const CRect& rect)
    {
        CRect box = rect;
        return static_cast<CFODrawPortsShape*>(model.AddShapeByType(FO_COMP_RECTANGLE, box));
    }
};

// The regions a widget is asked to paint.
struct PaintedRegions : QObject {
    std::vector<QRegion> regions;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(event)->region());
        // Returning false lets the event go on to the widget, so watching does not stop the
        // painting.
        return false;
    }
};

TEST(DrawView, ShapesUpdatedAsOneAreaRepaintOneRectangleThatHoldsThem)
{
    Canvas canvas;
    CFODrawShape* left = canvas.Box({100, 100, 140, 130});
    CFODrawShape* right = canvas.Box({500, 400, 540, 430});
    // Flushes the repaints caused by showing the view and adding the boxes, so the filter
    // installed next counts only those the test asks for.
    QCoreApplication::processEvents();
    PaintedRegions painted;
    canvas.Surface()->installEventFilter(&painted);

    // The two updates arrive as a single paint event, but its region is still two separate
    // patches: (300, 250), halfway between the boxes, is not in it.
    canvas.view.UpdateShapes({left, right}, CPoint(0, 0));
    QCoreApplication::processEvents();
    ASSERT_EQ(painted.regions.size(), 1u);
    EXPECT_FALSE(painted.regions[0].contains(canvas.At({300, 250}))) << "each shape on its own";

    // The common area runs from (100, 100) to (540, 430). Right and bottom are exclusive, so (539,
    // 429) is the last point that has to be inside, and the gap between the boxes now counts too.
    canvas.view.UpdateAreaOfShapes({left, right});
    QCoreApplication::processEvents();
    ASSERT_EQ(painted.regions.size(), 2u);
    const QRegion& area = painted.regions[1];
    EXPECT_EQ(area.rectCount(), 1);
    for (const CPoint& inside : {CPoint(100, 100), CPoint(300, 250), CPoint(539, 429)})
        EXPECT_TRUE(area.contains(canvas.At(inside))) << inside.x << "," << inside.y;
}

TEST(DrawView, ToolBoxItemIsPlacedByAClickOrByADrag)
{
    Canvas canvas;
    canvas.view.BeginCreateShape({FO_COMP_RECTANGLE, "框", "", 100});
    canvas.Click({200, 200});
    ASSERT_EQ(canvas.model.GetShapeCount(), 1);
    // A click gives the shape a default size centred on the point: 80 by 40 around (200, 200)
    // makes 160..240 by 180..220.
    EXPECT_EQ(canvas.model.GetShapeAt(0)->GetSnapRect(), CRect(160, 180, 240, 220));
    EXPECT_EQ(canvas.model.GetShapeAt(0)->GetObjectCaption(), "框");
    // The tool serves for one shape, so the next one needs another BeginCreateShape.
    EXPECT_FALSE(canvas.view.IsCreatingShape());

    canvas.view.BeginCreateShape({FO_COMP_ELLIPSE, "圆", "", 100});
    canvas.Drag({300, 300}, {380, 360});
    ASSERT_EQ(canvas.model.GetShapeCount(), 2);
    // A drag sets the rectangle itself, from the press point to the release point, instead of the
    // default size.
    EXPECT_EQ(canvas.model.GetShapeAt(1)->GetSnapRect(), CRect(300, 300, 380, 360));
    EXPECT_EQ(canvas.view.GetSelectShapes(), CFODrawShapeList{canvas.model.GetShapeAt(1)});

    // A type the factory does not make places nothing.
    canvas.view.BeginCreateShape({1306, "?", "", 100});
    canvas.Click({500, 500});
    EXPECT_EQ(canvas.model.GetShapeCount(), 2);
}

TEST(DrawView, DraggingMovesTheSelectionAsOneUndoStep)
{
    Canvas canvas;
    CFODrawShape* a = canvas.Box({100, 100, 180, 140});
    CFODrawShape* b = canvas.Box({300, 100, 380, 140});
    canvas.Click({120, 120});
    canvas.Click({320, 120}, Qt::ShiftModifier);
    ASSERT_EQ(canvas.view.GetSelectShapes().size(), 2u);
    // Taken after the boxes exist and are selected, so the difference below is due to the drag
    // alone.
    const int steps = canvas.model.GetUndoStack()->count();

    // The drag starts on one selected shape and carries both by (40, 20), so the left edges go
    // from 100 to 140 and from 300 to 340.
    canvas.Drag({120, 120}, {160, 140});
    EXPECT_EQ(a->GetSnapRect(), CRect(140, 120, 220, 160));
    EXPECT_EQ(b->GetSnapRect(), CRect(340, 120, 420, 160));
    EXPECT_EQ(canvas.model.GetUndoStack()->count(), steps + 1);

    // One undo has to bring both shapes back, since the move was a single step for the whole
    // selection.
    canvas.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(a->GetSnapRect(), CRect(100, 100, 180, 140));
    EXPECT_EQ(b->GetSnapRect(), CRect(300, 100, 380, 140));

    // A click that does not travel moves nothing.
    canvas.Click({120, 120});
    EXPECT_EQ(a->GetSnapRect(), CRect(100, 100, 180, 140));
    // A plain click, unlike the Shift click above, leaves the clicked shape as the only selection.
    EXPECT_EQ(canvas.view.GetSelectShapes(), CFODrawShapeList{a});
}

TEST(DrawView, RubberBandSelectsWhatItEnclosesAndEmptyClickClears)
{
    Canvas canvas;
    CFODrawShape* inside = canvas.Box({100, 100, 150, 130});
    canvas.Box({300, 100, 350, 130});
    // Starts on empty canvas, since a press on a shape would move it instead. The band covers
    // 80..200 both ways: the first box fits inside, while the second begins at x = 300.
    canvas.Drag({80, 80}, {200, 200});
    EXPECT_EQ(canvas.view.GetSelectShapes(), CFODrawShapeList{inside});
    canvas.Click({600, 600});
    EXPECT_TRUE(canvas.view.GetSelectShapes().empty());
}

TEST(DrawView, HandleDragResizesTheShape)
{
    Canvas canvas;
    CFODrawShape* shape = canvas.Box({100, 100, 180, 140});
    // Selects the shape first, so that the following press at its bottom-right corner, (180, 140),
    // meets a handle. The opposite corner stays at (100, 100) while the dragged one follows the
    // mouse.
    canvas.Click({140, 120});
    canvas.Drag({180, 140}, {220, 200});
    EXPECT_EQ(shape->GetSnapRect(), CRect(100, 100, 220, 200));
    canvas.model.Undo();
    EXPECT_EQ(shape->GetSnapRect(), CRect(100, 100, 180, 140));
}

TEST(DrawView, DraggingFromPortToPortDrawsALinkThatUndoAndRedoTakeAndBring)
{
    Canvas canvas;
    CFODrawPortsShape* left = canvas.Box({100, 100, 180, 140});
    CFODrawPortsShape* right = canvas.Box({300, 200, 380, 240});
    // The arguments are fractions of the box's width and height: (1.0, 0.5) is the middle of the
    // right edge, here (180, 120), and (0.0, 0.5) on the other box is the middle of its left edge,
    // (300, 220).
    CFOPortShape* out = left->CreateDefaultPort(1.0, 0.5);
    CFOPortShape* in = right->CreateDefaultPort(0.0, 0.5);

    canvas.Drag(out->GetSpotPoint(), in->GetSpotPoint());
    ASSERT_EQ(canvas.model.GetShapeCount(), 3);
    // New shapes go to the end, so after two boxes the link is at index 2.
    CFOLinkShape* link = canvas.model.GetShapeAt(2)->AsLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetFromPort(), out);
    EXPECT_EQ(link->GetToPort(), in);

    canvas.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(canvas.model.GetShapeCount(), 2);
    // Undo must detach the link from its ports as well as take it out of the model, or the port
    // would go on counting a link that is gone.
    EXPECT_EQ(out->GetLinkCount(), 0);
    canvas.Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(canvas.model.GetShapeCount(), 3);
    // The pointer was taken before the undo and is used again here, so the undo step has to keep
    // the removed link alive and redo has to put back that same object, not an equal one.
    EXPECT_EQ(link->GetFromPort(), out);
    EXPECT_TRUE(in->HasLink(link));

    // Released on empty canvas or on the port it started from: no link.
    canvas.Drag(out->GetSpotPoint(), {600, 500});
    canvas.Drag(in->GetSpotPoint(), in->GetSpotPoint());
    EXPECT_EQ(canvas.model.GetShapeCount(), 3);
}

TEST(DrawView, TheContextMenuActsOnWhatTheRightClickPointsAt)
{
    Canvas canvas;
    CFODrawShape* valve = canvas.Box({100, 100, 140, 130});
    CFODrawShape* tank = canvas.Box({300, 100, 380, 200});
    CFODrawShape* pump = canvas.Box({500, 100, 540, 130});
    // Opens the menu at a logical point and returns the selection as it was while the menu was up,
    // which shows whether the right click changed it beforehand. With a null item it only looks;
    // otherwise it also runs the entry with that text.
    auto rightClick = [&canvas](const CPoint& at, const char* item) {
        CFODrawShapeList inMenu;
        const bool opened = RightClickMenu(*canvas.Surface(), canvas.At(at), [&](QMenu& menu) {
            inMenu = canvas.view.GetSelectShapes();
            if (item == nullptr) return;
            QAction* action = MenuItem(menu, QString::fromUtf8(item));
            ASSERT_NE(action, nullptr) << item;
            // Triggering an action from code does not close the popup, so the menu is closed
            // explicitly.
            menu.close();
            action->trigger();
        });
        EXPECT_TRUE(opened);
        return inMenu;
    };

    // An unselected shape becomes the only selection before the menu opens.
    canvas.Click({120, 115});
    EXPECT_EQ(rightClick({340, 150}, "删除"), CFODrawShapeList{tank});
    // A negative index means the shape is no longer in the model. The pointer serves only as a key
    // for the lookup and is not dereferenced by the test.
    EXPECT_LT(canvas.model.IndexOf(tank), 0);
    EXPECT_GE(canvas.model.IndexOf(valve), 0);

    // A shape of the selection keeps the selection whole.
    canvas.Click({120, 115});
    canvas.Click({520, 115}, Qt::ControlModifier);
    // The expected list is in the order the shapes were selected, the valve first.
    EXPECT_EQ(rightClick({520, 115}, nullptr), (CFODrawShapeList{valve, pump}));

    // An empty spot clears it: nothing is left to delete.
    EXPECT_TRUE(rightClick({700, 500}, nullptr).empty());
    EXPECT_TRUE(canvas.view.GetSelectShapes().empty());
}

TEST(DrawView, DeleteRemovesTheSelectionWithItsLinksAndUndoRestoresThem)
{
    Canvas canvas;
    CFODrawPortsShape* left = canvas.Box({100, 100, 180, 140});
    CFODrawPortsShape* right = canvas.Box({300, 200, 380, 240});
    CFOPortShape* out = left->CreateDefaultPort(1.0, 0.5);
    CFOPortShape* in = right->CreateDefaultPort(0.0, 0.5);
    // Adds the link directly, without a drag, so the test depends only on deletion and undo.
    CFOLinkShape* link = canvas.model.AddLinkShape(0, {}, out, in, 0);

    canvas.Click({320, 220});
    canvas.Key(Qt::Key_Delete);
    // Only the right box was selected, yet the link goes with it because one of its ends was
    // attached there. The surviving box's port has to let go of the link too.
    EXPECT_EQ(canvas.model.GetFormObjects(), CFODrawShapeList{left});
    EXPECT_EQ(out->GetLinkCount(), 0);
    EXPECT_TRUE(canvas.view.GetSelectShapes().empty());

    canvas.Key(Qt::Key_Z, Qt::ControlModifier);
    // A single undo returns both the box and the link, so the two removals belong to one step. The
    // link comes back as the same object, joined to the same ports.
    EXPECT_EQ(canvas.model.GetShapeCount(), 3);
    EXPECT_TRUE(out->HasLink(link));
    EXPECT_EQ(link->GetToPort(), in);
}

TEST(DrawView, CopyAndPasteAddShiftedCopiesEachPasteFurther)
{
    Canvas canvas;
    CFODrawShape* original = canvas.Box({100, 100, 180, 140});
    original->SetObjectCaption("原件");
    canvas.Click({120, 120});
    canvas.Key(Qt::Key_C, Qt::ControlModifier);
    // The clipboard is one object reached through Get(), not part of the canvas, so its contents
    // do not depend on this model.
    ASSERT_EQ(CFOClipboard::Get().GetShapes().size(), 1u);

    canvas.Key(Qt::Key_V, Qt::ControlModifier);
    canvas.Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(canvas.model.GetShapeCount(), 3);
    // Each paste moves 10 further than the one before: the original at 100 gives copies at 110 and
    // then 120, so repeated pastes do not cover each other.
    EXPECT_EQ(canvas.model.GetShapeAt(1)->GetSnapRect(), CRect(110, 110, 190, 150));
    EXPECT_EQ(canvas.model.GetShapeAt(2)->GetSnapRect(), CRect(120, 120, 200, 160));
    EXPECT_EQ(canvas.model.GetShapeAt(2)->GetObjectCaption(), "原件");
    // Caption and size are copied, but the object name must be a new one, so that a copy can be
    // told from its original.
    EXPECT_NE(canvas.model.GetShapeAt(1)->GetObjectName(), original->GetObjectName());
    EXPECT_EQ(canvas.view.GetSelectShapes(), CFODrawShapeList{canvas.model.GetShapeAt(2)});
    // Every paste is its own undo step, so this takes away the second copy and leaves the first.
    canvas.model.Undo();
    EXPECT_EQ(canvas.model.GetShapeCount(), 2);

    // The copy stays when the copied shape and its diagram's contents go.
    canvas.model.RemoveShape(original);
    canvas.model.ResetContent();
    canvas.Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(canvas.model.GetShapeCount(), 1);
}

struct DoubleClickRecorder : CFODrawPortsShape {
    std::vector<CPoint> clicks;
    // Does not call the base method, so a double-click is noted and has no other effect on the
    // shape.
    void OnLButtonDblClk(UINT /*flags*/, const CPoint& point) override { clicks.push_back(point); }
};

TEST(DrawView, DoubleClickGoesToTheShapeUnderTheMouseAtAnyZoom)
{
    Canvas canvas;
    auto recorder = std::make_unique<DoubleClickRecorder>();
    CRect box(100, 100, 180, 140);
    recorder->Create(box);
    // The model takes over the unique_ptr, which is empty afterwards, so the returned pointer is
    // the way to reach the recorder.
    auto* shape = static_cast<DoubleClickRecorder*>(canvas.model.InsertShape(std::move(recorder)));
    canvas.view.SetZoomScale(200);
    QTest::mouseDClick(canvas.Surface(), Qt::LeftButton, {}, canvas.At({150, 120}));
    ASSERT_EQ(shape->clicks.size(), 1u);
    // The shape is told the logical point. At this zoom the viewport pixel is a different one, so
    // passing the mouse position on unconverted would fail here.
    EXPECT_EQ(shape->clicks[0], CPoint(150, 120));
    QTest::mouseDClick(canvas.Surface(), Qt::LeftButton, {}, canvas.At({400, 400}));
    EXPECT_EQ(shape->clicks.size(), 1u);
}

TEST(DrawView, OutsideDesignModeShapesTakeClicksAndNothingMoves)
{
    Canvas canvas;
    auto button = std::make_unique<CFORoundButtonShape>();
    CRect box(100, 100, 160, 130);
    button->Create(box);
    auto* shape = static_cast<CFORoundButtonShape*>(canvas.model.InsertShape(std::move(button)));
    canvas.model.SetDesignMode(FALSE);
    canvas.Click({120, 115});
    // Click sends press and release, so the button must still be pressed after the mouse has let
    // go.
    EXPECT_TRUE(shape->IsPressed());
    // In design mode this same drag would move the shape. Here the box stays put and nothing
    // becomes selected, which in turn leaves the Delete key below nothing to remove.
    canvas.Drag({120, 115}, {300, 300});
    EXPECT_EQ(shape->GetSnapRect(), box);
    EXPECT_TRUE(canvas.view.GetSelectShapes().empty());
    canvas.Key(Qt::Key_Delete);
    EXPECT_EQ(canvas.model.GetShapeCount(), 1);
}

TEST(DrawView, RendersThePageWithItsShapes)
{
    Canvas canvas;
    CFODrawShape* shape = canvas.Box({100, 100, 180, 140});
    shape->SetBkColor(RGB(255, 0, 0));
    const QImage page = canvas.view.RenderPage(100);
    EXPECT_EQ(page.size(), QSize(794, 1123));
    // The image has one pixel per logical unit, so the shape's own coordinates address its pixels:
    // (140, 120) is the middle of the red box, (300, 300) bare page.
    EXPECT_EQ(page.pixel(140, 120), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(300, 300), qRgb(255, 255, 255));
}

TEST(DrawViewPrinting, PrintsThePagesThatHoldShapes)
{
    // Pages form a grid of 794 by 1123 cells starting at the origin and reaching into negative
    // coordinates. A box from x = 760 to 840 crosses 794 and so needs two cells; one at y = 1200
    // lies wholly in the row from 1123 to 2246, and the empty first page is then left out.
    struct Case {
        const char* what;
        std::vector<CRect> boxes;
        std::vector<CRect> pages;
    };
    const Case cases[] = {
        {"an empty diagram: the first page", {}, {{0, 0, 794, 1123}}},
        {"shapes on the first page", {{10, 10, 50, 50}, {700, 1000, 780, 1100}}, {{0, 0, 794, 1123}}},
        {"a shape across the right edge", {{760, 10, 840, 50}}, {{0, 0, 794, 1123}, {794, 0, 1588, 1123}}},
        {"only on the page below", {{10, 1200, 50, 1240}}, {{0, 1123, 794, 2246}}},
        {"left of the page", {{-100, 10, -50, 50}}, {{-794, 0, 0, 1123}}},
    };
    for (const Case& c : cases) {
        CFODataModel model;
        for (CRect box : c.boxes) model.AddShapeByType(FO_COMP_RECTANGLE, box);
        EXPECT_EQ(model.GetPrintPages(), c.pages) << c.what;
    }
}

TEST(DrawViewPrinting, TheDialogPrintsEveryPageOnThePaperOfThePageSetUp)
{
    ScriptedPrompts prompts;
    // The last printer is remembered outside any single CViewPrinter, so an earlier test's choice
    // would otherwise carry over into this one.
    CViewPrinter::ForgetLastPrinter();
    Canvas canvas;
    // At 96 units to the inch this is 420 by 297 mm, an A3 sheet lying on its side. The margin of
    // 76 units comes to 76 / 96 * 25.4, about 20.1 mm.
    canvas.model.SetPageSize({1587, 1123});
    canvas.model.SetMargin(76);
    CRect labelBox(100, 100, 300, 140);
    canvas.model.AddShapeByType(FO_COMP_STATIC, labelBox)->SetObjectCaption("第一页");
    // Crosses the page's right edge at x = 1587, which is what makes the print two pages long.
    canvas.Box({1500, 700, 1700, 800});
    const QPageLayout layout = canvas.view.GetPrintPageLayout();
    EXPECT_EQ(layout.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(layout.pageSize().id(), QPageSize::A3);
    EXPECT_NEAR(layout.margins(QPageLayout::Millimeter).left(), 20.1, 0.1);

    QTemporaryDir dir;
    const QString path = dir.filePath("图.pdf");
    // Has to be armed before the command, because the dialog opens and is answered within
    // OnCmdMsg.
    PrintToFileWhenDialogOpens(path);
    canvas.view.OnCmdMsg(ID_FILE_PRINT, nullptr);
    const PrintedPdf pdf = ReadPrintedPdf(path);
    EXPECT_EQ(pdf.pages, 2);
    EXPECT_TRUE(pdf.pageSize.contains("(A3)")) << pdf.pageSize.toStdString();
    // The PDF gives its size in points, 72 to the inch: 420 mm is about 1191 and 297 mm about 842.
    // The wider side first confirms that the sheet is landscape.
    EXPECT_TRUE(pdf.pageSize.startsWith("1191 x 842")) << pdf.pageSize.toStdString();
    EXPECT_TRUE(pdf.text.contains("第一页"));

    int previewPages = 0;
    ReadPreviewWhenItOpens(previewPages);
    canvas.view.OnCmdMsg(ID_FILE_PRINT_PREVIEW, nullptr);
    EXPECT_EQ(previewPages, 2);

    // Print direct goes to the same file without a dialog.
    QFile::remove(path);
    // The earlier PDF was deleted just before, so the two pages read next can only come from this
    // print.
    canvas.view.OnCmdMsg(ID_FILE_PRINT_DIRECT, nullptr);
    EXPECT_EQ(ReadPrintedPdf(path).pages, 2);
    EXPECT_TRUE(prompts.Messages().empty());
}

// Whether something is drawn at the point of a white page.
bool IsInked(const QImage& image, const CPoint& point) { return image.pixelColor(point.x, point.y).lightness() < 200; }

TEST(DrawViewPrinting, APrintShowsTheShapesWithoutPortsHandlesOrSelection)
{
    Canvas canvas;
    CFODrawPortsShape* box = canvas.Box({100, 100, 180, 140});
    box->CreateDefaultPort(1.0, 0.5);
    canvas.Click({140, 120});
    // Makes sure there is a selection to leave out; without it the missing handles on paper would
    // prove nothing.
    ASSERT_EQ(canvas.view.GetSelectShapes().size(), 1u);
    // On screen the port's cross reaches right of the box, the handles
    // stand at its corners.
    const QImage screen = canvas.view.GetCanvasViewport()->grab().toImage();
    // The grab is in viewport pixels, so the logical point goes through At() first. The paper
    // image below is addressed with logical points directly. (183, 120) is 3 units right of the
    // box's edge at 180, where only the port can have drawn.
    EXPECT_TRUE(IsInked(screen, FromQPoint(canvas.At({183, 120}))));

    const QImage paper = PrintedFirstPage(canvas.view);
    EXPECT_TRUE(IsInked(paper, {100, 120})) << "the box's outline";
    EXPECT_TRUE(IsInked(paper, {180, 120})) << "the box's outline";
    // The first two points lie beside the port, the last two 3 units outside the top-left and
    // bottom-right corners, where the handles would stand.
    for (const CPoint& mark : {CPoint(183, 120), CPoint(184, 117), CPoint(97, 97), CPoint(183, 143)})
        EXPECT_FALSE(IsInked(paper, mark)) << mark.x << "," << mark.y;
}

TEST(DrawViewPrinting, PrintDirectToAFileThatCannotBeWrittenAnyMoreSaysSo)
{
    ScriptedPrompts prompts;
    CViewPrinter::ForgetLastPrinter();
    Canvas canvas;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("图纸"));
    PrintToFileWhenDialogOpens(dir.filePath("图纸/图.pdf"));
    // A print through the dialog comes first because PrintDirect takes its target from it.
    // Separate CViewPrinter objects are used, so the target must outlive the first one.
    EXPECT_TRUE(CViewPrinter(canvas.view).PrintWithDialog());
    // Removing the whole folder, not just the PDF, makes the remembered path impossible to write,
    // since a missing file alone would simply be created again.
    ASSERT_TRUE(QDir(dir.filePath("图纸")).removeRecursively());
    EXPECT_FALSE(CViewPrinter(canvas.view).PrintDirect());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    // Find returns the position of the text, or a negative number when it is absent.
    EXPECT_GE(prompts.Messages()[0].text.Find("无法打印到"), 0);
}

// A model that remembers the type of every link asked for.
struct LinkTypeModel : CFODataModel {
    std::vector<UINT> types;
    CFOLinkShape* AddLinkShape(UINT type, const std::vector<CPoint>& points, CFOPortShape* from, CFOPortShape* to,
                               int flag) override
    {
        // Notes the type and then lets the base class make the link as usual, so the view's
        // behaviour stays the same while it is being watched.
        types.push_back(type);
        return CFODataModel::AddLinkShape(type, points, from, to, flag);
    }
};

TEST(DrawView, TheLinkToolDrawsOneLinkOfItsTypeAndAPressBesideAPortEndsIt)
{
    Canvas canvas;
    // Replaces the canvas's own model, so boxes are added to this one directly and not with
    // canvas.Box. It is destroyed before the view, which relies on the view letting go of a model
    // that disappears.
    LinkTypeModel model;
    canvas.view.SetCurrentModel(&model);
    CRect leftBox(100, 100, 180, 140);
    CRect rightBox(300, 100, 380, 140);
    auto* left = static_cast<CFODrawPortsShape*>(model.AddShapeByType(FO_COMP_RECTANGLE, leftBox));
    auto* right = static_cast<CFODrawPortsShape*>(model.AddShapeByType(FO_COMP_RECTANGLE, rightBox));
    CFOPortShape* out = left->CreateDefaultPort(1.0, 0.5);
    CFOPortShape* in = right->CreateDefaultPort(0.0, 0.5);

    // The number only has to reach AddLinkShape unchanged; it differs from FO_COMP_LINK, so the
    // two kinds of drag can be told apart.
    canvas.view.BeginCreateLink(614);
    EXPECT_TRUE(canvas.view.IsCreatingLink());
    EXPECT_EQ(canvas.Surface()->cursor().shape(), Qt::CrossCursor);
    canvas.Drag(out->GetSpotPoint(), in->GetSpotPoint());
    EXPECT_EQ(model.types, std::vector<UINT>{614});
    EXPECT_FALSE(canvas.view.IsCreatingLink());
    EXPECT_EQ(canvas.Surface()->cursor().shape(), Qt::ArrowCursor);
    // Without the tool a drag from a port asks for the kit's plain link.
    canvas.Drag(out->GetSpotPoint(), in->GetSpotPoint());
    EXPECT_EQ(model.types, (std::vector<UINT>{614, FO_COMP_LINK}));

    canvas.view.BeginCreateLink(614);
    // The press is on empty canvas and only the release is on a port. That makes no link but still
    // uses up the tool, and Escape ends it the same way, so the recorded types stay at two.
    canvas.Drag({240, 300}, in->GetSpotPoint());
    EXPECT_FALSE(canvas.view.IsCreatingLink());
    canvas.view.BeginCreateLink(614);
    canvas.Key(Qt::Key_Escape);
    EXPECT_FALSE(canvas.view.IsCreatingLink());
    EXPECT_EQ(model.types.size(), 2u);
}

// A view that gives every box one handle of its own at the top-right corner.
struct OwnHandleView : CFODrawView {
    std::vector<int> clicked;
    // The corner also holds one of the ordinary resize handles, so a press there has two
    // candidates and the test shows which wins.
    std::vector<CFOHandle> DoGenInitItems(const CFODrawShape* shape) const override
    {
        return {{FO_FIRST_EXTRA_HANDLE + 7, CPoint(shape->GetSnapRect().right, shape->GetSnapRect().top)}};
    }
    void DoWhenClickAddi(int id, CFODrawShape* /*shape*/) override { clicked.push_back(id); }
};

TEST(DrawView, AnEditorsOwnHandleTakesTheClickInsteadOfResizing)
{
    // Canvas is not used because it holds a plain CFODrawView. The order, model before view, is
    // the same as there.
    CFODataModel model;
    OwnHandleView view;
    view.resize(600, 400);
    view.SetCurrentModel(&model);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    CRect box(100, 100, 180, 140);
    CFODrawShape* shape = model.AddShapeByType(FO_COMP_RECTANGLE, box);
    view.SelectShape(shape);
    const QPoint corner = ToQPoint(view.FOLPtoDP(CPoint(180, 100)));
    QTest::mousePress(view.GetCanvasViewport(), Qt::LeftButton, {}, corner);
    // The offset is in viewport pixels. Had the resize handle taken the press, this travel would
    // have stretched the box up and to the right; instead one call with the handle's id is
    // expected and the rectangle stays.
    QTest::mouseMove(view.GetCanvasViewport(), corner + QPoint(40, -30));
    QTest::mouseRelease(view.GetCanvasViewport(), Qt::LeftButton, {}, corner + QPoint(40, -30));
    EXPECT_EQ(view.clicked, std::vector<int>{FO_FIRST_EXTRA_HANDLE + 7});
    EXPECT_EQ(shape->GetSnapRect(), CRect(100, 100, 180, 140));
}

TEST(DrawView, CanvasForgetsAModelThatGoesAway)
{
    CFODrawView view;
    {
        // The inner block ends the model's life while the view is still there. Afterwards the view
        // must report no model, and SelectAll must cope with having none.
        CFODataModel model;
        view.SetCurrentModel(&model);
    }
    EXPECT_EQ(view.GetCurrentModel(), nullptr);
    view.SelectAll();
    EXPECT_TRUE(view.GetSelectShapes().empty());
}

} // namespace

namespace {

// A text box whose upper half is its caption box, recording the
// double-clicks that reach it.
struct CaptionedRecorder : CFOStaticShape {
    std::vector<CPoint> clicks;
    void OnLButtonDblClk(UINT, const CPoint& point) override { clicks.push_back(point); }
    // For the 100..220 box used by most caption tests this gives 100..160, so a double-click at
    // (150, 120) is on the caption.
    CRect GetCaptionBox(CDC*) override
    {
        const CRect box = GetSnapRect();
        return {box.left, box.top, box.right, box.top + box.Height() / 2};
    }
};

// Sets the shape up before InsertShape takes it over. The size of 20 and the right alignment are
// there for the editor to mirror.
CaptionedRecorder* AddCaptioned(Canvas& canvas, const char* caption)
{
    auto shape = std::make_unique<CaptionedRecorder>();
    CRect box(100, 100, 300, 220);
    shape->Create(box, caption);
    shape->SetPointSize(20);
    shape->SetTextHorzAlignment(FO_TEXT_RIGHT);
    return static_cast<CaptionedRecorder*>(canvas.model.InsertShape(std::move(shape)));
}

// Return keeps the typed text and Escape drops it. If no editor is open, the fatal check leaves
// only this helper and the calling test carries on with its own checks.
void TypeIntoEditor(Canvas& canvas, const QString& text, int finalKey = Qt::Key_Return)
{
    CFOCaptionEditor* editor = canvas.view.GetCaptionEditor();
    ASSERT_NE(editor, nullptr);
    TypeText(*editor, text);
    QTest::keyClick(editor, Qt::Key(finalKey));
}

} // namespace

namespace {

// A small shape whose caption strip covers most of it, as a hand valve's.
struct SmallCaptionedRecorder : CaptionedRecorder {
    // In a box 20 high the strip takes 17, leaving 3 at the top for the shape itself.
    CRect GetCaptionBox(CDC*) override
    {
        const CRect box = GetSnapRect();
        return {box.left, box.top + 3, box.right, box.bottom};
    }
};

} // namespace

TEST(DrawViewCaption, WhereTheCaptionCoversMostOfAShapeADoubleClickStaysTheShapes)
{
    Canvas canvas;
    auto made = std::make_unique<SmallCaptionedRecorder>();
    CRect box(100, 100, 120, 120);
    made->Create(box, "");
    auto* shape = static_cast<SmallCaptionedRecorder*>(canvas.model.InsertShape(std::move(made)));
    // (110, 110) is inside the caption strip, 103..120, yet the click goes to the shape: otherwise
    // it would be nearly impossible to double-click the shape at all. A caption taking exactly
    // half, as in CaptionedRecorder, still opens the editor.
    QTest::mouseDClick(canvas.Surface(), Qt::LeftButton, {}, canvas.At({110, 110}));
    EXPECT_EQ(canvas.view.GetCaptionEditor(), nullptr);
    EXPECT_EQ(shape->clicks.size(), 1U);
    canvas.view.SelectShape(shape);
    // The keyboard names the selected shape without ambiguity, so F2 opens the editor however much
    // the caption covers.
    canvas.Key(Qt::Key_F2);
    EXPECT_NE(canvas.view.GetCaptionEditor(), nullptr);
}

TEST(DrawViewCaption, ADoubleClickOnTheCaptionOpensAnEditorWhoseTextIsOneUndoStep)
{
    Canvas canvas;
    CaptionedRecorder* shape = AddCaptioned(canvas, "旧名");
    canvas.view.SetZoomScale(200);
    QTest::mouseDClick(canvas.Surface(), Qt::LeftButton, {}, canvas.At({150, 120}));
    CFOCaptionEditor* editor = canvas.view.GetCaptionEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(shape->clicks.empty());
    EXPECT_TRUE(shape->IsCaptionEditing());
    // The font follows the zoom: size 20 at 200 percent is 40 pixels.
    EXPECT_EQ(editor->font().pixelSize(), 40);
    EXPECT_EQ(editor->document()->defaultTextOption().alignment(), Qt::AlignRight);
    EXPECT_EQ(editor->geometry().topLeft(), canvas.At({100, 100}));
    EXPECT_EQ(editor->toPlainText(), "旧名");

    // Counted with the editor already open, so only finishing the edit may add a step.
    const int steps = canvas.model.GetUndoStack()->count();
    // Typing replaces the old name without deleting it first, because the editor opens with its
    // text selected.
    TypeIntoEditor(canvas, "进料泵");
    EXPECT_EQ(canvas.view.GetCaptionEditor(), nullptr);
    EXPECT_FALSE(shape->IsCaptionEditing());
    EXPECT_EQ(shape->GetObjectCaption(), "进料泵");
    EXPECT_EQ(canvas.model.GetUndoStack()->count(), steps + 1);
    canvas.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shape->GetObjectCaption(), "旧名");
    // Ctrl+Shift+Z redoes, just as Ctrl+Y does in the link test.
    canvas.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shape->GetObjectCaption(), "进料泵");
}

TEST(DrawViewCaption, F2EditsTheSelectedCaptionShiftEnterBreaksTheLineAndEscapeDropsTheText)
{
    Canvas canvas;
    CaptionedRecorder* shape = AddCaptioned(canvas, "P101");
    canvas.view.SelectShape(shape);
    canvas.Key(Qt::Key_F2);
    ASSERT_NE(canvas.view.GetCaptionEditor(), nullptr);
    // Drops the initial selection and goes to the end of the text, so the line break and the new
    // words are added after P101 instead of replacing it.
    QTest::keyClick(canvas.view.GetCaptionEditor(), Qt::Key_End);
    QTest::keyClick(canvas.view.GetCaptionEditor(), Qt::Key_Return, Qt::ShiftModifier);
    TypeIntoEditor(canvas, "进料泵");
    EXPECT_EQ(shape->GetObjectCaption(), "P101\n进料泵");

    // Neither of the two edits that follow, one abandoned and one left unchanged, may raise this
    // count.
    const int steps = canvas.model.GetUndoStack()->count();
    canvas.Key(Qt::Key_F2);
    TypeIntoEditor(canvas, "作废", Qt::Key_Escape);
    EXPECT_EQ(canvas.view.GetCaptionEditor(), nullptr);
    EXPECT_EQ(shape->GetObjectCaption(), "P101\n进料泵");
    // Enter on an unchanged text adds no step either.
    canvas.Key(Qt::Key_F2);
    QTest::keyClick(canvas.view.GetCaptionEditor(), Qt::Key_Return);
    EXPECT_EQ(canvas.model.GetUndoStack()->count(), steps);
}

TEST(DrawViewCaption, OtherDoubleClicksStillReachTheShape)
{
    struct Case {
        const char* what;
        Qt::KeyboardModifiers keys;
        bool design;
        CPoint at;
    };
    // Every case clicks the same spot on the caption, one that opens the editor in a plain
    // design-mode double-click, so only the key held or the mode makes the difference.
    const Case cases[] = {
        {"Ctrl held", Qt::ControlModifier, true, {150, 120}},
        {"Shift held", Qt::ShiftModifier, true, {150, 120}},
        {"outside design mode", {}, false, {150, 120}},
    };
    for (const Case& c : cases) {
        // A new canvas for each case keeps recorded clicks and the design mode from leaking into
        // the next.
        Canvas canvas;
        CaptionedRecorder* shape = AddCaptioned(canvas, "阀");
        canvas.model.SetDesignMode(c.design ? TRUE : FALSE);
        QTest::mouseDClick(canvas.Surface(), Qt::LeftButton, c.keys, canvas.At(c.at));
        EXPECT_EQ(canvas.view.GetCaptionEditor(), nullptr) << c.what;
        EXPECT_EQ(shape->clicks.size(), 1u) << c.what;
    }
    // A shape that says of no caption box opens no editor.
    Canvas canvas;
    CFODrawShape* box = canvas.Box({400, 100, 480, 140});
    canvas.view.SelectShape(box);
    canvas.Key(Qt::Key_F2);
    EXPECT_EQ(canvas.view.GetCaptionEditor(), nullptr);
}

TEST(DrawViewCaption, AViewClosedWhileItsCaptionIsEditedKeepsTheTextAsLeavingTheBoxDoes)
{
    CFODataModel model;
    // Held by pointer so the test can destroy the view in the middle of an edit while the model
    // and its shape live on for the checks.
    auto view = std::make_unique<CFODrawView>();
    view->resize(900, 700);
    view->SetCurrentModel(&model);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    auto made = std::make_unique<CaptionedRecorder>();
    CRect box(100, 100, 300, 220);
    made->Create(box, "旧名");
    auto* shape = static_cast<CaptionedRecorder*>(model.InsertShape(std::move(made)));
    view->SelectShape(shape);
    QTest::keyClick(view->GetCanvasViewport(), Qt::Key_F2);
    ASSERT_NE(view->GetCaptionEditor(), nullptr);
    TypeText(*view->GetCaptionEditor(), "进料泵");

    // Closing the view must store the typed text and also clear the shape's editing flag, since no
    // editor remains to do it later.
    view.reset();
    EXPECT_FALSE(shape->IsCaptionEditing());
    EXPECT_EQ(shape->GetObjectCaption(), "进料泵");
}

TEST(DrawViewCaption, TheContextMenuOffersToEditTheSelectedCaption)
{
    Canvas canvas;
    CaptionedRecorder* shape = AddCaptioned(canvas, "罐");
    canvas.view.SelectShape(shape);
    bool offered = false;
    // Queued before the menu is opened, because OnCanvasContextMenu does not return while the menu
    // is up; the timer fires inside the menu's own event loop.
    QTimer::singleShot(0, [&offered] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            if (action->text() == "编辑文字" && action->isEnabled()) {
                offered = true;
                menu->close();
                action->trigger();
                return;
            }
        }
        // Reached when the entry is missing or disabled. Without it the menu would stay open and
        // the test would hang instead of failing.
        menu->close();
    });
    // The handler expects a screen position, unlike the mouse helpers, which take viewport points.
    canvas.view.OnCanvasContextMenu(canvas.Surface()->mapToGlobal(canvas.At({150, 120})));
    EXPECT_TRUE(offered);
    QCoreApplication::processEvents();
    TypeIntoEditor(canvas, "储罐");
    EXPECT_EQ(shape->GetObjectCaption(), "储罐");
}
