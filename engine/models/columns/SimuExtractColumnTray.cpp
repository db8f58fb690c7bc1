/*
 * Steps one extraction tray: it gathers liquid, works out how much of each component belongs to
 * the light phase and puts that part on the tray's outlet stream. A step needs ResetTrayHoldup
 * first, then FillTray for each phase poured in, then DoSimulationOnce, which adds the inlets'
 * liquid and ends in SendUp. These methods share the free volume, the holdup and the composition;
 * the fractions refer to the holdup, so the two have to change together. Serialize keeps this
 * state but not the links to the streams.
 */
#include "engine/models/columns/SimuExtractColumnTray.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStream.h"
#include "engine/models/columns/ColumnArchive.h"
#include "engine/models/columns/InternalStream.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuMaterial.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

IMPLEMENT_SERIAL(CSimuExtractColumnTray, CSimuConnDevice, VERSIONABLE_SCHEMA | 2)

namespace {

constexpr std::int32_t kExtractTrayRecordVersion = 2;
// Keeps the divisions of a tray without density or weight finite.
constexpr double kExtractTrayGuard = 0.00001;
// The phase-equilibrium constants are asked at this temperature, whatever
// the tray's.
constexpr double kEquilibriumTemperature = 20.0;
constexpr int kLightPhase = 1;
// A rising share this close to 0 or 1 counts as nothing or as the whole component.
constexpr double kWholeOrNothing = 1e-10;

} // namespace

bool HasMoreThanTwoComponents(MaterialSet composition)
{
    // Traces do not count: fractions of 0.6, 0.399999 and 0.000001 make two components.
    return std::count_if(composition.begin(), composition.end(), [](const auto& e) { return e.second > 1e-5; }) > 2;
}

CSimuExtractColumnTray::CSimuExtractColumnTray() : m_outlet(std::make_unique<CSimuStream>(0))
{
    SetCaption("萃取塔塔板");
}

// Defined here because deleting the outlet needs the complete CSimuStream, which the header only
// declares.
CSimuExtractColumnTray::~CSimuExtractColumnTray() = default;

void CSimuExtractColumnTray::ResetTrayHoldup()
{
    // The setters leave the free volume alone, so new geometry counts from this call on. Radius 1
    // m and height 2.06 m give about 6.47 m³.
    m_freeVolume = std::numbers::pi * m_radius * m_radius * m_trayHeight;
    m_holdupMoles = 0.0;
    m_composition.clear();
}

void CSimuExtractColumnTray::FillTray(double& amount, MaterialSet composition)
{
    if (amount <= 0.0) {
        amount = 0.0;
        return;
    }
    // A full tray leaves amount as it is, so the caller still has it for another tray.
    if (m_freeVolume <= 0.0)
        return;
    const double density = GetMaterialSetDensity(&composition, MATERIAL_PHASE_LIQUID, m_temperature, m_pressure);
    const double weight = GetMaterialSetMolecularWeight(&composition);
    // g/mol times mol over 1000 is kg: 1000 mol at 18 g/mol and 1000 kg/m³ need 0.018 m³.
    const double volume = weight * amount / 1000.0 / (density + kExtractTrayGuard);
    double taken = amount;
    if (volume > m_freeVolume) {
        // The volume formula turned round: with 0.009 m³ free, about 500 of those 1000 mol are
        // taken. The guards only lower the result, so it cannot exceed amount.
        taken = 1000.0 * density * m_freeVolume / (weight + kExtractTrayGuard);
        m_freeVolume = 0.0;
    } else {
        m_freeVolume -= volume;
    }
    amount -= taken;
    // Mixed before the holdup grows, because the old holdup is the weight of the old composition.
    m_composition = MixMaterialSet(m_composition, composition, m_holdupMoles, taken);
    m_holdupMoles += taken;
}

