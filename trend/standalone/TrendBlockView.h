#pragma once

// What the stand-alone trend API asks of the open window of a trend block:
// the dialog of the user-interface library implements it while it is open.

class CTrend;

class CTrendBlockView {
public:
    // The fits of the zoom operations.
    enum class Fit { kWidth, kHeight, kPage };

    virtual ~CTrendBlockView() = default;

    // The curve in the trend's slot appends the trend's newest point.
    virtual void AppendLastPoint(const CTrend& trend) = 0;
    // A curve for the trend in its slot, with all its points.
    virtual void AddTrendCurve(const CTrend& trend) = 0;
    // The curve in the trend's slot takes the trend's settings of that axis
    // (0 value, else time) and the graph repaints.
    virtual void ApplyAxisProps(const CTrend& trend, int axis) = 0;
    // The trend's curve becomes the current one and the view fits it.
    virtual void Zoom(const CTrend& trend, Fit fit) = 0;
};
