/*
 * Owns a device only until an engine takes it: MakeOwnDevice creates it, InitSimuObject hands it
 * over, and the destructor deletes one that was never handed over. Loading replaces the shape's
 * own device with the stored one. For copy and paste, a shape holds settings in a detached device
 * and the composition apart from it, by component name. Ports are built from the device's
 * connection points, or matched to existing points by ID or by order.
 */
#include "workbench/diagram/PMDDeviceShape.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "platform/afx/Archive.h"
#include "platform/diagramkit/FODrawPortsShape.h"
#include "workbench/diagram/PMDCurrentProject.h"
#include "workbench/diagram/PMDDetachedObject.h"
#include "workbench/diagram/PMDDeviceParameterCopy.h"
#include "workbench/diagram/PMDPortShape.h"

#include <cmath>
#include <memory>

CPMDDeviceShape::~CPMDDeviceShape()
{
    DeleteOwnDevice();
}

void CPMDDeviceShape::MakeOwnDevice()
{
    SetSimuObject(CreateSimuObject());
    // Set after SetSimuObject, which clears the flag whenever it replaces an owned device.
    m_bOwnsDevice = m_pDevice != nullptr;
}

void CPMDDeviceShape::KeepSettingsOf(const CPMDDeviceShape& source, SIMUOBJECT_TYPE engineType, UINT kitType)
{
    if (source.m_pDevice == nullptr)
        return;
    std::unique_ptr<CBaseSimuObject> detached = MakeDetachedSimuObject(engineType);
    auto* device = dynamic_cast<CSimuConnDevice*>(detached.get());
    if (device == nullptr)
        return;
    // Released only once the cast has succeeded, so an object that is not a device is still
    // deleted by detached.
    detached.release();
    m_pCopiedSettings.reset(device);
    CopyDeviceParameters(source.m_pDevice, device, kitType);
    // The copy operation may caption its target as a copy. Restoring the plain name keeps the
    // suffix from being added twice at paste.
    device->SetCaption(source.m_pDevice->GetCaption());
    m_copiedComposition.TakeFrom(*device);
}

void CPMDDeviceShape::GiveSettingsTo(CPMDDeviceShape& pasted, UINT kitType) const
{
    CSimuConnDevice* to = pasted.GetDevice();
    if (m_pCopiedSettings == nullptr || to == nullptr)
        return;
    const CMarvoltSimuEngine* engine = GetCurrentSimuEngine();
    // The held device names components of the current project's bank just for the copy below,
    // which reads them from it.
    m_copiedComposition.PutInto(*m_pCopiedSettings, engine != nullptr ? engine->GetSimuMaterialBank() : nullptr,
                                to->GetMixPMaterialSet(nullptr));
    CopyDeviceParameters(m_pCopiedSettings.get(), to, kitType);
    // Every kind of device pasted is named after the one copied, as the
    // flow elements name their copies.
    to->SetCaption(flow::CopiedCaption(*m_pCopiedSettings));
    // Back to naming no component of any bank.
    m_pCopiedSettings->ClearMixPMaterialSet();
}

void CPMDDeviceShape::DeleteOwnDevice()
{
    if (!m_bOwnsDevice)
        return;
    delete m_pDevice;
    m_pDevice = nullptr;
    m_bOwnsDevice = false;
}

void CPMDDeviceShape::InitSimuObject()
{
    if (CMarvoltSimuEngine* engine = GetCurrentSimuEngine(); engine && m_pDevice) {
        engine->AddSimuDevice(m_pDevice);
        // The engine lists the device from here on, so this shape must no longer delete it.
        m_bOwnsDevice = false;
    }
    RebuildPorts();
}

void CPMDDeviceShape::Serialize(CArchive& ar)
{
    SerializeBoundRecord(ar);
    if (ar.IsStoring())
        return;
    DeleteOwnDevice();
    // DeleteOwnDevice leaves a device the engine has taken, along with the pointer to it, so the
    // pointer is cleared here.
    m_pDevice = nullptr;
    BindStoredObject();
}

CBaseSimuObject* CPMDDeviceShape::GetSimuObject() const
{
    return m_pDevice;
}

