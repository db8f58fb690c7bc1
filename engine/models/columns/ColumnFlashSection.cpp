#include "engine/models/columns/ColumnFlashSection.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/VesselGasPressure.h"
#include "engine/models/columns/DrivenLine.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr double kTemperatureLagSteps = 3.0;
constexpr int kTemperatureLagOrder = 2;
// Below this the gas space has no volume and keeps its pressure.
constexpr double kLeastGasSpaceVolume = 1e-5; // m3

} // namespace

CColumnFlashSection::CColumnFlashSection()
{
    SetCompensateHistory(m_temperatureLag, equipment::kDefaultTemperature);
}

void CColumnFlashSection::Bind(std::vector<CSimuStream*> feeds, std::vector<CSimuConnPoint*> topOutlets,
                               CSimuStream* bottomOutlet)
{
    m_feeds = std::move(feeds);
    m_topOutlets = std::move(topOutlets);
    m_bottomOutlet = bottomOutlet;
}

bool CColumnFlashSection::IsTopOutletUnlinked() const
{
    return std::ranges::none_of(m_topOutlets, [](const CSimuConnPoint* point) { return point->GetLinkStream(); });
}

void CColumnFlashSection::Step(double dt, double radius, double height, MaterialSet& efficiencies)
{
    double enthalpy = GetMaterialSetGasEnthalpy(&m_gas, m_temperature) * m_gasMoles;
    MaterialSet separated;
    MaterialSet passing;
    MaterialSet liquid;
    double separatedMoles = 0.0;
    double passingMoles = 0.0;
    double liquidMoles = 0.0;
    for (CSimuStream* feed : m_feeds) {
        if (feed == nullptr || feed->MoleFlow() == 0.0)
            continue;
        const double flow = feed->MoleFlow();
        const double gasMoles = flow * feed->GetPhaseFraction(MATERIAL_PHASE_GAS);
        const MaterialSet& gas = *feed->GetPhaseComposition(MATERIAL_PHASE_GAS);
        enthalpy += GetMaterialSetGasEnthalpy(&gas, feed->Temperature()) * gasMoles;
        for (const auto& [component, fraction] : gas) {
            const double share = std::clamp(efficiencies[component], 0.0, 1.0);
            const double moles = fraction * gasMoles;
            if (share > 0.0) {
                separated[component] += moles * share;
                separatedMoles += moles * share;
            }
            if (share < 1.0) {
                passing[component] += moles * (1.0 - share);
                passingMoles += moles * (1.0 - share);
            }
        }
        const double liquidFed = flow * feed->GetPhaseFraction(MATERIAL_PHASE_LIQUID);
        const MaterialSet& fedLiquid = *feed->GetPhaseComposition(MATERIAL_PHASE_LIQUID);
        enthalpy += GetMaterialSetLiquidEnthalpy(&fedLiquid, feed->Temperature()) * liquidFed;
        liquid = MixMaterialSet(std::move(liquid), fedLiquid, liquidMoles, liquidFed);
        liquidMoles += liquidFed;
    }
    separated = GetNormalizedMaterialSet(std::move(separated));
    passing = GetNormalizedMaterialSet(std::move(passing));

    m_gas = MixMaterialSet(m_gas, separated, m_gasMoles, separatedMoles);
    m_gasMoles += separatedMoles;
    const double held = m_gasMoles + passingMoles + liquidMoles;
    if (separatedMoles + passingMoles + liquidMoles > 0.0) {
        MaterialSet liquidPart = liquid;
        MaterialSet gasPart = MixMaterialSet(m_gas, passing, m_gasMoles, passingMoles);
        MixPMaterialSet contents{{MATERIAL_PHASE_LIQUID, &liquidPart, liquidMoles / held},
                                 {MATERIAL_PHASE_GAS, &gasPart, (m_gasMoles + passingMoles) / held}};
        const double t = CalMixPMaterialSetTbyH(&contents, enthalpy / held, m_temperature);
        if (t != kNoTemperature)
            m_temperature = DoDynamicCompensate(t, kTemperatureLagSteps, kTemperatureLagOrder, m_temperatureLag);
    }
    m_pressure = SolvePressure(separatedMoles, radius, height, dt);
    for (CSimuConnPoint* point : m_topOutlets) {
        if (const CSimuStream* stream = point->GetLinkStream())
            m_gasMoles = std::max(m_gasMoles - stream->MoleFlow(), 0.0);
    }
    DriveBottomLine(liquid, liquidMoles, passing, passingMoles);
}

double CColumnFlashSection::SolvePressure(double molesIn, double radius, double height, double dt)
{
    const double volume = std::numbers::pi * radius * radius * height;
    if (!(volume >= kLeastGasSpaceVolume))
        return m_pressure;
    return equipment::SolveGasSpacePressure(molesIn, m_pressure, m_temperature, volume, m_pressure, [&](double trial) {
        return equipment::GasOutMolesAtPressure(m_pressure, trial, m_topOutlets, dt);
    });
}

void CColumnFlashSection::DriveBottomLine(const MaterialSet& liquid, double liquidMoles, const MaterialSet& gas,
                                          double gasMoles)
{
    CSimuStreamLine* line = m_bottomOutlet != nullptr ? m_bottomOutlet->GetOwner() : nullptr;
    if (line == nullptr)
        return;
    if (liquidMoles + gasMoles > 0.0)
        DriveLine(*line, m_temperature, liquid, liquidMoles, gas, gasMoles);
    else
        DriveLineEmpty(*line, m_temperature);
}

void CColumnFlashSection::Reset(double temperature, double pressure)
{
    m_gasMoles = 0.0;
    m_pressure = pressure;
    m_temperature = temperature;
    m_gas.clear();
    SetCompensateHistory(m_temperatureLag, temperature);
    if (CSimuStreamLine* line = m_bottomOutlet != nullptr ? m_bottomOutlet->GetOwner() : nullptr)
        DriveLineEmpty(*line, temperature);
}

void CColumnFlashSection::SerializeState(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_gasMoles << m_pressure << m_temperature;
    else
        ar >> m_gasMoles >> m_pressure >> m_temperature;
}

void CColumnFlashSection::SerializeLag(CArchive& ar)
{
    if (ar.IsStoring())
        WriteCompensateHistory(ar, m_temperatureLag, kLagStages);
    else
        ReadCompensateHistory(ar, m_temperatureLag, kLagStages);
}

void CColumnFlashSection::SerializeGas(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreMaterialSet(ar, &m_gas);
        return;
    }
    m_gas.clear();
    ReadMaterialSet(ar, &m_gas);
}
