#include "trend/ui/Ruler.h"

#include "platform/diagramkit/QtBridge.h"
#include "platform/ui/TextFaces.h"
#include "trend/ui/CellHeightFont.h"
#include "trend/ui/GraphPanel.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Sizes in inches, as the rulers measure them on every device.
constexpr double kThicknessInches = 0.16666666666666666;
constexpr double kFontInches = 0.14749262536873156;
constexpr double kTickInches = 0.041666666666666664;
constexpr double kUnitGapInches = 0.016666666666666666;
// The gap between the ticks and the labels' digits: 2 pixels at 96 dpi,
// which keeps half a pixel and more on paper, where lines and glyphs are not
// snapped to pixels.
constexpr double kTickGapInches = 0.020833333333333332;

int Inches(int dpi, double inches)
{
    return std::max(1, static_cast<int>(dpi * inches));
}

// The edges of a rectangle as the drawing code counts them: right and bottom
// one past the last pixel.
struct Edges {
    int left;
    int top;
    int right;
    int bottom;
};

Edges EdgesOf(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

// The number of labels of a given width that fit, a part counted as one.
int LabelsThatFit(int available, int labelWidth)
{
    if (labelWidth <= 0)
        return 0;
    return available / labelWidth + (available % labelWidth != 0 ? 1 : 0);
}

// The rectangle the rulers count their labels over when they draw into
// rect: its last column and row left out.
QRect CountingRect(const QRect& rect)
{
    return rect.adjusted(0, 0, -1, -1);
}

int TextHeightShare(const QFontMetrics& metrics)
{
    return static_cast<int>(metrics.height() * 0.9);
}

int TickLength(int dpi)
{
    return Inches(dpi, kTickInches);
}

// The room the ticks and a gap keep free of the labels' digits.
int TickClearance(int dpi)
{
    return TickLength(dpi) + Inches(dpi, kTickGapInches);
}

// How far the digits of a label reach above their baseline, and below it.
int DigitsAbove(const QFontMetrics& metrics)
{
    return -metrics.tightBoundingRect(QStringLiteral("0123456789")).top();
}

int DigitsBelow(const QFontMetrics& metrics)
{
    return std::max(0, metrics.tightBoundingRect(QStringLiteral("0123456789")).bottom());
}

// The top of the time ruler's labels: low enough for the digits to stay
// clear of the ticks hanging from the top edge.
int TimeLabelTop(const QFontMetrics& metrics, const Edges& e, int dpi)
{
    return std::max((e.bottom - 1) - TextHeightShare(metrics),
                    e.top + TickClearance(dpi) + DigitsAbove(metrics) - metrics.ascent());
}

QColor ColourOf(const CGraphProps* curve)
{
    if (!curve)
        return Qt::black;
    return ToQColor(curve->GetColor());
}

} // namespace

FRuler::FRuler(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FRuler::SetRange(const ValueScale& range, bool repaint)
{
    m_range = range;
    if (repaint)
        update();
}

void FRuler::SetTitleText(const CString& title)
{
    m_titleText = title;
    setToolTip(ToQString(title));
}

int FRuler::GetTickCountIn(QPainter& painter, const QRect& rect) const
{
    return GetTickCount(painter, CountingRect(rect));
}

void FRuler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(painter, rect());
}

void FRuler::BeginZoomDrag(const QPoint& point)
{
    m_panel->SetPanPoints(point);
    m_zoomDragging = true;
}

void FRuler::mouseReleaseEvent(QMouseEvent*)
{
    m_zoomDragging = false;
}

QFont FRuler::LabelFont(int dpi) const
{
    // One face for the digits wherever they are drawn: the face a device
    // would choose by itself differs between screen and paper, and labels
    // placed with one face's measures would run into the ticks in another.
    QFont font(this->font());
    font.setFamilies({QString::fromLatin1(kSymbolFace), QString::fromLatin1(kChineseFace)});
    font.setWeight(QFont::Normal);
    return FontOfCellHeight(font, Inches(dpi, kFontInches));
}

