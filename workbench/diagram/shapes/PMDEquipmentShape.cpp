/*
 * Joins a kit picture to an engine device and keeps both in step through creation, copying,
 * storing and editing. The class's traits name the engine type and the double-click scheme, so the
 * code here serves each equipment class unchanged. A shape gets its device in the constructor;
 * Create then registers it, while loading binds the stored one, and the ports are tied to the
 * connection points after either step.
 */
#include "workbench/diagram/shapes/PMDEquipmentShape.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "platform/afx/Archive.h"
#include "platform/diagramkit/FOPCanvasCore.h"
#include "workbench/diagram/PMDCurrentProject.h"
#include "workbench/diagram/shapes/ConnPointEditing.h"
#include "workbench/diagram/shapes/ShapeDialogSupport.h"

#include <array>
#include <cstdint>

namespace {

using Action = PMDDblClickAction;

// Per scheme, the action for: no key, Shift alone, Ctrl alone, Ctrl+Shift.
using SchemeRow = std::array<Action, 4>;

constexpr SchemeRow kSchemeA{Action::Configure, Action::Configure, Action::Configure, Action::Configure};
constexpr SchemeRow kSchemeB{Action::Configure, Action::Configure, Action::Parameters, Action::Testing};
constexpr SchemeRow kSchemeC{Action::Configure, Action::Configure, Action::ConnPoints, Action::Configure};
constexpr SchemeRow kSchemeD{Action::Configure, Action::Configure, Action::ConnPoints, Action::Testing};
constexpr SchemeRow kSchemeE{Action::Configure, Action::ConnPoints, Action::Parameters, Action::Testing};
constexpr SchemeRow kSchemeF{Action::Configure, Action::ConnPointsFixed, Action::Parameters, Action::Testing};
constexpr SchemeRow kSchemeG{Action::Nothing, Action::Nothing, Action::Nothing, Action::Nothing};

// G and values outside the enum end at the row that does nothing.
const SchemeRow& RowOf(PMDDblClickScheme scheme)
{
    switch (scheme) {
    case PMDDblClickScheme::A: return kSchemeA;
    case PMDDblClickScheme::B: return kSchemeB;
    case PMDDblClickScheme::C: return kSchemeC;
    case PMDDblClickScheme::D: return kSchemeD;
    case PMDDblClickScheme::E: return kSchemeE;
    case PMDDblClickScheme::F: return kSchemeF;
    case PMDDblClickScheme::G: break;
    }
    return kSchemeG;
}

} // namespace

PMDDblClickAction DblClickActionOf(PMDDblClickScheme scheme, UINT flags)
{
    // Shift counts 1 and Ctrl 2, so the index stays within 0..3 whatever other mouse flags are
    // set. Ctrl+Shift gives 3, which is Testing in scheme F.
    const std::size_t keys = ((flags & MK_SHIFT) != 0 ? 1u : 0u) + ((flags & MK_CONTROL) != 0 ? 2u : 0u);
    return RowOf(scheme)[keys];
}

CPMDEquipmentShape::CPMDEquipmentShape(const PMDPictureTraits& traits) : CPMDPictureShape(traits)
{
    MakeOwnDevice();
}

// The device part is default-constructed, not copied, so that two shapes do not share one device.
CPMDEquipmentShape::CPMDEquipmentShape(const CPMDEquipmentShape& source)
    : CPMDPictureShape(source), CPMDDeviceShape()
{
    if (GetTraits().engineType)
        KeepSettingsOf(source, *GetTraits().engineType, source.GetType());
}

CBaseSimuObject* CPMDEquipmentShape::CreateSimuObject()
{
    CMarvoltSimuEngine* engine = GetCurrentSimuEngine();
    if (engine == nullptr || !GetTraits().engineType) return nullptr;
    return engine->CreateSimuDeviceByTypeID(*GetTraits().engineType);
}

void CPMDEquipmentShape::RebuildPorts() { RebuildPortsFromConnPoints(this); }

BOOL CPMDEquipmentShape::Create(CRect& rect, const CString& caption)
{
    const BOOL created = CPMDPictureShape::Create(rect, caption);
    // Without a device the picture is still created, only with nothing to register or bind.
    if (GetDevice() == nullptr) return created;
    InitSimuObject();
    BindPortsInOrder(this, GetDevice());
    return created;
}

void CPMDEquipmentShape::Serialize(CArchive& ar)
{
    // Storing and loading must keep this order: kit record, device binding, version.
    CFOImageShape::Serialize(ar);
    CPMDDeviceShape::Serialize(ar);
    std::int32_t version = 0;
    if (ar.IsStoring()) {
        ar << version;
        return;
    }
    ar >> version;
    // Must follow the binding's load, since GetDevice has to return the stored device by now.
    RebindPorts(this, GetDevice());
}

bool CPMDEquipmentShape::IsPlacedInDiagram() const
{
    if (GetBoundModel() != nullptr) return true;
    CSimuConnDevice* device = GetDevice();
    CMarvoltSimuEngine* engine = GetCurrentSimuEngine();
    // Compares the pointer, not just the ID: a detached device whose ID happens to belong to
    // another device does not count as placed.
    return device != nullptr && engine != nullptr && engine->GetSimuDeviceByID(device->GetID()) == device;
}

BOOL CPMDEquipmentShape::OpenDocument(const CString& path)
{
    if (IsPlacedInDiagram()) return FALSE;
    return CPMDPictureShape::OpenDocument(path);
}

void CPMDEquipmentShape::OnLButtonDblClk(UINT flags, const CPoint& /*point*/)
{
    CSimuConnDevice* device = GetDevice();
    if (device == nullptr) return;
    // The scheme comes from the class's traits, so the same keys can open different dialogs on
    // different equipment.
    switch (DblClickActionOf(GetTraits().scheme, flags)) {
    case Action::Configure: ConfigureBoundObject(*this, *device); break;
    case Action::Parameters: EditEngineObjects(*this, *device, [device] { device->DoParameterConfigure(); }); break;
    case Action::Testing: EditEngineObjects(*this, *device, [device] { device->DoTestingConfigure(); }); break;
    case Action::ConnPoints: EditConnPoints(*this, *this, TRUE); break;
    case Action::ConnPointsFixed: EditConnPoints(*this, *this, FALSE); break;
    case Action::Nothing: break;
    }
}
