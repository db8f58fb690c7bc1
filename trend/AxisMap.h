#pragma once

// The mapping between screen pixels and world values along one axis: screen
// from..to shows world from..to. An empty screen or world range maps every
// value to the screen start and every pixel to the world start.

struct AxisMap {
    AxisMap() = default;
    AxisMap(double screenFrom, double screenTo, double worldFrom, double worldTo);

    // The pixel of a world value; the screen start for an empty range.
    double ToScreen(double world) const;
    // The same as a whole pixel (truncated), kept within what a screen can
    // hold so that far-off values stay drawable.
    int ToPixel(double world) const;
    // The world value of a pixel; the world start for an empty range.
    double ToWorld(double screen) const;

    double screenFrom = 0.0;
    double screenTo = 0.0;
    double worldFrom = 0.0;
    double worldTo = 0.0;
    // World per pixel; 0 when the screen range is empty.
    double worldPerPixel = 0.0;
};
