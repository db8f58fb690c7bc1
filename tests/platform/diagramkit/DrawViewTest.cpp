#include "platform/diagramkit/FODrawView.h"

#include "platform/diagramkit/FODrawPortsShape.h"
#include "platform/diagramkit/FOLinkShape.h"
#include "platform/diagramkit/FOPortShape.h"
#include "platform/diagramkit/FORoundButtonShape.h"
#include "platform/diagramkit/QtBridge.h"

#include <QFile>
#include <QPaintEvent>
#include <QRegion>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// A canvas on screen (offscreen) over its own model.
struct Canvas {
    CFODataModel model;
    CFODrawView view;

    Canvas()
    {
        view.resize(900, 700);
        view.SetCurrentModel(&model);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QWidget* Surface() const { return view.GetCanvasViewport(); }
    QPoint At(const CPoint& logical) const { return ToQPoint(view.FOLPtoDP(logical)); }

    void Click(const CPoint& logical, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(Surface(), Qt::LeftButton, keys, At(logical));
    }
    void Drag(const CPoint& from, const CPoint& to)
    {
        QTest::mousePress(Surface(), Qt::LeftButton, {}, At(from));
        const CPoint middle((from.x + to.x) / 2, (from.y + to.y) / 2);
        QTest::mouseMove(Surface(), At(middle));
        QTest::mouseMove(Surface(), At(to));
        QTest::mouseRelease(Surface(), Qt::LeftButton, {}, At(to));
    }
    void Key(int key, Qt::KeyboardModifiers keys = {}) { QTest::keyClick(Surface(), Qt::Key(key), keys); }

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
        return false;
    }
};

TEST(DrawView, ShapesUpdatedAsOneAreaRepaintOneRectangleThatHoldsThem)
{
    Canvas canvas;
    CFODrawShape* left = canvas.Box({100, 100, 140, 130});
    CFODrawShape* right = canvas.Box({500, 400, 540, 430});
    QCoreApplication::processEvents();
    PaintedRegions painted;
    canvas.Surface()->installEventFilter(&painted);

    canvas.view.UpdateShapes({left, right}, CPoint(0, 0));
    QCoreApplication::processEvents();
    ASSERT_EQ(painted.regions.size(), 1u);
    EXPECT_FALSE(painted.regions[0].contains(canvas.At({300, 250}))) << "each shape on its own";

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
    EXPECT_EQ(canvas.model.GetShapeAt(0)->GetSnapRect(), CRect(160, 180, 240, 220));
    EXPECT_EQ(canvas.model.GetShapeAt(0)->GetObjectCaption(), "框");
    EXPECT_FALSE(canvas.view.IsCreatingShape());

    canvas.view.BeginCreateShape({FO_COMP_ELLIPSE, "圆", "", 100});
    canvas.Drag({300, 300}, {380, 360});
    ASSERT_EQ(canvas.model.GetShapeCount(), 2);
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
    const int steps = canvas.model.GetUndoStack()->count();

    canvas.Drag({120, 120}, {160, 140});
    EXPECT_EQ(a->GetSnapRect(), CRect(140, 120, 220, 160));
    EXPECT_EQ(b->GetSnapRect(), CRect(340, 120, 420, 160));
    EXPECT_EQ(canvas.model.GetUndoStack()->count(), steps + 1);

    canvas.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(a->GetSnapRect(), CRect(100, 100, 180, 140));
    EXPECT_EQ(b->GetSnapRect(), CRect(300, 100, 380, 140));

    // A click that does not travel moves nothing.
    canvas.Click({120, 120});
    EXPECT_EQ(a->GetSnapRect(), CRect(100, 100, 180, 140));
    EXPECT_EQ(canvas.view.GetSelectShapes(), CFODrawShapeList{a});
}

