#pragma once

// The rulers of a graph: one horizontal time ruler under the plot and one
// vertical value ruler per curve left of it. Each paints a white strip with
// ticks and number labels for its own world range, shows its title as a
// tool tip, and can be dragged to widen or narrow the plot's window along
// its axis. A value ruler bound to a curve shows (and keeps) that curve's
// own value scale.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "trend/AxisMap.h"
#include "trend/AxisTicks.h"
#include "trend/GraphProps.h"
#include "trend/ui/LabelWidths.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class CGraphPanel;
class QFontMetrics;
class QPaintDevice;
class QPainter;

// A number label as a ruler draws it: its text and the rectangle it covers
// (for the turned labels of a value ruler, the turned text's rectangle).
struct RulerLabel {
    QString text;
    QRect box;
};

// The axis's caption as a ruler draws it in the room kept at its end: the
// text (cut with "…" where the whole is longer than the room), the font
// (smaller than the labels' where their size would not fit across the
// ruler), the start of its baseline, turned to read upwards on a value
// ruler, and the rectangle its ink covers with a pixel around it.
struct RulerCaption {
    QString text;
    QFont font;
    QPoint origin;
    bool turned = false;
    QRect box;
};

// What a ruler draws into a rectangle: the world-to-screen map along its
// axis, the ticks, where their marks stand along it (the major and the
// minor ones, none beside the caption), the labels that find room and the
// caption (none where the axis has none or not even a letter fits).
struct RulerScale {
    AxisMap map;
    AxisTicks ticks;
    std::vector<int> marks;
    std::vector<RulerLabel> labels;
    RulerCaption caption;
};

class FRuler : public QWidget {
public:
    explicit FRuler(QWidget* parent);

    virtual ValueScale GetRange() const { return m_range; }
    // The world values at the ruler's start and end; repaints when asked
    // and they changed.
    virtual void SetRange(const ValueScale& range, bool repaint);

    const CString& GetUnitText() const { return m_unitText; }
    void SetUnitText(const CString& unit) { m_unitText = unit; }
    // The axis's title and unit shown at the ruler's end, as the panel
    // names them (the unit text without a panel).
    CString GetCaption() const;
    const CString& GetTitleText() const { return m_titleText; }
    // Also the tool tip.
    void SetTitleText(const CString& title);

    CGraphPanel* GetPanel() const { return m_panel; }
    void SetPanel(CGraphPanel* panel) { m_panel = panel; }

    // A drag of the ruler in progress; the plot and the legend end it when
    // the mouse moves over them.
    bool IsZoomDragging() const { return m_zoomDragging; }
    void EndZoomDrag() { m_zoomDragging = false; }
    double GetZoomDragFactor() const { return m_zoomDragFactor; }

    int GetLeftMargin() const { return m_leftMargin; }
    void SetLeftMargin(int margin) { m_leftMargin = margin; }
    int GetRightMargin() const { return m_rightMargin; }
    void SetRightMargin(int margin) { m_rightMargin = margin; }

    // Width across the axis on a device (16 pixels at 96 dpi).
    virtual int GetThickness(const QPaintDevice& device) const = 0;
    // How many labels to ask the tick scaling for in the rectangle: as
    // many as "9.99 " fits, fewer when the range's own labels would run
    // into each other (the label font is selected while measuring).
    virtual int GetTickCount(QPainter& painter, const QRect& rect) const = 0;
    // The count the ruler draws with into the rectangle (its own window on
    // the screen, its place on paper); the plot's grid takes it, so that
    // grid lines and ruler ticks meet. Asked again for the same rectangle,
    // device, font, range and margins (the plot's grid and the ruler at
    // every render), it answers what it found.
    int GetTickCountIn(QPainter& painter, const QRect& rect) const;
    // The map, ticks and labels of the scale drawn into the rectangle.
    virtual RulerScale Scale(QPainter& painter, const QRect& rect) const = 0;
    // Paints the ruler into the rectangle; the scale drawn (an empty one
    // where the rectangle is too small for any).
    virtual RulerScale Draw(QPainter& painter, const QRect& rect) const = 0;

protected:
    // The tool tip adds the whole caption where the ruler shows it cut or
    // not at all.
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Starts a drag: the panel's pan points take the mouse point.
    void BeginZoomDrag(const QPoint& point);
    // The label font at the device's resolution: a cell 14 pixels high at
    // 96 dpi.
    QFont LabelFont(int dpi) const;
    // The label of a tick's world value.
    virtual QString LabelText(double value) const = 0;
    // The label count for a scale of the given length along the map, in
    // the painter's font: the number of "9.99 " that fit, lowered until the
    // labels of the ticks it gives keep a space between each other.
    int FittingCount(QPainter& painter, const AxisMap& map, int available) const;

    // The labels measured in the font they are drawn with.
    mutable LabelWidths m_labelWidths;

private:
    // A tick count and what it was found for.
    struct CountAsked {
        QRect rect;
        int dpiX;
        int dpiY;
        QFont font;
        ValueScale range;
        int leftMargin;
        int rightMargin;
        int count;
        bool SameQuestion(const CountAsked& other) const
        {
            return rect == other.rect && dpiX == other.dpiX && dpiY == other.dpiY && range == other.range &&
                   leftMargin == other.leftMargin && rightMargin == other.rightMargin && font == other.font;
        }
    };
    mutable std::optional<CountAsked> m_lastCount;

    ValueScale m_range{1.0, 100.0};
    CString m_unitText;
    CString m_titleText;
    CGraphPanel* m_panel = nullptr;
    double m_zoomDragFactor = 1.0;
    bool m_zoomDragging = false;
    int m_leftMargin = 0;
    int m_rightMargin = 0;
};

// The time ruler: labels "%.0f" along the top edge and the time axis's
// caption at the right end.
class FHRuler : public FRuler {
public:
    using FRuler::FRuler;

    int GetThickness(const QPaintDevice& device) const override;
    int GetTickCount(QPainter& painter, const QRect& rect) const override;
    RulerScale Scale(QPainter& painter, const QRect& rect) const override;
    RulerScale Draw(QPainter& painter, const QRect& rect) const override;

protected:
    QString LabelText(double value) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

// A value ruler: labels "%.1f" turned upright along the right edge, in the
// colour of its curve, and the current one's caption turned at its top.
class FVRuler : public FRuler {
public:
    using FRuler::FRuler;

    // Bound to a curve, the range is the curve's own scale.
    ValueScale GetRange() const override;
    void SetRange(const ValueScale& range, bool repaint) override;

    CGraphProps* GetCurve() const { return m_curve; }
    // The curve takes the ruler's range as its scale; unbinding keeps the
    // range the curve had.
    void BindCurve(CGraphProps* curve);

    int GetThickness(const QPaintDevice& device) const override;
    int GetTickCount(QPainter& painter, const QRect& rect) const override;
    RulerScale Scale(QPainter& painter, const QRect& rect) const override;
    RulerScale Draw(QPainter& painter, const QRect& rect) const override;

protected:
    QString LabelText(double value) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CGraphProps* m_curve = nullptr;
};
