#pragma once

// CPMDDeviceShape: the binding part of a shape that stands for an engine
// device (CSimuConnDevice). It keeps the kit ports of the shape in step with
// the device's connection points: every port of the drawing is one
// connection point of the model. The owner passed to the port operations is
// the same shape seen as the kit's ports shape.
//
// The device: a shape drawn from the tool box makes its device in its
// constructor (MakeOwnDevice), unlisted, and owns it until InitSimuObject
// hands it to the engine; from then on the device is the engine's. A shape
// read from a file drops the device its constructor made and binds the
// engine's device with the stored ID. A copy (the clipboard's) has no
// device but owns a detached one holding the settings a paste gives the new
// device, so a paste carries them into this project or another, whatever
// became of the device copied.

#include "engine/core/SimuObjectType.h"
#include "workbench/diagram/PMDBaseShape.h"
#include "workbench/diagram/PMDCopiedComposition.h"

#include <memory>

class CFODrawPortsShape;
class CPMDPortShape;
class CSimuConnDevice;
class CSimuConnPoint;

class CPMDDeviceShape : public CPMDBaseShape {
public:
    CPMDDeviceShape() = default;
    // Deletes the device only while the engine does not hold it.
    ~CPMDDeviceShape() override;

    // The engine's AddSimuDevice with the device, then RebuildPorts.
    void InitSimuObject() override;
    // The base part, then int32 0. Loading: the constructor's device goes,
    // the engine's device with the stored ID is bound, and the shape joins
    // the current diagram's bound-shape list.
    void Serialize(CArchive& ar) override;
    CBaseSimuObject* GetSimuObject() const override;
    // Keeps a CSimuConnDevice, else null.
    void SetSimuObject(CBaseSimuObject* object) override;
    CSimuConnDevice* GetDevice() const { return m_pDevice; }

    // A new port at (x, y) of the owner's box, x from the left edge (0) to
    // the right (1), y from the bottom edge (0) to the top (1); null without
    // owner.
    virtual CPMDPortShape* AddPort(CFODrawPortsShape* owner, double x, double y, int direction);
    // A port at (x, z) bound to a new connection point of the device at
    // (x, y, z) with that direction.
    virtual void AddPortWithConnPoint(CFODrawPortsShape* owner, double x, double y, double z, int direction);
    // The port's connection point leaves the device, the port the owner.
    virtual void RemovePort(CFODrawPortsShape* owner, CPMDPortShape* port);
    // Each port binds the device's point with the port's stored ID; a port
    // whose ID finds nothing keeps its binding.
    virtual void RebindPorts(CFODrawPortsShape* owner, CSimuConnDevice* device);
    // The owner's ports made anew: one per connection point of the device,
    // in its order, bound to it with its direction.
    virtual void RebuildPortsFromConnPoints(CFODrawPortsShape* owner);
    // Empty here; each device shape class rebuilds its own ports.
    virtual void RebuildPorts();
    // Port n binds point n; nothing unless the counts agree.
    virtual void BindPortsInOrder(CFODrawPortsShape* owner, CSimuConnDevice* device);

    // The settings a copy holds to the pasted shape's device, by the
    // paste's copy operation of the kit type (CopyDeviceParameters), the
    // compositions with the current project's components of the same
    // names. Nothing when this holds none or the pasted shape has no
    // device.
    void GiveSettingsTo(CPMDDeviceShape& pasted, UINT kitType) const;

protected:
    // For the constructors of device shape classes: the device of
    // CreateSimuObject, owned by the shape until the engine holds it.
    void MakeOwnDevice();
    // For the copy constructors of device shape classes: the copy holds a
    // detached device of the engine type (no ID, no properties, in no
    // engine) with the source device's settings as a paste copies them and
    // the source device's own caption; nothing when the source has none.
    void KeepSettingsOf(const CPMDDeviceShape& source, SIMUOBJECT_TYPE engineType, UINT kitType);

private:
    // The device the shape made and the engine does not hold yet.
    void DeleteOwnDevice();
    // The port becomes this device's and is bound to the point.
    void BindPort(CPMDPortShape* port, CSimuConnPoint* point);

    CSimuConnDevice* m_pDevice = nullptr;
    bool m_bOwnsDevice = false;
    // A copy's settings: the detached device, and its contents, which the
    // device holds by no component.
    std::unique_ptr<CSimuConnDevice> m_pCopiedSettings;
    CPMDCopiedComposition m_copiedComposition;
};
