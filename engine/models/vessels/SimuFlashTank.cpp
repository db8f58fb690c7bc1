/*
 * Steps, sets up and stores an unheated flash drum whose thermodynamics sit in the base class.
 * With a feed, each step balances material and heat over the connection points, then settles the
 * result by flashing it and updating level and pressure. The form, standing or lying, selects the
 * caption and default points at creation, so it must be set before then. The state, lag and
 * compositions carry over between steps and go into the archive.
 */
#include "engine/models/vessels/SimuFlashTank.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/models/DefaultConnPoints.h"
#include "platform/afx/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CSimuFlashTank, CSimuFlashVessel, 1)

namespace {

const CSimuObjectTypeRegistration kFlashTankHorizontal(SIMUOBJECT_FLASH_TANK_HORIZONTAL, SimuObjectKind::Device,
                                                       &CreateSimuObject<CSimuFlashTank>, 1);
const CSimuObjectTypeRegistration kFlashTankVertical(SIMUOBJECT_FLASH_TANK, SimuObjectKind::Device,
                                                     &CreateSimuObject<CSimuFlashTank>, 0);

constexpr std::int32_t kFlashTankVersion = 1;
constexpr const char* kFlashTankCaption = "闪蒸器";
// The 60 steps apply only while the drum is empty; with contents the base class uses its own step
// count and takes just the order, 1, from here.
constexpr CSimuFlashVessel::TemperatureLag kFlashTankTemperatureLag{60.0, 1};

std::vector<CString> FlashTankPositionNames()
{
    return {CSimuFlashVessel::kFeedName, CSimuFlashVessel::kGasOutletName, CSimuFlashVessel::kLiquidOutletName};
}

} // namespace

CSimuFlashTank::CSimuFlashTank() : CSimuFlashVessel(kFlashTankCaption, FlashTankPositionNames()) {}

CSimuFlashTank::CSimuFlashTank(DWORD id) : CSimuFlashVessel(id, kFlashTankCaption, FlashTankPositionNames()) {}

void CSimuFlashTank::CreateDefaultProperty()
{
    CSimuConnDevice::CreateDefaultProperty();
    AddStateProperties();
    // The state properties occupy bind indices 2 to 6, so the seven design values run from 7 to
    // 13.
    AddDesignProperties(7, m_form == 0 ? "高度" : "长度");
}

void CSimuFlashTank::CreateDefaultComponent()
{
    CreateDefaultConnPoints(
        *this, DefaultConnPointsOf(m_form == 0 ? SIMUOBJECT_FLASH_TANK : SIMUOBJECT_FLASH_TANK_HORIZONTAL),
        &m_positions);
    SetCompensateHistory(m_lag, m_design.initialTemperature);
}

int CSimuFlashTank::BalanceSign(CSimuConnPoint* point) const
{
    // Never 0, so no point is left out of the balance; any direction other than -1 counts as an
    // inlet.
    return point->GetStreamDirection() == -1 ? -1 : 1;
}

const CConnPointRoleRule& CSimuFlashTank::PointRoleRule() const
{
    static const CConnPointRoleRule rule =
        RoleRuleOf(DefaultConnPointsOf(SIMUOBJECT_FLASH_TANK), ConnPointRoleCount::Any);
    return rule;
}

void CSimuFlashTank::DoSimulationOnce(double dt)
{
    if (!HasFeedStream()) {
        CountedResetStep(*this, dt, [this] { ResetSystemCoolCondition(); });
        return;
    }
    if (m_state.resetPending) {
        CountedReset([this] {
            ResetSystemCoolCondition();
            // Cleared after the reset because ResetSystemCoolCondition sets the flag again; the
            // other order would reset the drum on every step.
            m_state.resetPending = false;
        });
    }
    // The balance must come first: SettleContents flashes the moles and temperature it leaves
    // behind.
    DoMaterialHeatBalance(0.0, dt, kFlashTankTemperatureLag);
    SettleContents(dt);
}

void CSimuFlashTank::Serialize(CArchive& ar)
{
    // Reading must mirror the writing order exactly. The non-condensable and set-aside gas moles
    // are not stored, since SettleContents derives them anew.
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kFlashTankVersion << m_state.resetPending << std::int32_t(m_form);
        ar << m_geometry.radius << m_geometry.heightOrLength << m_geometry.aboveGround << m_design.initialPressure
           << m_design.initialTemperature << m_design.designPressure << m_design.designTemperature
           << m_state.pressure << m_state.temperature << m_state.basePressure << m_state.levelHeight
           << m_state.level << m_state.liquidDensity << m_state.liquidMoles << m_state.gasMoles
           << m_state.solidMoles << m_reserved[0] << m_reserved[1] << m_state.flashTemperature;
        SaveConnPointPositionSet(m_positions, ar);
        WriteCoefficients(ar, true);
        WriteCompensateHistory(ar, m_lag, kLagStages);
        WriteMaterialSet(m_liquidShown, ar);
        WriteMaterialSet(m_vapourShown, ar);
        WriteMaterialSet(m_vapour, ar);
        SaveMixPMaterialSet(ar);
        SaveAllProperties(ar);
        return;
    }
    std::int32_t version = 0;
    std::int32_t form = 0;
    ar >> version >> m_state.resetPending >> form;
    m_form = form;
    ar >> m_geometry.radius >> m_geometry.heightOrLength >> m_geometry.aboveGround >> m_design.initialPressure
        >> m_design.initialTemperature >> m_design.designPressure >> m_design.designTemperature >> m_state.pressure
        >> m_state.temperature >> m_state.basePressure >> m_state.levelHeight >> m_state.level
        >> m_state.liquidDensity >> m_state.liquidMoles >> m_state.gasMoles >> m_state.solidMoles >> m_reserved[0]
        >> m_reserved[1] >> m_state.flashTemperature;
    LoadConnPointPositionSet(m_positions, ar);
    // A version 0 record holds no non-condensable list; trying to read one would misalign
    // everything after it.
    ReadCoefficients(ar, version > 0);
    ReadCompensateHistory(ar, m_lag, kLagStages);
    ReadMaterialSet(ar, &m_liquidShown);
    ReadMaterialSet(ar, &m_vapourShown);
    ReadMaterialSet(ar, &m_vapour);
    LoadMixPMaterialSet(ar);
    LoadPropertiesAndBindToData(ar);
}
