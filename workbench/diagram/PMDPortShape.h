#pragma once

// CPMDPortShape: a kit port bound to one connection point of its device. It
// draws the point's flow direction (an outlet a black dot, anything else a
// hollow circle) and tells the point which pipe's stream is attached.

#include "platform/diagramkit/FOPortShape.h"
#include "workbench/diagram/PMDBaseShape.h"

class CPMDDeviceShape;
class CSimuConnPoint;

class CPMDPortShape : public CFOPortShape, public CPMDBaseShape {
    DECLARE_SERIAL(CPMDPortShape)

public:
    static constexpr int kInlet = 1;
    static constexpr int kOutlet = -1;

    CPMDPortShape();
    ~CPMDPortShape() override;

    // An unbound port with the kit part and the direction of this one.
    std::unique_ptr<CFODrawShape> Copy() const override;

    // Nothing: a port is bound by its device shape.
    void InitSimuObject() override;
    CBaseSimuObject* GetSimuObject() const override;
    // Keeps a CSimuConnPoint, else null.
    void SetSimuObject(CBaseSimuObject* object) override;
    CSimuConnPoint* GetConnPoint() const { return m_pConnPoint; }

    // 1 inlet, -1 outlet.
    int GetDirection() const { return m_nDirection; }
    void SetDirection(int direction) { m_nDirection = direction; }
    // The bound point's direction, or the port's own while unbound.
    int GetFlowDirection() const;
    // The device shape that made the port.
    CPMDDeviceShape* GetOwnerDevice() const { return m_pOwnerDevice; }
    void SetOwnerDevice(CPMDDeviceShape* device) { m_pOwnerDevice = device; }

    // The kit's joining and parting, then the bound point learns the pipe's
    // stream (or loses it).
    void AddLinkShape(CFOLinkShape* link) override;
    void RemoveLinkShape(CFOLinkShape* link) override;

    void OnDraw3d(CDC* dc) override;
    // The kit port's data; int32 0, uint32 point ID; int32 0; int32
    // direction.
    void Serialize(CArchive& ar) override;

private:
    CPMDPortShape(const CPMDPortShape& source);
    void DrawDirectionMark(CDC* dc);

    int m_nDirection = kInlet;
    CPMDDeviceShape* m_pOwnerDevice = nullptr;
    CSimuConnPoint* m_pConnPoint = nullptr;
};
