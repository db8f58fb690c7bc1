#pragma once

// A diagram's printed page as a picture: drawn by the view straight into a
// picture, or printed as a user prints it into a PDF file and rendered by
// poppler; and how the ports' own marks look on paper against the screen.

#include "platform/diagramkit/FODrawView.h"
#include "platform/diagramkit/FOPortShape.h"
#include "platform/ui/PrintCommandIds.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/ViewPrinter.h"
#include "tests/support/qt/PrintedPdf.h"
#include "tests/support/qt/Screenshot.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <vector>

// The view prints its first page into a white picture of the diagram's
// page size times the scale, so one logical unit is scale pixels.
inline QImage PrintedFirstPage(CFODrawView& view, int scale = 1)
{
    const CSize page = view.GetCurrentModel()->GetPageSize();
    QImage image(page.cx * scale, page.cy * scale, QImage::Format_ARGB32);
    image.fill(Qt::white);
    CPrintInfo info;
    info.m_rectDraw = image.rect();
    EXPECT_TRUE(view.OnPreparePrinting(info));
    QPainter painter(&image);
    view.OnPrint(painter, info);
    return image;
}

// "打印..." into the PDF file at path, the diagram's page without margins,
// so that one logical unit (1/96 inch) is scale pixels from the paper's
// top-left corner of the first page rendered at 96 x scale dots per inch.
inline QImage PrintedPdfPage(CFODrawView& view, const QString& path, int scale)
{
    view.GetCurrentModel()->SetMargin(0);
    CViewPrinter::ForgetLastPrinter();
    PrintToFileWhenDialogOpens(path);
    view.OnCmdMsg(ID_FILE_PRINT, nullptr);
    const QImage page = RenderPrintedPage(path, 96 * scale);
    EXPECT_FALSE(page.isNull()) << "pdftoppm gave no page";
    return page;
}

// The darkness (255 - grey) summed over the pixels of the rectangle, in
// units of one black pixel.
inline double InkIn(const QImage& image, const QRect& rect)
{
    double ink = 0.0;
    for (int y = std::max(0, rect.top()); y <= std::min(image.height() - 1, rect.bottom()); ++y) {
        for (int x = std::max(0, rect.left()); x <= std::min(image.width() - 1, rect.right()); ++x)
            ink += (255 - qGray(image.pixel(x, y))) / 255.0;
    }
    return ink;
}

// The diagram printed as a user prints it into a PDF file, rendered at
// four pixels a unit: the mark of each port of the shapes, in the box of
// the port's size around its spot, leaves about the ink on paper that it
// leaves on the screen's drawing of the page at that scale. The part of the
// page the shapes cover is saved as the screenshot of that name when asked.
inline void ExpectPortMarksPrintAsOnScreen(CFODrawView& view, const std::vector<CFODrawShape*>& shapes,
                                           const char* screenshot)
{
    constexpr int scale = 4;
    QTemporaryDir dir;
    const QImage paper = PrintedPdfPage(view, dir.filePath("ports.pdf"), scale);
    ASSERT_FALSE(paper.isNull());
    const QImage screen = view.RenderPage(100 * scale);
    CRect covered;
    for (const CFODrawShape* shape : shapes) {
        ASSERT_NE(shape, nullptr);
        covered = covered.IsRectNull() ? shape->GetMaxRect() : covered.United(shape->GetMaxRect());
        EXPECT_GT(shape->GetPortsCount(), 0) << shape->GetType();
        for (int n = 0; n < shape->GetPortsCount(); ++n) {
            const CFOPortShape* port = shape->GetPortAt(n);
            const CPoint spot = port->GetSpotPoint();
            const QRect box((spot.x - port->GetPortWidth() / 2) * scale, (spot.y - port->GetPortHeight() / 2) * scale,
                            port->GetPortWidth() * scale, port->GetPortHeight() * scale);
            const double onScreen = InkIn(screen, box);
            EXPECT_NEAR(InkIn(paper, box), onScreen, 0.25 * onScreen)
                << shape->GetType() << ": the port at " << spot.x << "," << spot.y;
        }
    }
    if (const std::optional<QString> path = ScreenshotPath(screenshot)) {
        covered.InflateRect(10, 10);
        EXPECT_TRUE(paper.copy(covered.left * scale, covered.top * scale, covered.Width() * scale, covered.Height() * scale)
                        .save(*path));
    }
}
