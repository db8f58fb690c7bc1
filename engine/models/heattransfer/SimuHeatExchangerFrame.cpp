/*
 * Keeps the link between an exchanger's connection points and its roles, where a role is an index
 * into m_names. The constructors derive the names and the rule from the default points, and
 * m_positions records which point bears which name. Initialising and modifying points rebind
 * m_roles from these two, while the partner lookups read m_positions directly.
 */
#include "engine/models/heattransfer/SimuHeatExchangerFrame.h"

#include "engine/core/DeviceSettings.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuStream.h"
#include "engine/models/DefaultConnPoints.h"

#include <algorithm>
#include <utility>

IMPLEMENT_DYNAMIC(CSimuHeatExchangerFrame, CSimuEquipment)

namespace {

// Unnamed points are skipped and later names move up: "A", "", "B" gives B index 1, not 2. An
// unnamed point ahead of a named one would therefore shift the inlet/outlet pairing.
std::vector<CString> RoleNamesOf(std::span<const DefaultConnPoint> defaults)
{
    std::vector<CString> names;
    for (const DefaultConnPoint& point : defaults)
        if (*point.name)
            names.emplace_back(point.name);
    return names;
}

} // namespace

// m_defaults is a span and owns nothing, so the table behind it must outlive the exchanger.
CSimuHeatExchangerFrame::CSimuHeatExchangerFrame(DWORD id, const CString& caption,
                                                 std::span<const DefaultConnPoint> defaults)
    : CSimuEquipment(id, caption), m_defaults(defaults), m_names(RoleNamesOf(defaults)),
      m_rule(RoleRuleOf(defaults, ConnPointRoleCount::One))
{
}

CSimuHeatExchangerFrame::CSimuHeatExchangerFrame(const CString& caption, std::span<const DefaultConnPoint> defaults)
    : CSimuEquipment(caption), m_defaults(defaults), m_names(RoleNamesOf(defaults)),
      m_rule(RoleRuleOf(defaults, ConnPointRoleCount::One))
{
}

void CSimuHeatExchangerFrame::CreateDefaultComponent()
{
    CreateDefaultConnPoints(*this, m_defaults, &m_positions);
}

bool CSimuHeatExchangerFrame::DoInitialize()
{
    m_roles.Bind(*this, m_positions, m_names);
    return true;
}

void CSimuHeatExchangerFrame::DoConfigure()
{
    CSimuEquipment::DoConfigure();
    // Clamped after the editor has run, so an entered 120 becomes 100 and -5 becomes 0.
    m_efficiency = std::clamp(m_efficiency, 0.0, 100.0);
}

void CSimuHeatExchangerFrame::EditPositions(std::vector<CString> offered)
{
    CSimuDeviceSettings settings;
    settings.m_bConnPointPosition = true;
    settings.connPointPositions = m_positions;
    settings.connPointPositionNames = offered.empty() ? m_names : std::move(offered);
    settings.connPointRoles = m_rule;
    // The dialog edits a copy, so m_positions stays untouched unless it is accepted.
    if (OpenDeviceSettings(*this, settings))
        m_positions = settings.connPointPositions;
}

void CSimuHeatExchangerFrame::DoAfterModifyConnPoint()
{
    // Must precede Bind, which reads the updated positions.
    m_positions = LiveConnPointPositions(m_positions);
    m_roles.Bind(*this, m_positions, m_names);
}

CSimuConnPoint* CSimuHeatExchangerFrame::GetThroughConnPoint(CSimuConnPoint* point)
{
    const CString name = PositionNameOf(m_positions, point);
    const auto role = std::find(m_names.begin(), m_names.end(), name);
    if (!point || role == m_names.end())
        return nullptr;
    const std::size_t n = static_cast<std::size_t>(role - m_names.begin());
    // Pairs are (0,1), (2,3) and so on: role 2 gives 3, role 3 gives 2. With five names, role 4
    // would give 5, which the bound below turns into null.
    const std::size_t partner = n % 2 == 0 ? n + 1 : n - 1;
    return partner < m_names.size() ? GetConnPointByPositionName(*this, m_positions, m_names[partner]) : nullptr;
}

bool CSimuHeatExchangerFrame::IsNamed(CSimuConnPoint* point, std::size_t role) const
{
    return point && role < m_names.size() && PositionNameOf(m_positions, point) == m_names[role];
}

// Pairs by the names given rather than by index parity, so a derived exchanger can link just some
// of its roles.
CSimuConnPoint* CSimuHeatExchangerFrame::PartnerByName(CSimuConnPoint* point, const CString& first,
                                                      const CString& second) const
{
    if (!point)
        return nullptr;
    const CString name = PositionNameOf(m_positions, point);
    if (name == first)
        return GetConnPointByPositionName(*this, m_positions, second);
    if (name == second)
        return GetConnPointByPositionName(*this, m_positions, first);
    return nullptr;
}
