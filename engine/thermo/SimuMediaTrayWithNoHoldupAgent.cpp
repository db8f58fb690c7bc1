/*
 * Models a tray that keeps no contents from one tick to the next: what the balance brings in is
 * divided between a liquid and a vapour outlet, then the amounts are cleared. Equilibrate sends
 * condensable components out as liquid and the rest as vapour, while PassContentsOn leaves the
 * phases as the balance made them. Either one fills the outlet members that WriteOutlets copies to
 * the streams, so WriteOutlets has to follow them and come before the clearing.
 */
#include "engine/thermo/SimuMediaTrayWithNoHoldupAgent.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuStream.h"
#include "engine/thermo/BubbleDewPoint.h"
#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/TemperatureFromEnthalpy.h"
#include "platform/afx/Archive.h"

IMPLEMENT_SERIAL(CSimuMediaTrayWithNoHoldupAgent, CSimuMediaAgent, 0)

CSimuMediaTrayWithNoHoldupAgent::CSimuMediaTrayWithNoHoldupAgent()
{
    SetCaption("塔板介质类");
}

// The choice rests on fixed material IDs, so a new material counts as non-condensable until its ID
// is added here.
bool CSimuMediaTrayWithNoHoldupAgent::IsCondensable(const CSimuMaterial* material)
{
    const DWORD id = material->GetID();
    return (id >= 1 && id <= 6) || id == 15 || id == 20;
}

void CSimuMediaTrayWithNoHoldupAgent::Serialize(CArchive& ar)
{
    CSimuMediaAgent::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t(m_equilibriumOff) << std::int32_t(m_vaporOutPhase);
        return;
    }
    std::int32_t off = 0;
    std::int32_t phase = 1;
    ar >> off >> phase;
    m_equilibriumOff = off;
    m_vaporOutPhase = phase;
}

void CSimuMediaTrayWithNoHoldupAgent::ResetSystemCoolCondition()
{
    CSimuMediaAgent::ResetSystemCoolCondition();
    m_liquidOutAmount = 0;
    m_liquidOutTemperature = 20.0;
}

void CSimuMediaTrayWithNoHoldupAgent::DoSimulationOnce(double dt)
{
    // Repeated every tick, so compensation switched on elsewhere does not last into this balance.
    SetDynamicCompensate_OnOff(false);
    DoMassHeatTransferBalance(MATERIAL_PHASE_LIQUID_GAS, dt);
    if (m_equilibriumOff == 0)
        Equilibrate();
    else
        PassContentsOn();
    WriteOutlets();
    ClearAmountAndMass();
}