TEST(DrawView, RubberBandSelectsWhatItEnclosesAndEmptyClickClears)
{
    Canvas canvas;
    CFODrawShape* inside = canvas.Box({100, 100, 150, 130});
    canvas.Box({300, 100, 350, 130});
    canvas.Drag({80, 80}, {200, 200});
    EXPECT_EQ(canvas.view.GetSelectShapes(), CFODrawShapeList{inside});
    canvas.Click({600, 600});
    EXPECT_TRUE(canvas.view.GetSelectShapes().empty());
}

TEST(DrawView, HandleDragResizesTheShape)
{
    Canvas canvas;
    CFODrawShape* shape = canvas.Box({100, 100, 180, 140});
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
    CFOPortShape* out = left->CreateDefaultPort(1.0, 0.5);
    CFOPortShape* in = right->CreateDefaultPort(0.0, 0.5);

    canvas.Drag(out->GetSpotPoint(), in->GetSpotPoint());
    ASSERT_EQ(canvas.model.GetShapeCount(), 3);
    CFOLinkShape* link = canvas.model.GetShapeAt(2)->AsLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetFromPort(), out);
    EXPECT_EQ(link->GetToPort(), in);

    canvas.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(canvas.model.GetShapeCount(), 2);
    EXPECT_EQ(out->GetLinkCount(), 0);
    canvas.Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(canvas.model.GetShapeCount(), 3);
    EXPECT_EQ(link->GetFromPort(), out);
    EXPECT_TRUE(in->HasLink(link));

    // Released on empty canvas or on the port it started from: no link.
    canvas.Drag(out->GetSpotPoint(), {600, 500});
    canvas.Drag(in->GetSpotPoint(), in->GetSpotPoint());
    EXPECT_EQ(canvas.model.GetShapeCount(), 3);
}

TEST(DrawView, DeleteRemovesTheSelectionWithItsLinksAndUndoRestoresThem)
{
    Canvas canvas;
    CFODrawPortsShape* left = canvas.Box({100, 100, 180, 140});
    CFODrawPortsShape* right = canvas.Box({300, 200, 380, 240});
    CFOPortShape* out = left->CreateDefaultPort(1.0, 0.5);
    CFOPortShape* in = right->CreateDefaultPort(0.0, 0.5);
    CFOLinkShape* link = canvas.model.AddLinkShape(0, {}, out, in, 0);

    canvas.Click({320, 220});
    canvas.Key(Qt::Key_Delete);
    EXPECT_EQ(canvas.model.GetFormObjects(), CFODrawShapeList{left});
    EXPECT_EQ(out->GetLinkCount(), 0);
    EXPECT_TRUE(canvas.view.GetSelectShapes().empty());

    canvas.Key(Qt::Key_Z, Qt::ControlModifier);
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
    CFODrawShapeSet copied;
    canvas.view.GetCopyingShapes(copied);
    EXPECT_EQ(copied, CFODrawShapeSet{original});

    canvas.Key(Qt::Key_V, Qt::ControlModifier);
    canvas.Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(canvas.model.GetShapeCount(), 3);
    EXPECT_EQ(canvas.model.GetShapeAt(1)->GetSnapRect(), CRect(110, 110, 190, 150));
    EXPECT_EQ(canvas.model.GetShapeAt(2)->GetSnapRect(), CRect(120, 120, 200, 160));
    EXPECT_EQ(canvas.model.GetShapeAt(2)->GetObjectCaption(), "原件");
    EXPECT_NE(canvas.model.GetShapeAt(1)->GetObjectName(), original->GetObjectName());
    canvas.model.Undo();
    EXPECT_EQ(canvas.model.GetShapeCount(), 2);
}

struct DoubleClickRecorder : CFODrawPortsShape {
    std::vector<CPoint> clicks;
    void OnLButtonDblClk(UINT /*flags*/, const CPoint& point) override { clicks.push_back(point); }
};

