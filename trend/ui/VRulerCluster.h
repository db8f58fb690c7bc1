#pragma once

// The value rulers of a graph side by side, each with the curve it shows
// (none for a ruler that waits for its first curve). The rulers are the
// container's windows; the cluster only lists them.

#include <QRect>

#include <vector>

class CGraphProps;
class FVRuler;
class QPaintDevice;
class QPainter;

struct VRulerGraphStruct {
    FVRuler* ruler = nullptr;
    CGraphProps* curve = nullptr;
};

class FVRulerCluster {
public:
    std::vector<VRulerGraphStruct>& Entries() { return m_entries; }
    const std::vector<VRulerGraphStruct>& Entries() const { return m_entries; }
    int GetCount() const { return static_cast<int>(m_entries.size()); }

    // Each ruler gets an equal share of the width, from x 0.
    void Layout(int totalWidth, int height) const;
    // Printing: each ruler draws into its share of the rectangle.
    void Draw(QPainter& painter, const QRect& rect) const;
    // The entry of the curve, or null.
    VRulerGraphStruct* FindByCurve(const CGraphProps* curve);
    // The entry of the ruler, or null.
    VRulerGraphStruct* FindByRuler(const FVRuler* ruler);
    // The sum of the rulers' thicknesses on a device.
    int TotalThickness(const QPaintDevice& device) const;

private:
    std::vector<VRulerGraphStruct> m_entries;
};
