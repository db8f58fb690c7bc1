#pragma once

// A diagram's printed page as a picture: the view prints its first page
// into a white picture of the diagram's page size times the scale, so one
// logical unit is scale pixels.

#include "platform/diagramkit/FODrawView.h"
#include "platform/ui/PrintInfo.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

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