// Pools the liquid with the condensable gas, finds the temperature that holds the total heat, and
// caps it at the bubble point of the pool. Heat above the cap goes into m_enthalpySurplus and does
// not boil anything off.
void CSimuMediaTrayWithNoHoldupAgent::Equilibrate()
{
    const double liquidMoles = GetLiqMole();
    const double gasMoles = GetGasMole();
    MaterialSet* x = GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    MaterialSet* y = GetPhaseComposition(MATERIAL_PHASE_GAS);

    // The non-condensable part of the gas leaves as vapour.
    MaterialSet inert;
    double inertMoles = 0;
    if (gasMoles > 0) {
        for (const auto& [material, fraction] : *y) {
            if (IsCondensable(material))
                continue;
            inert[material] = fraction * gasMoles;
            inertMoles += fraction * gasMoles;
        }
    }
    inert = GetNormalizedMaterialSet(inert);
    // With only inert gas, or nothing at all, there is no liquid to balance, and the temperature
    // stays as the balance left it.
    if (liquidMoles <= 0 && gasMoles - inertMoles <= 0) {
        m_liquidOutAmount = 0;
        m_vaporOutAmount = inertMoles;
        m_vaporOutComposition = inert;
        return;
    }

    double T = Temperature();
    // The heat must be read before x and y are overwritten with the regrouped compositions below.
    const double H = GetMaterialSetGasEnthalpy(y, T) * gasMoles + GetMaterialSetLiquidEnthalpy(x, T) * liquidMoles;
    // A negative amount takes the inert gas back out: in 4 mol of gas with an inert fraction of
    // 0.25, the inert part is 4 * 0.25 - 1 = 0 and 3 mol of condensable gas remain.
    const MaterialSet condensableGas = MixMaterialSet(*y, inert, gasMoles, -inertMoles);
    MaterialSet condensable = MixMaterialSet(*x, condensableGas, liquidMoles, gasMoles - inertMoles);
    const double condensableMoles = liquidMoles + gasMoles - inertMoles;
    m_enthalpySurplus = 0;

    *x = condensable;
    *y = inert;
    m_phaseList.clear();
    // Moles serve as fractions until the normalisation: 3 mol condensable and 1 mol inert stand
    // for 0.75 and 0.25.
    SetPhaseFraction(MATERIAL_PHASE_LIQUID, condensableMoles);
    SetPhaseFraction(MATERIAL_PHASE_GAS, inertMoles);
    NormalizeMixPMaterialSet();
    // The divisor is above zero here, because the early return has dealt with contents that have
    // no condensable part.
    const double mixed = CalMixPMaterialSetTbyH(GetPhaseList(), H / (condensableMoles + inertMoles), T);
    if (mixed != kNoTemperature)
        T = mixed;

    if (CSimuConnDevice* owner = Owner()) {
        const double P = owner->GetDevicePressureByPosition(Position());
        const double bubble = CalBubblePointT(&condensable, &m_vaporOutComposition, P, T);
        // The liquid cannot leave hotter than its bubble point.
        if (bubble != kNoTemperature && bubble < T) {
            // The surplus is the total heat less what the liquid and the inert gas hold at the
            // bubble point, so it must be computed with bubble before T is lowered.
            m_enthalpySurplus = H - GetMaterialSetLiquidEnthalpy(&condensable, bubble) * condensableMoles
                - GetMaterialSetGasEnthalpy(&inert, bubble) * inertMoles;
            T = bubble;
        }
    }
    SetTemperature(T);
    m_liquidOutTemperature = T;
    // Replaces the equilibrium vapour that the bubble point search wrote into this member; only
    // the inert gas leaves as vapour.
    m_vaporOutComposition = inert;
    m_vaporOutAmount = inertMoles;
    m_liquidOutAmount = condensableMoles;
    // The inert gas now lives in the vapour outlet members, so the phase list is reduced to pure
    // liquid, which WriteOutlets hands to the liquid stream.
    m_phaseList.clear();
    SetPhaseFraction(MATERIAL_PHASE_LIQUID, 1.0);
}

void CSimuMediaTrayWithNoHoldupAgent::PassContentsOn()
{
    // Amounts and the gas composition are copied out before the phase list is cleared, since they
    // are read from the contents.
    m_vaporOutAmount = GetGasMole();
    m_vaporOutComposition = *GetPhaseComposition(MATERIAL_PHASE_GAS);
    m_liquidOutAmount = GetLiqMole();
    m_liquidOutTemperature = Temperature();
    m_phaseList.clear();
    SetPhaseFraction(MATERIAL_PHASE_LIQUID, 1.0);
}

void CSimuMediaTrayWithNoHoldupAgent::WriteOutlets()
{
    if (m_liquidOutStream) {
        MixPMaterialSet& contents = *GetPhaseList();
        m_liquidOutStream->SetMoleFlow(m_liquidOutAmount);
        m_liquidOutStream->SetMixPMaterialSet(&contents);
        // The division by 1000 turns grams into kilograms, given a molecular weight in g/mol.
        m_liquidOutStream->SetMassFlow(GetMixPMaterialSetMolecularWeight(&contents) * m_liquidOutAmount / 1000);
        m_liquidOutStream->SetTemperature(m_liquidOutTemperature);
    }
    if (m_vaporOutStream) {
        m_vaporOutStream->SetMoleFlow(m_vaporOutAmount);
        // The vapour goes out as a single phase, labelled with the configured m_vaporOutPhase.
        m_vaporOutStream->SetPhaseMaterialSet(&m_vaporOutComposition, 1.0,
                                              static_cast<MaterialPhaseState>(m_vaporOutPhase));
        m_vaporOutStream->SetMassFlow(GetMaterialSetMolecularWeight(&m_vaporOutComposition) * m_vaporOutAmount
                                      / 1000);
        m_vaporOutStream->SetTemperature(Temperature());
    }
}
