#pragma once

// The widths of a ruler's label texts, each measured once in the font and
// at the resolution a painter draws them with. A running trend's time ruler
// draws again at every sample, and its labels come round again as the
// window moves: measuring a text shapes it, which costs more than the rest
// of the ruler's scale.

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

#include <optional>

class QPainter;

class LabelWidths {
public:
    // What was measured in another font or at another resolution goes.
    void Use(const QPainter& painter);
    // The text's advance in the painter's font (Use first).
    int Of(const QString& text);

private:
    QFont m_font;
    int m_dpiX = 0;
    int m_dpiY = 0;
    std::optional<QFontMetrics> m_metrics;
    QHash<QString, int> m_widths;
};
