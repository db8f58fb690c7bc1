#pragma once

// The data of one graph: up to 32 curves in numbered slots, the value (y)
// and time (x) axis settings and the point limit of the graph record. New
// curves take the lowest free slot; removing one leaves a gap that the next
// addition fills.

#include "platform/afx/AfxTypes.h"
#include "trend/AxisProps.h"
#include "trend/GraphProps.h"

#include <array>
#include <memory>

class CGraphData {
public:
    static constexpr int kMaxGraphs = 32;
    // Axis numbers of GetAxisProps: 1 is the time axis, anything else the
    // value axis.
    static constexpr int kTimeAxis = 1;
    static constexpr int kValueAxis = 0;

    using Slots = std::array<std::unique_ptr<CGraphProps>, kMaxGraphs>;

    explicit CGraphData(int pointLimit = CPointsCollection::kDefaultMaxPoints);

    // Puts the curve in the lowest free slot: the slot, or -1 (and the curve
    // is dropped) when all 32 are taken.
    int AddGraph(std::unique_ptr<CGraphProps> curve);
    // Puts the curve in the given slot: the slot, or -1 (and the curve is
    // dropped) for a taken or invalid slot.
    int AddGraphAt(int slot, std::unique_ptr<CGraphProps> curve);
    // Takes the curve out of its slot; null for an empty or invalid slot.
    std::unique_ptr<CGraphProps> RemoveGraph(int slot);
    // Null for an empty or invalid slot.
    CGraphProps* GetGraph(int slot) const;
    int GetGraphCount() const { return m_count; }
    const Slots& GetSlots() const { return m_slots; }
    // The first curve in slot order and its slot (pos -1 and null when none);
    // then the next after slot pos.
    CGraphProps* GetFirstGraph(int* pos) const;
    CGraphProps* GetNextGraph(int* pos) const;
    // The smallest and largest bounds over the visible curves that have
    // points; FALSE when there is none.
    BOOL GetDataRange(double& minX, double& maxX, double& minY, double& maxY) const;

    CAxisProps& GetAxisProps(int axis) { return axis == kTimeAxis ? m_timeAxis : m_valueAxis; }
    const CAxisProps& GetAxisProps(int axis) const { return axis == kTimeAxis ? m_timeAxis : m_valueAxis; }

    int GetPointLimit() const { return m_pointLimit; }
    void SetPointLimit(int limit) { m_pointLimit = limit; }

private:
    Slots m_slots;
    int m_count = 0;
    CAxisProps m_valueAxis;
    CAxisProps m_timeAxis;
    int m_pointLimit;
};
