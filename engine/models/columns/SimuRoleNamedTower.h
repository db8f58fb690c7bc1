#pragma once

// A tray column whose points are told apart by role names ("闪蒸段进料",
// "吸收段顶部出料"): it keeps each point's role, binds the frame's locations
// from the roles of the sections' points, and offers the roles on the
// settings dialog's connection-point page.

#include "engine/core/ConnPointPositionSet.h"
#include "engine/core/SimuObjectType.h"
#include "engine/models/columns/ColumnRoles.h"
#include "engine/models/columns/SimuTrayColumn.h"

#include <span>
#include <vector>

class CArchive;
struct CSimuDeviceSettings;

class CSimuRoleNamedTower : public CSimuTrayColumn {
public:
    // The roles follow the points: entries of points gone are dropped.
    void DoAfterModifyConnPoint() override;

    const ConnPointPositionSet& GetConnPointPositionSet() const { return m_roles; }
    // The names of the tower's roles in its table's order.
    std::vector<CString> RoleNames() const;

protected:
    // roles: the tower's table of roles (static); type: the row of the
    // default points.
    CSimuRoleNamedTower(DWORD id, const CString& caption, SectionTrayCounts counts, Traits traits,
                        std::span<const ColumnRole> roles, SIMUOBJECT_TYPE type);
    CSimuRoleNamedTower(const CString& caption, SectionTrayCounts counts, Traits traits,
                        std::span<const ColumnRole> roles, SIMUOBJECT_TYPE type);

    // The points of the type's default row with their roles.
    void CreateDefaultComponent() override;

    // The role of the point: None for no point, Other for a name the tower
    // does not know.
    ColumnRole RoleOf(CSimuConnPoint* point) const;
    // A point in a role the tower knows; one in no role is bound to nothing,
    // and so is one whose role its rule cannot take (BindsConnPoint).
    bool IsPlaced(CSimuConnPoint* point) const override;
    const ConnPointPositionSet* PointRoleNames() const override { return &m_roles; }
    const CConnPointRoleRule& PointRoleRule() const override { return m_rule; }
    // The connection-point page with the roles and their names.
    void OfferRoles(CSimuDeviceSettings& settings) const;
    // The roles the page handed back, entries of points gone dropped; the
    // streams are bound again.
    void TakeRoles(const CSimuDeviceSettings& settings);
    // The roles in the record. A read replaces them; the tower binds them
    // (LocateRoles) once its whole record is read.
    void SerializeRoles(CArchive& ar);
    // The locations the frame binds, from the roles of the sections' points,
    // then the streams.
    void LocateRoles();

private:
    std::span<const ColumnRole> m_roleTable;
    SIMUOBJECT_TYPE m_type;
    ConnPointPositionSet m_roles;
    CConnPointRoleRule m_rule;
};
