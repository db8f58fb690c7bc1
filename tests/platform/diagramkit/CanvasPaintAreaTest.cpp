// What one paint of the canvas covers: the shapes that reach into the area
// it was asked for and no others, and every pixel of that area once, the
// canvas colour only beside the page.

#include "platform/diagramkit/FODrawPortsShape.h"
#include "platform/diagramkit/FODrawView.h"
#include "platform/diagramkit/QtBridge.h"
#include "tests/support/qt/ImageDifference.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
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

struct PaintedCanvas {
    CFODataModel model;
    CFODrawView view;

    PaintedCanvas()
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
