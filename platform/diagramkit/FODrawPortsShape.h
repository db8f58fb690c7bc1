#pragma once

// CFODrawPortsShape: a shape with ports, the points links attach to. The
// shape owns its ports; they move, size and turn with it.

#include "platform/diagramkit/FODrawShape.h"

class CFODrawPortsShape : public CFODrawShape {
    DECLARE_SERIAL(CFODrawPortsShape)

public:
    CFODrawPortsShape();
    // Copies the kit attributes and the ports (new ports, no links).
    CFODrawPortsShape(const CFODrawPortsShape& source);
    CFODrawPortsShape& operator=(const CFODrawPortsShape& source);
    ~CFODrawPortsShape() override;

    std::unique_ptr<CFODrawShape> Copy() const override;

    // Takes the port over; it becomes a child of this shape. Returns it.
    CFOPortShape* AddNewPort(std::unique_ptr<CFOPortShape> port);
    // Destroys the port; links that ended on it keep no end there.
    void RemovePort(CFOPortShape* port);
    void RemoveAllPorts();
    int GetPortsCount() const override { return static_cast<int>(m_ports.size()); }
    CFOPortShape* GetPortAt(int index) const override;
    int FindPort(const CFOPortShape* port) const;

    // A port at a fraction of the box (x from the left, y from the top).
    CFOPortShape* CreateDefaultPort(double x, double y);
    // The given port placed at a fraction of the box.
    CFOPortShape* CreatePortWithClass(std::unique_ptr<CFOPortShape> port, double x, double y);
    // The port whose box (grown by tolerance) holds the point, or null.
    CFOPortShape* HitTestPort(const CPoint& point, int tolerance = 2) const;

    void OnDraw(CDC* dc) override;
    void OnDrawPorts(CDC* dc, BOOL draw = TRUE);
    void MapPoints(const std::function<CPoint(const CPoint&)>& map) override;
    void Serialize(CArchive& ar) override;

private:
    std::vector<std::unique_ptr<CFOPortShape>> m_ports;
};
