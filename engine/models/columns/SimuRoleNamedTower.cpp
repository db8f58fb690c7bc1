/*
 * Keeps a table from connection points to role names and turns it into the locations and stream
 * bindings the tray-column frame works with. Whatever changes the points or their roles, be it
 * default creation, an edit of the points or the settings dialog, updates the role set first and
 * then locates the roles anew. Loading is the exception: it fills the role set and leaves the
 * locating to the derived tower.
 */
#include "engine/models/columns/SimuRoleNamedTower.h"

#include "engine/core/DeviceSettings.h"
#include "engine/models/DefaultConnPoints.h"
#include "platform/afx/Archive.h"

#include <utility>

// The table is held as a span, which owns nothing, so the roles passed in must outlive the tower.
CSimuRoleNamedTower::CSimuRoleNamedTower(DWORD id, const CString& caption, SectionTrayCounts counts, Traits traits,
                                         std::span<const ColumnRole> roles, SIMUOBJECT_TYPE type)
    : CSimuTrayColumn(id, caption, std::move(counts), std::move(traits)), m_roleTable(roles), m_type(type),
      m_rule(ColumnRoleRule(roles))
{
}

CSimuRoleNamedTower::CSimuRoleNamedTower(const CString& caption, SectionTrayCounts counts, Traits traits,
                                         std::span<const ColumnRole> roles, SIMUOBJECT_TYPE type)
    : CSimuTrayColumn(caption, std::move(counts), std::move(traits)), m_roleTable(roles), m_type(type),
      m_rule(ColumnRoleRule(roles))
{
}

void CSimuRoleNamedTower::CreateDefaultComponent()
{
    // Emptied before the default points fill it, so no role of an earlier set of points remains.
    m_roles = {};
    CreateDefaultConnPoints(*this, DefaultConnPointsOf(m_type), &m_roles);
    LocateRoles();
}

void CSimuRoleNamedTower::DoAfterModifyConnPoint()
{
    // Pruned before locating, so that no location is worked out from a point that has gone.
    m_roles = LiveConnPointPositions(m_roles);
    LocateRoles();
}

ColumnRole CSimuRoleNamedTower::RoleOf(CSimuConnPoint* point) const
{
    return FindColumnRole(m_roleTable, m_roles, point);
}

bool CSimuRoleNamedTower::IsPlaced(CSimuConnPoint* point) const
{
    const ColumnRoleKind kind = RoleOf(point).kind;
    // Both answers mean the tower has no use for the point: it has no role, or a name outside the
    // table.
    return kind != ColumnRoleKind::None && kind != ColumnRoleKind::Other;
}

std::vector<CString> CSimuRoleNamedTower::RoleNames() const
{
    return ColumnRoleNames(m_roleTable);
}

void CSimuRoleNamedTower::OfferRoles(CSimuDeviceSettings& settings) const
{
    settings.m_bConnPointPosition = true;
    settings.connPointPositions = m_roles;
    settings.connPointPositionNames = RoleNames();
    settings.connPointRoles = m_rule;
}

void CSimuRoleNamedTower::TakeRoles(const CSimuDeviceSettings& settings)
{
    m_roles = LiveConnPointPositions(settings.connPointPositions);
    LocateRoles();
}

void CSimuRoleNamedTower::SerializeRoles(CArchive& ar)
{
    if (ar.IsStoring()) {
        SaveConnPointPositionSet(m_roles, ar);
        return;
    }
    m_roles = {};
    LoadConnPointPositionSet(m_roles, ar);
}

void CSimuRoleNamedTower::LocateRoles()
{
    SetLocations(LocateColumnRoles(m_roleTable, m_roles));
    BindStreams();
}
