// What one paint of the canvas covers: the shapes that reach into the area
// it was asked for and no others, every pixel of that area once, the
// canvas colour only beside the page, and the pixels a paint of the whole
// canvas gives.

#include "platform/diagramkit/FODrawPortsShape.h"
#include "platform/diagramkit/FODrawView.h"
#include "platform/diagramkit/FOImageShape.h"
#include "platform/diagramkit/QtBridge.h"
#include "tests/support/qt/ImageDifference.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

constexpr COLORREF kCanvasColour = RGB(10, 20, 30);
constexpr COLORREF kPageColour = RGB(250, 240, 230);

// A box that counts how often it is drawn.
struct CountedBox : CFODrawPortsShape {
    int drawn = 0;
    void OnDraw(CDC* dc) override
    {
        ++drawn;
        CFODrawPortsShape::OnDraw(dc);
    }
};

// A view painting a many-rectangle area at once, or box by box.
class CanvasView : public CFODrawView {
public:
    explicit CanvasView(bool boxByBox)
    {
        if (boxByBox) PaintBoxByBox();
    }
};

struct PaintedCanvas {
    CFODataModel model;
    CanvasView view;

    explicit PaintedCanvas(bool boxByBox = false) : view(boxByBox)
    {
        model.SetBkColor(kCanvasColour);
        model.SetPageBkColor(kPageColour);
        view.resize(900, 700);
        view.SetCurrentModel(&model);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    CountedBox* Box(const CRect& rect)
    {
        auto shape = std::make_unique<CountedBox>();
        CRect box = rect;
        shape->Create(box, "");
        return static_cast<CountedBox*>(model.InsertShape(std::move(shape)));
    }
};

// The rectangles painted in one colour, in device units, as a paint engine
// is handed them.
class FillRecorder : public QPaintEngine {
public:
    FillRecorder() : QPaintEngine(AllFeatures) {}
    std::map<QRgb, std::vector<QRectF>> filled;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyBrush) m_brush = state.brush();
        if (state.state() & DirtyTransform) m_transform = state.transform();
    }
    void drawRects(const QRectF* rects, int count) override
    {
        if (m_brush.style() != Qt::SolidPattern) return;
        for (int i = 0; i < count; ++i) filled[m_brush.color().rgb()].push_back(m_transform.mapRect(rects[i]));
    }
    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF rect(rects[i]);
            drawRects(&rect, 1);
        }
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}

private:
    QBrush m_brush;
    QTransform m_transform;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : m_size(size) {}
    FillRecorder engine;
    QPaintEngine* paintEngine() const override { return const_cast<FillRecorder*>(&engine); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 1;
        }
    }

private:
    QSize m_size;
};

} // namespace

// Shapes refreshed together are repainted each in its own rectangle; the
// shapes between them are not drawn, at any zoom.
TEST(CanvasPaintArea, APaintDrawsOnlyTheShapesInItsRegion)
{
    for (const int zoom : {50, 100, 150}) {
        SCOPED_TRACE(zoom);
        PaintedCanvas canvas;
        canvas.view.SetZoomScale(zoom);
        CountedBox* left = canvas.Box({60, 60, 100, 90});
        CountedBox* middle = canvas.Box({250, 180, 290, 210});
        CountedBox* right = canvas.Box({440, 300, 480, 330});
        QCoreApplication::processEvents();
        for (CountedBox* box : {left, middle, right}) box->drawn = 0;

        canvas.view.UpdateShapes({left, right}, CPoint(0, 0));
        QCoreApplication::processEvents();
        EXPECT_EQ(left->drawn, 1);
        EXPECT_EQ(right->drawn, 1);
        EXPECT_EQ(middle->drawn, 0);
    }
}