TEST(DrawView, DoubleClickGoesToTheShapeUnderTheMouseAtAnyZoom)
{
    Canvas canvas;
    auto recorder = std::make_unique<DoubleClickRecorder>();
    CRect box(100, 100, 180, 140);
    recorder->Create(box);
    auto* shape = static_cast<DoubleClickRecorder*>(canvas.model.InsertShape(std::move(recorder)));
    canvas.view.SetZoomScale(200);
    QTest::mouseDClick(canvas.Surface(), Qt::LeftButton, {}, canvas.At({150, 120}));
    ASSERT_EQ(shape->clicks.size(), 1u);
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
    EXPECT_TRUE(shape->IsPressed());
    canvas.Drag({120, 115}, {300, 300});
    EXPECT_EQ(shape->GetSnapRect(), box);
    EXPECT_TRUE(canvas.view.GetSelectShapes().empty());
    canvas.Key(Qt::Key_Delete);
    EXPECT_EQ(canvas.model.GetShapeCount(), 1);
}

TEST(DrawView, PrintsThePageToPdfAndRendersShapes)
{
    Canvas canvas;
    CFODrawShape* shape = canvas.Box({100, 100, 180, 140});
    shape->SetBkColor(RGB(255, 0, 0));
    const QImage page = canvas.view.RenderPage(100);
    EXPECT_EQ(page.size(), QSize(794, 1123));
    EXPECT_EQ(page.pixel(140, 120), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(300, 300), qRgb(255, 255, 255));

    QTemporaryDir dir;
    const QString path = dir.filePath("page.pdf");
    ASSERT_TRUE(canvas.view.PrintToPdf(ToCString(path)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(4) == "%PDF");
    EXPECT_FALSE(canvas.view.PrintToPdf(ToCString(dir.filePath("no/such/page.pdf"))));
}

// A model that remembers the type of every link asked for.
struct LinkTypeModel : CFODataModel {
    std::vector<UINT> types;
    CFOLinkShape* AddLinkShape(UINT type, const std::vector<CPoint>& points, CFOPortShape* from, CFOPortShape* to,
                               int flag) override
    {
        types.push_back(type);
        return CFODataModel::AddLinkShape(type, points, from, to, flag);
    }
};

TEST(DrawView, TheLinkToolDrawsOneLinkOfItsTypeAndAPressBesideAPortEndsIt)
{
    Canvas canvas;
    LinkTypeModel model;
    canvas.view.SetCurrentModel(&model);
    CRect leftBox(100, 100, 180, 140);
    CRect rightBox(300, 100, 380, 140);
    auto* left = static_cast<CFODrawPortsShape*>(model.AddShapeByType(FO_COMP_RECTANGLE, leftBox));
    auto* right = static_cast<CFODrawPortsShape*>(model.AddShapeByType(FO_COMP_RECTANGLE, rightBox));
    CFOPortShape* out = left->CreateDefaultPort(1.0, 0.5);
    CFOPortShape* in = right->CreateDefaultPort(0.0, 0.5);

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
    std::vector<CFOHandle> DoGenInitItems(const CFODrawShape* shape) const override
    {
        return {{FO_FIRST_EXTRA_HANDLE + 7, CPoint(shape->GetSnapRect().right, shape->GetSnapRect().top)}};
    }
    void DoWhenClickAddi(int id, CFODrawShape* /*shape*/) override { clicked.push_back(id); }
};

TEST(DrawView, AnEditorsOwnHandleTakesTheClickInsteadOfResizing)
{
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
    QTest::mouseMove(view.GetCanvasViewport(), corner + QPoint(40, -30));
    QTest::mouseRelease(view.GetCanvasViewport(), Qt::LeftButton, {}, corner + QPoint(40, -30));
    EXPECT_EQ(view.clicked, std::vector<int>{FO_FIRST_EXTRA_HANDLE + 7});
    EXPECT_EQ(shape->GetSnapRect(), CRect(100, 100, 180, 140));
}

TEST(DrawView, CanvasForgetsAModelThatGoesAway)
{
    CFODrawView view;
    {
        CFODataModel model;
        view.SetCurrentModel(&model);
    }
    EXPECT_EQ(view.GetCurrentModel(), nullptr);
    view.SelectAll();
    EXPECT_TRUE(view.GetSelectShapes().empty());
}

} // namespace
