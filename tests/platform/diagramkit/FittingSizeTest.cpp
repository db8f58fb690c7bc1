/*
 * Checks a quick search for the largest fitting font size against a plain scan from the top down,
 * and checks that text widths stay right when fonts and texts alternate on one device context. The
 * scans and direct QFontMetrics calls serve as the reference, so they must not use the code under
 * test.
 */
#include "platform/diagramkit/DC.h"
#include "platform/diagramkit/FittingSize.h"
#include "platform/diagramkit/QtBridge.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

// The size a scan from the largest size down finds: the first that fits,
// or the smallest.
int ScannedSize(int smallest, int largest, int fitsUpTo)
{
    int size = largest;
    // Stops at the smallest size even if that does not fit. For a reversed range such as 12..9 the
    // loop does not run and the largest, 9, is returned.
    while (size > smallest && size > fitsUpTo)
        --size;
    return size;
}

TEST(FittingSize, FindsWhatAScanDownFindsInFewerMeasurements)
{
    struct Case {
        int smallest;
        int largest;
    };
    for (const Case range : {Case{8, 30}, Case{11, 12}, Case{5, 5}, Case{12, 9}}) {
        // Starting two below and ending two above the range covers both nothing fitting and
        // everything fitting.
        for (int fitsUpTo = range.smallest - 2; fitsUpTo <= range.largest + 2; ++fitsUpTo) {
            int measured = 0;
            const int size = LargestFittingSize(range.smallest, range.largest, [&](int candidate) {
                ++measured;
                return candidate <= fitsUpTo;
            });
            EXPECT_EQ(size, ScannedSize(range.smallest, range.largest, fitsUpTo))
                << range.smallest << ".." << range.largest << " fits up to " << fitsUpTo;
            // The range 8..30 holds 23 sizes; halving settles that in about five tries, where a
            // scan could need over twenty.
            EXPECT_LE(measured, 6) << range.smallest << ".." << range.largest << " fits up to " << fitsUpTo;
        }
    }
}

TEST(FittingSize, ShrinkingAFontFindsTheSizeAScanFindsAndKeepsItSelected)
{
    QImage image(200, 50, QImage::Format_RGB32);
    QPainter painter(&image);
    CDC dc(&painter);
    const CString text = "25.04 m³/h";
    for (const int room : {40, 55, 70, 90, 400}) {
        CFont font;
        font.m_strFaceName = "Arial";
        font.m_nHeight = 30;
        dc.SelectFont(font);
        // The callback measures with whatever font is selected, so each candidate must be selected
        // before it is asked about.
        dc.ShrinkFontToFit(6, [&] { return dc.GetTextExtent(text).cx <= room; });
        CFont scanned = font;
        while (scanned.m_nHeight > 6 && QFontMetrics(ToQFont(scanned)).horizontalAdvance(ToQString(text)) > room)
            --scanned.m_nHeight;
        EXPECT_EQ(dc.GetFont().m_nHeight, scanned.m_nHeight) << room;
        // The painter's font is checked too, so the last size tried cannot stay behind in place of
        // the chosen one.
        EXPECT_EQ(painter.font().pixelSize(), scanned.m_nHeight) << room;
    }
}

TEST(FittingSize, AKeptExtentBelongsToItsFontAndText)
{
    QImage image(200, 50, QImage::Format_RGB32);
    QPainter painter(&image);
    CDC dc(&painter);
    CFont small;
    small.m_nHeight = 10;
    CFont large = small;
    large.m_nHeight = 20;
    CFont bold = small;
    bold.m_nWeight = 700;
    // The second round asks again after other fonts were used; a width kept by text alone, or by
    // text and height, would be wrong for large or bold.
    for (int round = 0; round < 2; ++round) {
        for (const CFont& font : {small, large, bold}) {
            dc.SelectFont(font);
            for (const CString text : {"LIC101", "LIC1011", "液位"}) {
                const QFontMetrics metrics(ToQFont(font));
                EXPECT_EQ(dc.GetTextExtent(text).cx, metrics.horizontalAdvance(ToQString(text)))
                    << text.GetString() << " at " << font.m_nHeight << " weight " << font.m_nWeight;
            }
        }
    }
}

} // namespace
