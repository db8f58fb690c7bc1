/*
 * Models a column as a fixed boundary of the flow network: it answers with a stored pressure and
 * temperature and computes no contents. Creation takes the port table and the connection points
 * from the same default row. Initialisation then matches points to ports by index and keeps each
 * linked stream, which the gas outflow query reads later. The device style chosen in the
 * constructors feeds the type property, and loading ends by laying out the ports again.
 */
#include "engine/models/columns/SimuMixTower.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuPropertyComboBox.h"
#include "engine/models/DefaultConnPoints.h"
#include "engine/models/VesselGasPressure.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"

#include <cstdint>

IMPLEMENT_SERIAL(CSimuMixTower, CSimuEquipment, 0)

namespace {

const CSimuObjectTypeRegistration kMixTowerRegistration(SIMUOBJECT_MIX_TOWER, SimuObjectKind::Device,
                                                &CreateSimuObject<CSimuMixTower>);

constexpr const char* kMixTowerCaption = "塔设备";
constexpr const char* kDistillationKind = "精馏塔";
// Version 1 stores the properties after the version.
constexpr std::int32_t kMixTowerVersion = 1;

} // namespace

CSimuMixTower::CSimuMixTower() : CSimuEquipment(kMixTowerCaption)
{
    // The type property reads its text from this style, so the style has to be set before
    // CreateDefaultProperty runs.
    SetDeviceStyle(kDistillationKind);
}

CSimuMixTower::CSimuMixTower(DWORD id) : CSimuEquipment(id, kMixTowerCaption)
{
    SetDeviceStyle(kDistillationKind);
}

const std::vector<CString>& CSimuMixTower::GetKindOptions()
{
    // Built once, on the first call. The first choice is the same text the constructors set as the
    // style, so the initial value is in the list.
    static const std::vector<CString> options{kDistillationKind, "吸收/解吸塔", "萃取塔"};
    return options;
}

void CSimuMixTower::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    // The engine hands out property IDs; without one the type property is left out and the rest
    // still stands.
    if (CBaseQuorvel* engine = GetSimuEngine()) {
        AddProperty(std::make_unique<CSimuPropertyComboBox>(engine->GetnerateNewPropertyID(), 2, "设备类型",
                                                            DeviceStyleText(), GetKindOptions()),
                    "", true);
    }
}

void CSimuMixTower::FillDefaultPortLayout()
{
    Ports() = DefaultPortTable(DefaultConnPointsOf(SIMUOBJECT_MIX_TOWER));
}

void CSimuMixTower::CreateDefaultComponent()
{
    FillDefaultPortLayout();
    CreateDefaultConnPoints(*this, DefaultConnPointsOf(SIMUOBJECT_MIX_TOWER));
}

bool CSimuMixTower::DoInitialize()
{
    // Cleared first, so a port whose point or link has gone does not keep a pointer from an
    // earlier run.
    m_portStreams.fill(nullptr);
    // If two points sit at the same port, the later one in the list wins.
    for (CSimuConnPoint* point : GetConnPointList()) {
        // A point the modeller added away from the ports would otherwise
        // take the first port's stream.
        if (IsAtPort(point) && GetIOIndex(point) < kPortCount)
            m_portStreams[GetIOIndex(point)] = point->GetLinkStream();
    }
    return true;
}

void CSimuMixTower::DoParameterConfigure()
{
    CSimuDeviceSettings settings;
    settings.m_bConnPointPosition = true;
    settings.m_bTowerSet = true;
    settings.m_bEvaporationPara = true;
    settings.m_bHenry = true;
    settings.m_bExtraction = true;
    settings.m_bSeparation = true;
    settings.m_bNonCondenMaterial = true;
    // The pages show empty data, and what they leave is not taken back:
    // the dialog shows them read-only and says so.
    settings.showOnly = true;
    OpenDeviceSettings(*this, settings);
}

MaterialSet* CSimuMixTower::GetMaterialSet(CSimuConnPoint* point)
{
    switch (GetIOIndex(point)) {
    case kBottomOutlet:
        return GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    case kTopOutlet:
        return GetPhaseComposition(MATERIAL_PHASE_GAS);
    // The feeds and port 4 end here too, so callers must expect null even for a valid port.
    default:
        return nullptr;
    }
}

int CSimuMixTower::PhaseState(CSimuConnPoint* point)
{
    return GetIOIndex(point) == kTopOutlet ? MATERIAL_PHASE_GAS : MATERIAL_PHASE_LIQUID;
}

double CSimuMixTower::GetGasOutFlowByP(double P, double dt)
{
    // PortStream gives null when no stream was bound to the top outlet at initialisation, and that
    // null is passed on as it is.
    return equipment::GasOutFlowAtPressure(m_pressure, P, PortStream(kTopOutlet), dt);
}

void CSimuMixTower::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kMixTowerVersion;
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    if (version == 1) {
        LoadPropertiesAndBindToData(ar);
    } else if (version == 0) {
        // A version 0 record holds no properties to read, so they are built as for a new column
        // and then registered.
        CreateDefaultProperty();
        RegisterAllProperties();
    } else {
        // The layout after an unknown version cannot be known, so the load stops before reading
        // further.
        throw CArchiveException(CArchiveException::badSchema, "a general column record of an unknown version");
    }
    // Reached only when loading, since storing has returned above; both accepted versions end with
    // the default ports.
    FillDefaultPortLayout();
}