int FRuler::FittingCount(const QFontMetrics& metrics, const AxisMap& map, int available) const
{
    // A space between labels, and never less than the two pixels that
    // whole-pixel placing can take from it.
    const int gap = std::max(2, metrics.horizontalAdvance(QLatin1Char(' ')));
    int count = LabelsThatFit(available, metrics.horizontalAdvance(QStringLiteral("9.99 ")));
    while (count > 1) {
        const AxisTicks ticks = ComputeTicks(map, count);
        int widest = 0;
        bool apart = true;
        for (int i = 0; i < ticks.Count(); ++i) {
            const int width = metrics.horizontalAdvance(LabelText(ticks.world[i]));
            widest = std::max(widest, width);
            if (i > 0) {
                const int previous = metrics.horizontalAdvance(LabelText(ticks.world[i - 1]));
                const double distance = std::fabs(ticks.screen[i] - ticks.screen[i - 1]);
                apart = apart && distance >= (previous + width) / 2 + gap;
            }
        }
        if (apart)
            break;
        count = std::min(count - 1, available / (widest + gap));
    }
    return count;
}

CString FRuler::GetCaption() const
{
    return m_panel ? m_panel->AxisCaptionOf(*this) : m_unitText;
}

int FRuler::UnitRoom(QPainter& painter, int dpi) const
{
    return painter.fontMetrics().horizontalAdvance(ToQString(GetCaption()) + QStringLiteral("-10")) +
           Inches(dpi, kUnitGapInches);
}

int FHRuler::GetThickness(const QPaintDevice& device) const
{
    return Inches(device.logicalDpiY(), kThicknessInches);
}

int FHRuler::GetTickCount(QPainter& painter, const QRect& rect) const
{
    painter.save();
    painter.setFont(LabelFont(painter.device()->logicalDpiY()));
    const Edges e = EdgesOf(rect);
    const int available = e.right - (GetRightMargin() + GetLeftMargin() + e.left);
    const AxisMap map(e.left + GetLeftMargin(), e.right - GetRightMargin(), GetRange().minValue, GetRange().maxValue);
    const int count = FittingCount(painter.fontMetrics(), map, available);
    painter.restore();
    return count;
}

QString FHRuler::LabelText(double value) const
{
    return QString::asprintf("%.0f", value);
}

RulerScale FHRuler::Scale(QPainter& painter, const QRect& rect) const
{
    const int dpi = painter.device()->logicalDpiY();
    const Edges e = EdgesOf(rect);
    painter.save();
    painter.setFont(LabelFont(dpi));
    const QFontMetrics metrics = painter.fontMetrics();
    const int unitRoom = UnitRoom(painter, dpi);
    const int start = e.left + GetLeftMargin();
    RulerScale scale;
    scale.map = AxisMap(start, (e.right - 1) - GetRightMargin(), GetRange().minValue, GetRange().maxValue);
    scale.ticks = ComputeTicks(scale.map, GetTickCount(painter, CountingRect(rect)));
    const int labelTop = TimeLabelTop(metrics, e, dpi);
    for (int i = 0; i < scale.ticks.Count(); ++i) {
        const int x = static_cast<int>(scale.ticks.screen[i]);
        const QString label = LabelText(scale.ticks.world[i]);
        const int w = metrics.horizontalAdvance(label);
        if (start < x - w / 2 && x + w / 2 < (e.right - 1) - unitRoom)
            scale.labels.push_back({label, QRect(x - w / 2, labelTop, w, metrics.height())});
    }
    const QString caption = ToQString(GetCaption());
    const int captionLeft = e.right - unitRoom + 4;
    if (!caption.isEmpty() && captionLeft > start)
        scale.caption = {caption, QRect(captionLeft, labelTop, metrics.horizontalAdvance(caption), metrics.height())};
    painter.restore();
    return scale;
}

