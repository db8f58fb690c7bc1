/*
 * Keeps a tray's state only so that its record can be loaded, reset and saved again. Saving always
 * writes the newest layout, while loading follows the version number found after the device part
 * and fills in what older layouts lack. Reading and writing share one field order, so a change to
 * one side needs the same change to the other.
 */
#include "engine/models/columns/DISC003AirInTray.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStream.h"
#include "engine/models/columns/ColumnArchive.h"
#include "engine/models/columns/InternalStream.h"
#include "platform/afx/Archive.h"

IMPLEMENT_SERIAL(CDISC003_AirInTray, CSimuConnDevice, VERSIONABLE_SCHEMA | 2)

namespace {

constexpr std::int32_t kAirInTrayRecordVersion = 2;
constexpr double kFirstLagStart = 20.0;
constexpr MaterialPhaseState kOutletPhases[] = {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS};

} // namespace

CDISC003_AirInTray::CDISC003_AirInTray()
{
    SetCaption("精馏塔塔板");
    // Only the first lag starts at 20; the second stays value-initialised until a record is
    // loaded.
    SetCompensateHistory(m_firstLag, kFirstLagStart);
}

CDISC003_AirInTray::~CDISC003_AirInTray() = default;

void CDISC003_AirInTray::ResetSystemCoolCondition()
{
    // The initial values come from the record, so a reset after loading returns to that record's
    // own starting state.
    m_pressure = m_initialPressure;
    m_temperature = m_initialTemperature;
    m_liquidPassed = false;
    m_gasPassed = false;
    ClearMixPMaterialSet();
}

void CDISC003_AirInTray::SerializeOutletRecords(CArchive& ar, std::int32_t version)
{
    // The liquid outlet's record comes before the gas outlet's, and this order is part of the
    // format.
    for (MaterialPhaseState phase : kOutletPhases) {
        CSimuStream scratch(0);
        if (ar.IsStoring()) {
            // The scratch stream is given the tray's initial temperature and its phase before
            // writing, so the stored record depends on nothing else in the tray.
            ResetInternalStream(scratch, m_initialTemperature, phase);
            WriteInternalStream(ar, &scratch);
        } else if (version == 0) {
            scratch.Serialize(ar);
        } else {
            ReadInternalStream(ar, &scratch);
        }
    }
}

void CDISC003_AirInTray::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kAirInTrayRecordVersion << m_pressure << m_temperature << m_initialTemperature << m_initialPressure << m_efficiency
           << static_cast<BYTE>(m_liquidPassed ? 1 : 0) << static_cast<BYTE>(m_gasPassed ? 1 : 0);
        SerializeOutletRecords(ar, kAirInTrayRecordVersion);
        WriteCompensateHistory(ar, m_firstLag, kLagStages);
        WriteCompensateHistory(ar, m_secondLag, kLagStages);
        SaveAllProperties(ar);
        return;
    }
    const std::int32_t version = ReadRecordVersion(ar, kAirInTrayRecordVersion, "an air-feed tray record");
    ar >> m_pressure >> m_temperature >> m_initialTemperature >> m_initialPressure >> m_efficiency;
    if (version == 0) {
        // The extra integer has to be consumed, or every later field would be read from the wrong
        // place.
        std::int32_t dropped = 0;
        ar >> dropped;
    }
    BYTE liquidPassed = 0;
    BYTE gasPassed = 0;
    ar >> liquidPassed >> gasPassed;
    m_liquidPassed = liquidPassed != 0;
    m_gasPassed = gasPassed != 0;
    SerializeOutletRecords(ar, version);
    ReadCompensateHistory(ar, m_firstLag, kLagStages);
    // Only the current version stores a second lag. A version 1 record with the gas flag clear,
    // and any version 0 record, leaves that lag as it was before loading.
    if (version == kAirInTrayRecordVersion)
        ReadCompensateHistory(ar, m_secondLag, kLagStages);
    else if (version == 1 && m_gasPassed)
        SetCompensateHistory(m_secondLag, kGasLagOfOlderRecords);
    LoadPropertiesAndBindToData(ar);
}