void CSimuExtractColumnTray::DoSimulationOnce(double)
{
    for (CSimuStream* inlet : m_inlets) {
        const double added = inlet->MoleFlow() * inlet->GetPhaseFraction(MATERIAL_PHASE_LIQUID);
        m_composition = MixMaterialSet(m_composition, *inlet->GetPhaseComposition(MATERIAL_PHASE_LIQUID),
                                       m_holdupMoles, added);
        m_holdupMoles += added;
    }
    // A component splits between the phases by K; A and B are the volumes
    // the light and the heavy phase would take. A component without
    // density or whose K leaves no split (K = -1) stays on the tray.
    struct Share {
        double moles;
        double k;
        bool splits;
    };
    std::vector<Share> shares;
    shares.reserve(m_composition.size());
    double light = 0.0;
    double heavy = 0.0;
    for (const auto& [material, fraction] : m_composition) {
        const double k = material->GetPhaseEquilibrium(kEquilibriumTemperature, kLightPhase);
        const double density = material->GetDensity(m_temperature, m_pressure, MATERIAL_PHASE_LIQUID);
        const bool splits = density > 0.0 && 1.0 + k != 0.0;
        // Components that do not split are listed too, so that the second pass can walk this list
        // and the composition side by side.
        shares.push_back({fraction * m_holdupMoles, k, splits});
        if (!splits)
            continue;
        const double volume = fraction * m_holdupMoles * material->GetMolecularWeight() / 1000.0 / density;
        // K = 3 counts three quarters of the component's volume as light and one quarter as heavy.
        light += volume * k / (1.0 + k);
        heavy += volume / (1.0 + k);
    }
    // With at most two components the content is not divided: all of it rises when the light
    // volume is at least the heavy one, otherwise nothing does.
    if (!HasMoreThanTwoComponents(m_composition)) {
        if (light < heavy)
            SendUp({}, 0.0);
        else
            SendUp(m_composition, m_holdupMoles);
        return;
    }
    MaterialSet rising;
    double risingMoles = 0.0;
    if (light > 0.0 && heavy > 0.0) {
        auto share = shares.begin();
        for (const auto& [material, fraction] : m_composition) {
            const Share& s = *share++;
            // K is weighted by the phase volumes: K = 3 with 0.02 m³ light and 0.06 m³ heavy gives
            // 0.06 / 0.12, so half of the component rises.
            const double b = s.splits ? s.k * light / (s.k * light + heavy) : 0.0;
            if (std::fabs(b) < kWholeOrNothing)
                continue;
            const double moles = std::fabs(b - 1.0) < kWholeOrNothing ? s.moles : b * s.moles;
            rising[material] = moles;
            risingMoles += moles;
        }
    }
    // Until here rising holds moles, not fractions. The holdup is not lowered by what rises.
    SendUp(GetNormalizedMaterialSet(std::move(rising)), risingMoles);
}

void CSimuExtractColumnTray::SendUp(MaterialSet composition, double moles)
{
    const double mass = GetMaterialSetMolecularWeight(&composition) * moles / 1000.0;
    CarryPhaseOnInternalStream(*m_outlet, moles, mass, m_temperature, composition, MATERIAL_PHASE_LIQUID);
}

void CSimuExtractColumnTray::ResetSystemCoolCondition()
{
    m_pressure = 101325.0;
    m_temperature = 20.0;
    // No free volume means that FillTray takes nothing until ResetTrayHoldup has run.
    m_freeVolume = 0.0;
    m_holdupMoles = 0.0;
    m_composition.clear();
}

void CSimuExtractColumnTray::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kExtractTrayRecordVersion << m_radius << m_trayHeight << m_pressure << m_temperature << m_freeVolume
           << m_holdupMoles;
        StoreMaterialSet(ar, &m_composition);
        return;
    }
    const std::int32_t version = ReadRecordVersion(ar, kExtractTrayRecordVersion, "an extraction tray record");
    if (version < kExtractTrayRecordVersion) {
        ReadOlderRecord(ar, version);
        return;
    }
    ar >> m_radius >> m_trayHeight >> m_pressure >> m_temperature >> m_freeVolume >> m_holdupMoles;
    m_composition.clear();
    ReadMaterialSet(ar, &m_composition);
}

void CSimuExtractColumnTray::ReadOlderRecord(CArchive& ar, std::int32_t version)
{
    double dropped = 0.0;
    BYTE droppedFlag = 0;
    std::int32_t droppedInt = 0;
    ar >> m_radius >> m_trayHeight >> m_pressure >> m_temperature >> droppedFlag;
    // Version 1 has three doubles after the flag, version 0 only one. Each read must match the
    // stored size, or the streams and properties behind it are read from the wrong place.
    if (version == 1)
        ar >> dropped >> dropped;
    ar >> dropped;
    for (int stream = 0; stream < 2; ++stream) {
        ar >> dropped >> dropped >> dropped >> droppedInt;
        CSimuStream scratch(0);
        scratch.LoadMixPMaterialSet(ar);
    }
    LoadPropertiesAndBindToData(ar);
}
