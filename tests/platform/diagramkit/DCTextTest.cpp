#include "platform/diagramkit/DC.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// How many dark pixels the text leaves when drawn in the default font.
int InkOf(const CString& text)
{
    QImage target(80, 40, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    CDC dc(&painter);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.DrawText(text, CRect(0, 0, 80, 40), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    painter.end();
    int ink = 0;
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x)
            if (qGray(target.pixel(x, y)) < 128)
                ++ink;
    return ink;
}

TEST(DCText, TheDefaultFontDrawsUnitSymbolsAndChineseAlike)
{
    for (const char* text : {"℃", "温度", "m³/h", "12.5"})
        EXPECT_GT(InkOf(text), 0) << text;
}

} // namespace