void FHRuler::Draw(QPainter& painter, const QRect& rect) const
{
    const QPaintDevice& device = *painter.device();
    const int dpi = device.logicalDpiY();
    const int h = GetThickness(device);
    const Edges e = EdgesOf(rect);
    painter.save();
    painter.fillRect(QRect(e.left, e.top, e.right - e.left + 1, e.bottom - e.top + 1), Qt::white);
    const int start = e.left + GetLeftMargin();
    painter.setPen(Qt::white);
    painter.drawLine(start, e.bottom - 1, e.right - 1, e.bottom - 1);
    painter.drawLine(e.right - 1, e.bottom - 1, e.right - 1, e.top);
    painter.setPen(Qt::black);
    painter.drawLine(e.right - 1, e.top, start, e.top);
    if (e.bottom - 1 >= e.top + h - 1 && GetLeftMargin() + GetRightMargin() + 5 < (e.right - 1) - e.left) {
        const RulerScale scale = Scale(painter, rect);
        painter.setFont(LabelFont(dpi));
        const QFontMetrics metrics = painter.fontMetrics();
        const int tickLength = TickLength(dpi);
        const AxisMap& map = scale.map;
        const auto minorTick = [&](double world) {
            const double x = map.ToScreen(world);
            if (x >= std::min(map.screenFrom, map.screenTo) && x <= std::max(map.screenFrom, map.screenTo))
                painter.drawLine(static_cast<int>(x), e.top, static_cast<int>(x), e.top + tickLength);
        };
        for (int i = 0; i < scale.ticks.Count(); ++i) {
            const int x = static_cast<int>(scale.ticks.screen[i]);
            const double v = scale.ticks.world[i];
            painter.drawLine(x, e.top, x, e.top + tickLength);
            minorTick(v - scale.ticks.WorldStep() / 2);
            minorTick(v + scale.ticks.WorldStep() / 2);
        }
        for (const RulerLabel& label : scale.labels)
            painter.drawText(label.box.x(), label.box.y() + metrics.ascent(), label.text);
        const RulerLabel& caption = scale.caption;
        painter.drawText(caption.box.x(), caption.box.y() + metrics.ascent(), caption.text);
    }
    painter.restore();
}

void FHRuler::mousePressEvent(QMouseEvent* event)
{
    if (GetPanel())
        BeginZoomDrag(event->position().toPoint());
}

void FHRuler::mouseMoveEvent(QMouseEvent* event)
{
    if (IsZoomDragging() && GetPanel())
        GetPanel()->ZoomX(event->position().toPoint(), GetZoomDragFactor());
}

ValueScale FVRuler::GetRange() const
{
    return m_curve ? m_curve->GetScale() : FRuler::GetRange();
}

void FVRuler::SetRange(const ValueScale& range, bool repaint)
{
    if (m_curve)
        m_curve->SetScale(range);
    FRuler::SetRange(range, repaint);
}

void FVRuler::BindCurve(CGraphProps* curve)
{
    const ValueScale range = GetRange();
    m_curve = curve;
    SetRange(range, false);
}

int FVRuler::GetThickness(const QPaintDevice& device) const
{
    return Inches(device.logicalDpiX(), kThicknessInches);
}

int FVRuler::GetTickCount(QPainter& painter, const QRect& rect) const
{
    painter.save();
    painter.setFont(LabelFont(painter.device()->logicalDpiX()));
    const Edges e = EdgesOf(rect);
    const int t = GetThickness(*painter.device());
    const int available = e.bottom - e.top - t;
    const AxisMap map(e.bottom, e.top + t, GetRange().minValue, GetRange().maxValue);
    const int count = FittingCount(painter.fontMetrics(), map, available);
    painter.restore();
    return count;
}

QString FVRuler::LabelText(double value) const
{
    return QString::asprintf("%.1f", value);
}

