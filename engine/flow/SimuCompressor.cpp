/*
 * Raises the pressure of the line it sits in and works out the temperature of the gas leaving it.
 * The line asks for the added pressure, resistance and blockage separately, and the answers follow
 * from the running switch and the fault index. Temperature and composition are looked up through
 * the stream at the first connection point. The outlet pressure kept in the parameters is a
 * by-product of these queries, so it is as recent as the last one that wrote it.
 */
#include "engine/flow/SimuCompressor.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/flow/FlowLaws.h"
#include "platform/afx/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CSimuCompressor, CSimuFlowElement, 2)

namespace {

const CSimuObjectTypeRegistration kCompressorRegistration(SIMUOBJECT_COMPRESSOR, SimuObjectKind::Device,
                                                          &CreateSimuObject<CSimuCompressor>);

constexpr double kDefaultInletTemperature = 20.0;

} // namespace

CSimuCompressor::CSimuCompressor() : CSimuFlowElement("压缩机")
{
    Faults() = {"无法启动"};
}

CSimuCompressor::CSimuCompressor(DWORD id) : CSimuFlowElement(id, "压缩机")
{
    Faults() = {"无法启动"};
}

void CSimuCompressor::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    CBaseQuorvel* engine = GetSimuEngine();
    if (!engine)
        return;
    for (auto& property : m_parameters.MakeProperties(*engine, kMaxTemperatureBindIndex, kMaxIncreaseBindIndex))
        AddProperty(std::move(property));
    CSimuProperty* composition = AddProperty(std::make_unique<CSimuPropertyListComposition>(
        engine->GetnerateNewPropertyID(), kCompositionBindIndex, "组份", GetPhaseList()));
    composition->SetUnitString("水 Water");
    composition->SetReadOnly(true);
    AddProperty(m_parameters.MakeSwitchProperty(*engine, kSwitchBindIndex));
}

void CSimuCompressor::CreateDefaultComponent()
{
    // The inlet is added first because Temperature and MixPhaseMaterialSet look for it at index 0.
    flow::AddDefaultPort(*this, 1.0, 0.65, 1);
    flow::AddDefaultPort(*this, 0.65, 0.9, -1);
}

void CSimuCompressor::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{2};
        m_parameters.SerializeState(ar);
        m_parameters.SerializeLimits(ar);
        SaveMixPMaterialSet(ar);
        SaveAllProperties(ar);
        return;
    }
    // Reading follows the order of writing, and the version decides which blocks are present; a
    // block read from a record without it would shift all that follows.
    std::int32_t version = 0;
    ar >> version;
    m_parameters.SerializeState(ar);
    if (version != 0) {
        m_parameters.SerializeLimits(ar);
    } else {
        // Version 0 records hold no limits, so these values stand in for them.
        m_parameters.maxDischargeTemperature = 100.0;
        m_parameters.maxPressureIncrease = 1013250.0;
    }
    if (version > 1)
        LoadMixPMaterialSet(ar);
    LoadPropertiesAndBindToData(ar);
}

void CSimuCompressor::DoConfigure()
{
    flow::OpenPropertyEditor(*this, this);
}

void CSimuCompressor::ResetSystemCoolCondition()
{
    m_parameters.ResetCold();
}

double CSimuCompressor::GetAdditionPressure()
{
    // With an inlet at 100000 and a rise of 250000 the outlet pressure becomes 350000; without
    // compression it equals the inlet's.
    const double inlet = LineInletPressure();
    const double rise = Compressing() ? m_parameters.PressureIncrease(inlet, m_parameters.stages) : 0.0;
    m_parameters.outletPressure = inlet + rise;
    return rise;
}

bool CSimuCompressor::IsBlocked()
{
    // The fault outranks the switch: a compressor switched on still blocks, and its outlet
    // pressure is cleared as a side effect of asking.
    if (GetFaultIndex() == CannotStart) {
        m_parameters.outletPressure = 0.0;
        return true;
    }
    return !m_parameters.running;
}

double CSimuCompressor::Resistance()
{
    if (GetFaultIndex() == CannotStart) {
        m_parameters.outletPressure = 0.0;
        return flow::kBlockedResistance;
    }
    // A running compressor adds no resistance, since its whole effect on the line is the rise from
    // GetAdditionPressure.
    return m_parameters.running ? 0.0 : flow::kBlockedResistance;
}

double CSimuCompressor::Temperature()
{
    // Follows the inlet's stream back to the device it comes from and asks for the temperature at
    // that very point. Where the chain breaks or the answer is not finite, the default inlet
    // temperature is used.
    double inletTemperature = kDefaultInletTemperature;
    CSimuConnPoint* inlet = GetConnPointByIndex(0);
    CSimuStream* stream = inlet ? inlet->GetLinkStream() : nullptr;
    CSimuConnPoint* from = stream ? stream->GetFromConnPoint() : nullptr;
    if (from && from->GetOwner())
        inletTemperature = flow::FiniteOr(from->GetOwner()->Temperature(from), kDefaultInletTemperature);
    return m_parameters.Discharge(inletTemperature, Compressing());
}

MixPMaterialSet* CSimuCompressor::MixPhaseMaterialSet()
{
    CSimuConnPoint* inlet = GetConnPointByIndex(0);
    CSimuStream* stream = inlet ? inlet->GetLinkStream() : nullptr;
    // The list still belongs to the stream; callers get no copy.
    return stream ? stream->GetPhaseList() : nullptr;
}

void CSimuCompressor::SetMixPhaseMaterialSet(MixPMaterialSet& phases)
{
    // Copied first: the phases may be this compressor's own.
    struct PhaseCopy {
        MaterialPhaseState phase;
        double fraction;
        MaterialSet composition;
    };
    std::vector<PhaseCopy> copies;
    // Entries without a composition or with a phase outside liquid to solid are dropped, which
    // also makes the cast below valid.
    for (const PhaseMaterialSet& entry : phases)
        if (entry.composition && entry.phase >= MATERIAL_PHASE_LIQUID && entry.phase <= MATERIAL_PHASE_SOLID)
            copies.push_back({static_cast<MaterialPhaseState>(entry.phase), entry.fraction, *entry.composition});
    // All three phases are emptied first, so one missing from the new set does not keep its old
    // amounts.
    for (MaterialPhaseState phase : {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS, MATERIAL_PHASE_SOLID})
        ZeroPhaseMaterialSet(phase);
    for (const PhaseCopy& copy : copies) {
        SetPhaseFraction(copy.phase, copy.fraction);
        for (const auto& [material, amount] : copy.composition)
            SetPhaseMaterialFraction(material, copy.phase, amount);
    }
    // The property shows the phase list, so it is refreshed once the list is complete.
    if (auto* composition = dynamic_cast<CSimuPropertyListComposition*>(GetBindDataProperty(kCompositionBindIndex)))
        composition->SyncWithPhaseList(GetPhaseList());
}

CSimuCompressor& CSimuCompressor::CopyParameters(CSimuCompressor& source)
{
    SetCaption(flow::CopiedCaption(source));
    m_parameters.CopyLawFrom(source.m_parameters);
    return *this;
}