// The page fills its own pixels; the canvas colour goes only where the
// page does not reach, and the pixels are those of the canvas filled whole
// before the page.
TEST(CanvasPaintArea, TheCanvasColourIsPaintedOnlyBesideThePage)
{
    for (const int zoom : {33, 75, 100}) {
        SCOPED_TRACE(zoom);
        PaintedCanvas canvas;
        canvas.model.SetPageSize(CSize(500, 400));
        canvas.view.SetZoomScale(zoom);
        const QRect area(0, 0, 700, 600);

        RecordingDevice device(area.size());
        {
            QPainter painter(&device);
            canvas.view.PaintCanvas(painter, area);
        }
        // The page on the device, less the pixels it covers only in part.
        const QRectF page = QRectF(ToQRect(canvas.view.FOLPtoDP(CRect(0, 0, 500, 400)))).adjusted(1, 1, -1, -1);
        const std::vector<QRectF>& canvasFills = device.engine.filled[ToQColor(kCanvasColour).rgb()];
        ASSERT_FALSE(canvasFills.empty());
        for (const QRectF& fill : canvasFills)
            EXPECT_FALSE(fill.intersects(page)) << fill.x() << "," << fill.y() << " " << fill.width() << "x"
                                                << fill.height();

        QImage painted(area.size(), QImage::Format_RGB32);
        {
            QPainter painter(&painted);
            canvas.view.PaintCanvas(painter, area);
        }
        QImage filledTwice(area.size(), QImage::Format_RGB32);
        {
            QPainter painter(&filledTwice);
            painter.fillRect(area, ToQColor(kCanvasColour));
            canvas.view.PaintCanvas(painter, area);
        }
        EXPECT_EQ(ImageDifference(painted, filledTwice), "");
    }
}

namespace {

// A picture of the given size whose every pixel differs from its
// neighbours, so any change in how it is sampled shows.
QString SaveBusyPicture(const QTemporaryDir& dir, const QSize& size)
{
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgba((x * 37 + y * 11) % 256, (x * x + 3 * y) % 256, (x * y) % 256, 128 + (x + y) % 128));
    const QString path = dir.filePath(QString("busy-%1x%2.png").arg(size.width()).arg(size.height()));
    picture.save(path, "PNG");
    return path;
}

} // namespace

// A picture repainted in part, through an area of several rectangles cut
// across it (a tick's many small boxes), gets the same pixels box by box as
// through the whole area at once: shrunk or enlarged, turned or not, at any
// zoom. (Against a paint of the whole canvas a scaled picture may differ by
// a level where a clip starts a row: the painter steps its sampling from
// there.)
TEST(CanvasPaintArea, APictureRepaintedInPartGetsTheSamePixelsBoxByBox)
{
    QTemporaryDir dir;
    const QString large = SaveBusyPicture(dir, QSize(613, 871));
    const QString small = SaveBusyPicture(dir, QSize(29, 41));
    for (const int zoom : {60, 100, 175}) {
        SCOPED_TRACE(zoom);
        PaintedCanvas atOnce(false);
        PaintedCanvas boxByBox(true);
        std::vector<CFODrawShape*> pictures;
        for (PaintedCanvas* canvas : {&atOnce, &boxByBox}) {
            canvas->view.SetZoomScale(zoom);
            const auto picture = [&](const QString& path, const CRect& rect, int turn) {
                auto shape = std::make_unique<CFOImageShape>();
                CRect box = rect;
                shape->Create(box);
                EXPECT_TRUE(shape->LoadImage(path.toStdString(), FO_IMAGE_PNG, 0));
                if (turn != 0) shape->RotateShape(turn, box.CenterPoint().x, box.CenterPoint().y);
                return canvas->model.InsertShape(std::move(shape));
            };
            pictures = {picture(large, {40, 30, 163, 271}, 0), picture(small, {200, 40, 297, 153}, 0),
                        picture(large, {60, 300, 181, 397}, 90)};
        }
        const QRect area(0, 0, 700, 600);
        QImage whole(area.size(), QImage::Format_RGB32);
        {
            QPainter painter(&whole);
            atOnce.view.PaintCanvas(painter, area);
        }
        for (CFODrawShape* shape : pictures) {
            // Three rectangles across the picture's box on the device, at
            // uneven places, and one beside it.
            const QRect box = ToQRect(boxByBox.view.FOLPtoDP(shape->GetSnapRect()));
            QRegion cut(box.left() - 2, box.top() + 5, box.width() / 3, box.height() / 2);
            cut += QRect(box.left() + box.width() / 3 + 1, box.top() - 3, box.width() / 4, box.height());
            cut += QRect(box.right() - box.width() / 5, box.center().y(), box.width(), 7);
            cut += QRect(box.right() + 40, box.top(), 10, 10);
            const auto repainted = [&](CFODrawView& view) {
                QImage image = whole.copy();
                // Clipped to its area, as a paint event is.
                QPainter painter(&image);
                painter.setClipRegion(cut);
                view.PaintCanvas(painter, cut);
                return image;
            };
            EXPECT_EQ(ImageDifference(repainted(boxByBox.view), repainted(atOnce.view)), "");
        }
    }
}