RulerScale FVRuler::Scale(QPainter& painter, const QRect& rect) const
{
    const int dpi = painter.device()->logicalDpiX();
    const int t = GetThickness(*painter.device());
    const Edges e = EdgesOf(rect);
    painter.save();
    painter.setFont(LabelFont(dpi));
    const QFontMetrics metrics = painter.fontMetrics();
    const int unitRoom = UnitRoom(painter, dpi);
    RulerScale scale;
    scale.map = AxisMap(e.bottom - 1, e.top + t, GetRange().minValue, GetRange().maxValue);
    scale.ticks = ComputeTicks(scale.map, GetTickCount(painter, CountingRect(rect)));
    // Turned upright, the text's top faces left; its baseline, with the
    // digits' foot, stays clear of the ticks at the right edge.
    const int baseline = (e.right - 1) - TickClearance(dpi) - DigitsBelow(metrics);
    for (int i = 0; i < scale.ticks.Count(); ++i) {
        const int y = static_cast<int>(scale.ticks.screen[i]);
        const QString label = LabelText(scale.ticks.world[i]);
        const int w = metrics.horizontalAdvance(label);
        // The text runs from its foot at y + w/2 upwards.
        if (y + w / 2 < e.bottom - 1 && (e.top + t) + unitRoom < y - w / 2)
            scale.labels.push_back({label, QRect(baseline - metrics.ascent(), y + w / 2 - w, metrics.height(), w)});
    }
    // The caption reads upwards from its foot, 4 pixels below the band at
    // the top, in the room the labels leave.
    const QString caption = ToQString(GetCaption());
    const int captionWidth = metrics.horizontalAdvance(caption);
    if (!caption.isEmpty() && (e.top + t) + 4 + captionWidth < e.bottom - 1)
        scale.caption = {caption, QRect(baseline - metrics.ascent(), e.top + t + 4, metrics.height(), captionWidth)};
    painter.restore();
    return scale;
}

void FVRuler::Draw(QPainter& painter, const QRect& rect) const
{
    const QPaintDevice& device = *painter.device();
    const int dpi = device.logicalDpiX();
    const int t = GetThickness(device);
    const Edges e = EdgesOf(rect);
    const QColor colour = ColourOf(m_curve);
    painter.save();
    painter.fillRect(QRect(e.left, e.top, e.right - e.left + 1, e.bottom - e.top + 1), Qt::white);
    painter.setPen(colour);
    painter.drawLine(e.right - 1, e.bottom - 1, e.right - 1, e.top + t);
    painter.setPen(Qt::white);
    painter.drawLine(e.right - 1, e.top + t, e.left, e.top + t);
    painter.drawLine(e.left, e.top + t, e.left, e.bottom - 1);
    if (t + 5 < (e.bottom - 1) - e.top && e.right - 1 >= e.left + t - 1) {
        const RulerScale scale = Scale(painter, rect);
        painter.setFont(LabelFont(dpi));
        const QFontMetrics metrics = painter.fontMetrics();
        const int tickLength = TickLength(dpi);
        const AxisMap& map = scale.map;
        painter.setPen(colour);
        const auto minorTick = [&](double world) {
            const double y = map.ToScreen(world);
            if (y >= std::min(map.screenFrom, map.screenTo) && y <= std::max(map.screenFrom, map.screenTo))
                painter.drawLine(e.right - 1, static_cast<int>(y), e.right - 1 - tickLength, static_cast<int>(y));
        };
        for (int i = 0; i < scale.ticks.Count(); ++i) {
            const int y = static_cast<int>(scale.ticks.screen[i]);
            const double v = scale.ticks.world[i];
            painter.drawLine(e.right - 1, y, e.right - 1 - tickLength, y);
            minorTick(v - scale.ticks.WorldStep() / 2);
            minorTick(v + scale.ticks.WorldStep() / 2);
        }
        std::vector<RulerLabel> turned = scale.labels;
        turned.push_back(scale.caption);
        for (const RulerLabel& label : turned) {
            painter.save();
            painter.translate(label.box.x(), label.box.y() + label.box.height());
            painter.rotate(-90);
            painter.drawText(0, metrics.ascent(), label.text);
            painter.restore();
        }
    }
    painter.restore();
}

void FVRuler::mousePressEvent(QMouseEvent* event)
{
    CGraphPanel* panel = GetPanel();
    if (!panel)
        return;
    BeginZoomDrag(event->position().toPoint());
    panel->SelectValueRuler(this);
    const WorldWindow window = panel->GetWorldCoords();
    panel->SetWorldCoords({window.x1, window.x2, GetRange().minValue, GetRange().maxValue}, true);
}

void FVRuler::mouseMoveEvent(QMouseEvent* event)
{
    if (IsZoomDragging() && GetPanel())
        GetPanel()->ZoomY(event->position().toPoint(), GetZoomDragFactor());
}