void CPMDDeviceShape::SetSimuObject(CBaseSimuObject* object)
{
    auto* device = dynamic_cast<CSimuConnDevice*>(object);
    // Setting the same device again must not delete it; any other object, null included, ends the
    // life of an owned one.
    if (device != m_pDevice)
        DeleteOwnDevice();
    m_pDevice = device;
}

CPMDPortShape* CPMDDeviceShape::AddPort(CFODrawPortsShape* owner, double x, double y, int direction)
{
    if (owner == nullptr)
        return nullptr;
    const CRect box = owner->GetSnapRect();
    // Both x and y are fractions of the box, with y measured up from the bottom. For left 100,
    // bottom 200, width 40 and height 60, x 0.5 and y 0.25 give (120, 185).
    const CPoint spot(static_cast<int>(std::lround(box.left + box.Width() * x)),
                      static_cast<int>(std::lround(box.bottom - box.Height() * y)));
    auto port = std::make_unique<CPMDPortShape>();
    port->SetOwnerDevice(this);
    port->Create(spot, owner);
    port->SetScale(x, y);
    port->SetDirection(direction);
    auto* added = static_cast<CPMDPortShape*>(owner->AddNewPort(std::move(port)));
    added->SetParentComp(owner);
    return added;
}

void CPMDDeviceShape::AddPortWithConnPoint(CFODrawPortsShape* owner, double x, double y, double z, int direction)
{
    if (owner == nullptr)
        return;
    // The picture shows the x-z plane, so z becomes the port's height and y goes just to the
    // connection point. Without a device the port is still added, but unbound.
    CPMDPortShape* port = AddPort(owner, x, z, direction);
    CSimuConnPoint* point = m_pDevice ? m_pDevice->CreateConnPoint() : nullptr;
    if (point == nullptr)
        return;
    point->SetXYZPosition(x, y, z);
    point->SetStreamDirection(direction);
    port->SetSimuObject(point);
}

void CPMDDeviceShape::RemovePort(CFODrawPortsShape* owner, CPMDPortShape* port)
{
    if (owner == nullptr || port == nullptr)
        return;
    if (m_pDevice != nullptr) {
        if (auto* point = dynamic_cast<CSimuConnPoint*>(port->GetSimuObject()))
            m_pDevice->RemoveConnPoint(point);
    }
    // The port must not keep the point it pointed at.
    port->SetSimuObject(nullptr);
    owner->RemovePort(port);
}

void CPMDDeviceShape::RebindPorts(CFODrawPortsShape* owner, CSimuConnDevice* device)
{
    if (owner == nullptr || device == nullptr)
        return;
    for (int i = 0; i < owner->GetPortsCount(); ++i) {
        auto* port = dynamic_cast<CPMDPortShape*>(owner->GetPortAt(i));
        if (port == nullptr)
            continue;
        // A port whose ID finds no point keeps its present binding.
        if (CSimuConnPoint* point = device->GetConnPointByID(port->GetSimuObjectID()))
            BindPort(port, point);
    }
}

void CPMDDeviceShape::RebuildPortsFromConnPoints(CFODrawPortsShape* owner)
{
    if (owner == nullptr)
        return;
    // Old ports go even when there is no device, so none is left pointing at a former device's
    // points.
    owner->RemoveAllPorts();
    if (m_pDevice == nullptr)
        return;
    for (CSimuConnPoint* point : m_pDevice->GetConnPointList()) {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        point->GetXYZPosition(x, y, z);
        BindPort(AddPort(owner, x, z, point->GetStreamDirection()), point);
    }
}

void CPMDDeviceShape::RebuildPorts() {}

void CPMDDeviceShape::BindPortsInOrder(CFODrawPortsShape* owner, CSimuConnDevice* device)
{
    if (owner == nullptr || device == nullptr)
        return;
    const std::vector<CSimuConnPoint*> points = device->GetConnPointList();
    // Pairing by position needs equal counts: with 3 ports and 2 points nothing is bound, rather
    // than some ports wrongly.
    if (static_cast<std::size_t>(owner->GetPortsCount()) != points.size())
        return;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (auto* port = dynamic_cast<CPMDPortShape*>(owner->GetPortAt(static_cast<int>(i))))
            BindPort(port, points[i]);
    }
}

void CPMDDeviceShape::BindPort(CPMDPortShape* port, CSimuConnPoint* point)
{
    port->SetOwnerDevice(this);
    port->SetSimuObject(point);
}
