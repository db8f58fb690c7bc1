/*
 * Implements what is common to both kinds of network boundary, told apart by the sink flag fixed
 * at construction. Temperature, pressure and phase live in plain members; the properties built
 * over them let the editor and the archive reach the same values, while the queries read the
 * members directly and ignore which point asks. Contents edited or copied in have to be followed
 * by RegisterComposition, which carries them over to the composition property.
 */
#include "engine/core/SimuBoundaryDevice.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuPropertyDouble.h"
#include "engine/core/SimuPropertyEnum.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/core/StreamDirection.h"
#include "platform/afx/Archive.h"

#include <cstdint>

IMPLEMENT_DYNAMIC(CSimuBoundaryDevice, CSimuConnDevice)

CSimuBoundaryDevice::CSimuBoundaryDevice(DWORD id, CString caption, bool sink) : CSimuConnDevice(id), m_sink(sink)
{
    SetCaption(std::move(caption));
    SetMixPhaseState(MATERIAL_PHASE_LIQUID);
}

CSimuBoundaryDevice::CSimuBoundaryDevice(CString caption, bool sink) : CSimuBoundaryDevice(0, std::move(caption), sink)
{
}

// The base call adds the tag as bind index 1, so the settings here continue from 2. With no engine
// there is no source of property IDs: nothing is added and the kept pointers stay null, which
// IsFollowing answers with false.
void CSimuBoundaryDevice::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    const auto id = [engine] { return engine->GetnerateNewPropertyID(); };
    m_temperatureProperty =
        AddProperty(std::make_unique<CSimuPropertyDouble>(id(), 2, "温度", &m_temperature), "℃", m_sink);
    AddProperty(std::make_unique<CSimuPropertyDouble>(id(), 3, "压力", &m_pressure), "Pa", false);
    m_phaseProperty = AddProperty(std::make_unique<CSimuPropertyEnum>(id(), 4, "相态", &m_phaseState), "", true);
    m_compositionProperty =
        AddProperty(std::make_unique<CSimuPropertyListComposition>(id(), 5, "组份", GetPhaseList()), "水 Water",
                    m_sink);
}

void CSimuBoundaryDevice::CreateDefaultComponent()
{
    CSimuConnPoint* point = CreateConnPoint();
    if (!point)
        return;
    if (m_sink) {
        point->SetXYZPosition(0.0, 0.0, 0.5);
        point->SetStreamDirection(kStreamDirectionInlet);
    } else {
        point->SetXYZPosition(1.0, 0.0, 0.5);
        point->SetStreamDirection(kStreamDirectionOutlet);
    }
}

void CSimuBoundaryDevice::Serialize(CArchive& ar)
{
    // Reading has to mirror the writing order exactly: base part, version, three values, contents,
    // then properties.
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0} << m_temperature << m_pressure << m_phaseState;
        SaveMixPMaterialSet(ar);
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_temperature >> m_pressure >> m_phaseState;
    LoadMixPMaterialSet(ar);
    LoadPropertiesAndBindToData(ar);
}

void CSimuBoundaryDevice::DoConfigure()
{
    // With no dialogs installed the call does nothing, and the composition is left as it was.
    if (CSimuEngineDialogs* dialogs = CSimuEngineDialogs::Installed()) {
        dialogs->EditProperties(*this, this);
        RegisterComposition();
    }
}

int CSimuBoundaryDevice::PhaseState(CSimuConnPoint*)
{
    return static_cast<int>(m_phaseState);
}

double CSimuBoundaryDevice::Temperature(CSimuConnPoint*)
{
    return m_temperature;
}

double CSimuBoundaryDevice::Pressure(CSimuConnPoint*)
{
    return m_pressure;
}

bool CSimuBoundaryDevice::hasStorageSpace(CSimuConnPoint*)
{
    return true;
}

void CSimuBoundaryDevice::RegisterSelfToSimuEngine(CMarvoltSimuEngine* engine)
{
    engine->RegisterMainEquipment(this);
}

CSimuBoundaryDevice& CSimuBoundaryDevice::CopyParameters(CSimuConnDevice& other)
{
    // Copying from itself would only append the suffix to its own caption, so it stops here.
    if (&other == this)
        return *this;
    SetCaption(other.GetCaption() + "新的复制");
    // Read through the virtual queries, so any connectable device can be the origin; one that
    // keeps the base answers gives 20.0 and 101325.0.
    m_temperature = other.Temperature(nullptr);
    m_pressure = other.Pressure(nullptr);
    SetMixPhaseState(other.PhaseState(nullptr));
    UpdateMixPMaterialSet(other.GetMixPMaterialSet(nullptr));
    RegisterComposition();
    return *this;
}

void CSimuBoundaryDevice::RegisterComposition()
{
    DoRegisterMixPCompostion(m_compositionProperty);
}

bool CSimuBoundaryDevice::IsFollowing(const CSimuProperty* property)
{
    return property && property->isReadOnly();
}
