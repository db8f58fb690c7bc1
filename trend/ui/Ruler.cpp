#include "trend/ui/Ruler.h"

#include "platform/diagramkit/QtBridge.h"
#include "platform/ui/TextFaces.h"
#include "trend/ui/CellHeightFont.h"
#include "trend/ui/GraphPanel.h"

#include <QLine>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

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

// The caption as it fits the room at a ruler's end: the label font, made
// smaller until its ink with a pixel around it is no deeper than the room
// across the ruler, the text cut with "…" to the room's length; nothing
// where not a letter of it fits along, or its ink does not fit across even
// at two thirds of the labels' size.
struct FittedCaption {
    QString text;
    QFont font;
    // Around the baseline's start, unturned.
    QRect ink;
};

std::optional<FittedCaption> FitCaption(const QString& caption, const QFont& labelFont, int depth, int length)
{
    if (caption.isEmpty())
        return std::nullopt;
    const int labelCell = QFontMetrics(labelFont).height();
    for (int cell = labelCell; 3 * cell >= 2 * labelCell; --cell) {
        const QFont font = FontOfCellHeight(labelFont, cell);
        const QFontMetrics metrics(font);
        const QString text = metrics.elidedText(caption, Qt::ElideRight, length);
        if (text.isEmpty() || text == QString(QChar(0x2026)))
            return std::nullopt;
        const QRect ink = metrics.tightBoundingRect(text).adjusted(-1, -1, 1, 1);
        if (ink.height() <= depth)
            return FittedCaption{text, font, ink};
    }
    return std::nullopt;
}

// The room the labels leave at the ruler's end: the caption's width with
// "-10", plus a 60th of an inch.
int CaptionRoom(const QFontMetrics& labelMetrics, const std::optional<FittedCaption>& caption, int dpi)
{
    const int width = caption ? QFontMetrics(caption->font).horizontalAdvance(caption->text) : 0;
    return width + labelMetrics.horizontalAdvance(QStringLiteral("-10")) + Inches(dpi, kUnitGapInches);
}

// The caption with its baseline across the ruler as near to the preferred
// one as its ink allows between low and high (the room's first and last
// pixel), its start along it at the given place.
RulerCaption PlaceCaption(const FittedCaption& fitted, bool turned, int along, int preferred, int low, int high)
{
    // Across the ruler the unturned text's top is its top, the turned
    // one's its left side.
    const int baseline = std::clamp(preferred, low - fitted.ink.top(), high - fitted.ink.bottom());
    const QPoint origin = turned ? QPoint(baseline, along) : QPoint(along, baseline);
    QTransform transform = QTransform::fromTranslate(origin.x(), origin.y());
    if (turned)
        transform.rotate(-90);
    return {fitted.text, fitted.font, origin, turned, transform.mapRect(fitted.ink)};
}

void DrawCaption(QPainter& painter, const RulerCaption& caption)
{
    if (caption.text.isEmpty())
        return;
    painter.save();
    painter.setFont(caption.font);
    painter.translate(caption.origin);
    if (caption.turned)
        painter.rotate(-90);
    painter.drawText(0, 0, caption.text);
    painter.restore();
}

// Where the marks of the ticks stand along the ruler: each tick's and, half
// a step either side, a minor one within the map's screen interval; none
// within the space around the caption's span along the ruler (from its
// first pixel to its last), where it has one.
std::vector<int> TickMarks(const AxisTicks& ticks, const AxisMap& map, const RulerCaption& caption, int space)
{
    const bool turned = caption.turned;
    const int from = (turned ? caption.box.top() : caption.box.left()) - space;
    const int to = (turned ? caption.box.bottom() : caption.box.right()) + space;
    std::vector<int> marks;
    const auto mark = [&](double at) {
        const int position = static_cast<int>(at);
        if (caption.text.isEmpty() || position < from || position > to)
            marks.push_back(position);
    };
    const double low = std::min(map.screenFrom, map.screenTo);
    const double high = std::max(map.screenFrom, map.screenTo);
    const auto minor = [&](double world) {
        const double at = map.ToScreen(world);
        if (at >= low && at <= high)
            mark(at);
    };
    for (int i = 0; i < ticks.Count(); ++i) {
        mark(ticks.screen[i]);
        minor(ticks.world[i] - ticks.WorldStep() / 2);
        minor(ticks.world[i] + ticks.WorldStep() / 2);
    }
    return marks;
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
    // A running trend moves its time window at every sample: the value
    // ruler, whose range stays, is not painted again.
    const bool changed = range != m_range;
    m_range = range;
    if (repaint && changed)
        update();
}

void FRuler::SetTitleText(const CString& title)
{
    m_titleText = title;
    setToolTip(ToQString(title));
}

int FRuler::GetTickCountIn(QPainter& painter, const QRect& rect) const
{
    const QPaintDevice& device = *painter.device();
    const CountAsked asked{rect,     device.logicalDpiX(), device.logicalDpiY(), font(), GetRange(),
                           m_leftMargin, m_rightMargin,       0};
    if (m_lastCount && m_lastCount->SameQuestion(asked))
        return m_lastCount->count;
    m_lastCount = asked;
    m_lastCount->count = GetTickCount(painter, CountingRect(rect));
    return m_lastCount->count;
}

void FRuler::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const RulerScale drawn = Draw(painter, rect());
    const QString caption = ToQString(GetCaption());
    const QString title = ToQString(m_titleText);
    const QString tip = drawn.caption.text == caption || caption.isEmpty() ? title : title + QLatin1Char('\n') + caption;
    if (toolTip() != tip)
        setToolTip(tip);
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

int FRuler::FittingCount(QPainter& painter, const AxisMap& map, int available) const
{
    m_labelWidths.Use(painter);
    // A space between labels, and never less than the two pixels that
    // whole-pixel placing can take from it.
    const int gap = std::max(2, painter.fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    int count = LabelsThatFit(available, m_labelWidths.Of(QStringLiteral("9.99 ")));
    while (count > 1) {
        const AxisTicks ticks = ComputeTicks(map, count);
        int widest = 0;
        bool apart = true;
        int previous = 0;
        for (int i = 0; i < ticks.Count(); ++i) {
            const int width = m_labelWidths.Of(LabelText(ticks.world[i]));
            widest = std::max(widest, width);
            if (i > 0) {
                const double distance = std::fabs(ticks.screen[i] - ticks.screen[i - 1]);
                apart = apart && distance >= (previous + width) / 2 + gap;
            }
            previous = width;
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
    const int count = FittingCount(painter, map, available);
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
    m_labelWidths.Use(painter);
    const QFontMetrics metrics = painter.fontMetrics();
    const int start = e.left + GetLeftMargin();
    // The caption's ink stays a pixel clear of the line along the top and of
    // the bottom edge, and takes at most a third of the ruler's length: the
    // rest is the labels'.
    const int roomTop = e.top + 2;
    const int roomBottom = e.bottom - 2;
    const std::optional<FittedCaption> fitted =
        FitCaption(ToQString(GetCaption()), painter.font(), roomBottom - roomTop + 1, ((e.right - 1) - start) / 3);
    const int unitRoom = CaptionRoom(metrics, fitted, dpi);
    RulerScale scale;
    scale.map = AxisMap(start, (e.right - 1) - GetRightMargin(), GetRange().minValue, GetRange().maxValue);
    scale.ticks = ComputeTicks(scale.map, GetTickCountIn(painter, rect));
    const int labelTop = TimeLabelTop(metrics, e, dpi);
    for (int i = 0; i < scale.ticks.Count(); ++i) {
        const int x = static_cast<int>(scale.ticks.screen[i]);
        const QString label = LabelText(scale.ticks.world[i]);
        const int w = m_labelWidths.Of(label);
        if (start < x - w / 2 && x + w / 2 < (e.right - 1) - unitRoom)
            scale.labels.push_back({label, QRect(x - w / 2, labelTop, w, metrics.height())});
    }
    // The caption stands on the labels' baseline where its ink allows, the
    // ticks kept a space away from it.
    const int captionLeft = e.right - unitRoom + 4;
    if (fitted && captionLeft > start)
        scale.caption = PlaceCaption(*fitted, false, captionLeft, labelTop + metrics.ascent(), roomTop, roomBottom);
    scale.marks = TickMarks(scale.ticks, scale.map, scale.caption, metrics.horizontalAdvance(QLatin1Char(' ')));
    painter.restore();
    return scale;
}

RulerScale FHRuler::Draw(QPainter& painter, const QRect& rect) const
{
    const QPaintDevice& device = *painter.device();
    const int dpi = device.logicalDpiY();
    const int h = GetThickness(device);
    const Edges e = EdgesOf(rect);
    painter.save();
    painter.fillRect(QRect(e.left, e.top, e.right - e.left + 1, e.bottom - e.top + 1), Qt::white);
    const int start = e.left + GetLeftMargin();
    // White, with a black line along the top edge.
    painter.setPen(Qt::black);
    painter.drawLine(e.right - 1, e.top, start, e.top);
    RulerScale scale;
    if (e.bottom - 1 >= e.top + h - 1 && GetLeftMargin() + GetRightMargin() + 5 < (e.right - 1) - e.left) {
        scale = Scale(painter, rect);
        painter.setFont(LabelFont(dpi));
        const QFontMetrics metrics = painter.fontMetrics();
        const int tickLength = TickLength(dpi);
        // The marks in one call: setting a line up costs more than drawing it.
        std::vector<QLine> marks;
        for (const int x : scale.marks)
            marks.emplace_back(x, e.top, x, e.top + tickLength);
        painter.drawLines(marks.data(), static_cast<int>(marks.size()));
        for (const RulerLabel& label : scale.labels)
            painter.drawText(label.box.x(), label.box.y() + metrics.ascent(), label.text);
        DrawCaption(painter, scale.caption);
    }
    painter.restore();
    return scale;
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
    const int count = FittingCount(painter, map, available);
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
    m_labelWidths.Use(painter);
    const QFontMetrics metrics = painter.fontMetrics();
    // The caption's ink stays within the ruler's left edge and a pixel clear
    // of the line along its right, and takes at most a third of its length:
    // the rest is the labels'.
    const int roomLeft = e.left;
    const int roomRight = e.right - 3;
    const int length = ((e.bottom - 1) - (e.top + t)) / 3 - 4;
    const std::optional<FittedCaption> fitted =
        FitCaption(ToQString(GetCaption()), painter.font(), roomRight - roomLeft + 1, length);
    const int unitRoom = CaptionRoom(metrics, fitted, dpi);
    RulerScale scale;
    scale.map = AxisMap(e.bottom - 1, e.top + t, GetRange().minValue, GetRange().maxValue);
    scale.ticks = ComputeTicks(scale.map, GetTickCountIn(painter, rect));
    // Turned upright, the text's top faces left; its baseline, with the
    // digits' foot, stays clear of the ticks at the right edge.
    const int baseline = (e.right - 1) - TickClearance(dpi) - DigitsBelow(metrics);
    for (int i = 0; i < scale.ticks.Count(); ++i) {
        const int y = static_cast<int>(scale.ticks.screen[i]);
        const QString label = LabelText(scale.ticks.world[i]);
        const int w = m_labelWidths.Of(label);
        // The text runs from its foot at y + w/2 upwards.
        if (y + w / 2 < e.bottom - 1 && (e.top + t) + unitRoom < y - w / 2)
            scale.labels.push_back({label, QRect(baseline - metrics.ascent(), y + w / 2 - w, metrics.height(), w)});
    }
    // The caption reads upwards from its foot, ending 4 pixels below the
    // band at the top, on the labels' baseline where its ink allows; the
    // ticks keep a space away from it.
    if (fitted) {
        const int foot = e.top + t + 4 + QFontMetrics(fitted->font).horizontalAdvance(fitted->text);
        scale.caption = PlaceCaption(*fitted, true, foot, baseline, roomLeft, roomRight);
    }
    scale.marks = TickMarks(scale.ticks, scale.map, scale.caption, metrics.horizontalAdvance(QLatin1Char(' ')));
    painter.restore();
    return scale;
}

RulerScale FVRuler::Draw(QPainter& painter, const QRect& rect) const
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
    RulerScale scale;
    if (t + 5 < (e.bottom - 1) - e.top && e.right - 1 >= e.left + t - 1) {
        scale = Scale(painter, rect);
        painter.setFont(LabelFont(dpi));
        const QFontMetrics metrics = painter.fontMetrics();
        const int tickLength = TickLength(dpi);
        painter.setPen(colour);
        // The marks in one call, as the time ruler's.
        std::vector<QLine> marks;
        for (const int y : scale.marks)
            marks.emplace_back(e.right - 1, y, e.right - 1 - tickLength, y);
        painter.drawLines(marks.data(), static_cast<int>(marks.size()));
        for (const RulerLabel& label : scale.labels) {
            painter.save();
            painter.translate(label.box.x(), label.box.y() + label.box.height());
            painter.rotate(-90);
            painter.drawText(0, metrics.ascent(), label.text);
            painter.restore();
        }
        DrawCaption(painter, scale.caption);
    }
    painter.restore();
    return scale;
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
