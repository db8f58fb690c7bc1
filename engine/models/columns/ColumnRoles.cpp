/*
 * Ties a tower's role table to its connection points. A point's name is looked up in the table,
 * and the kind of role found decides which stage location the point gets. The direction rule and
 * the name list are built from the table alone, without any points.
 */
#include "engine/models/columns/ColumnRoles.h"

#include "engine/core/StreamDirection.h"
#include "engine/models/ConnPointRoles.h"

ColumnRole FindColumnRole(std::span<const ColumnRole> table, const ConnPointPositionSet& roles, CSimuConnPoint* point)
{
    // No point gives None and an unlisted name gives Other, so a caller can tell the two apart;
    // both carry an empty name and section 0.
    if (point == nullptr)
        return {"", ColumnRoleKind::None, 0};
    const CString name = PositionNameOf(roles, point);
    for (const ColumnRole& role : table) {
        if (name == role.name)
            return role;
    }
    return {"", ColumnRoleKind::Other, 0};
}

ConnPointLocationSet LocateColumnRoles(std::span<const ColumnRole> table, const ConnPointPositionSet& roles)
{
    ConnPointLocationSet locations;
    for (const auto& [point, name] : roles) {
        const ColumnRole role = FindColumnRole(table, roles, point);
        switch (role.kind) {
        case ColumnRoleKind::Top:
        case ColumnRoleKind::SectionTopFeed:
            // A top feed of section 3 is located at {3, 2}, and that section's bottom outlet at
            // {3, 1}.
            locations[point] = {role.section, 2};
            break;
        case ColumnRoleKind::SectionBottomFeed:
        case ColumnRoleKind::SectionBottomOut:
            locations[point] = {role.section, 1};
            break;
        // Flash, holdup and unknown points get no entry, so a caller must expect them to be absent
        // from the set.
        default:
            break;
        }
    }
    return locations;
}

CConnPointRoleRule ColumnRoleRule(std::span<const ColumnRole> table)
{
    CConnPointRoleRule rule;
    for (const ColumnRole& role : table) {
        switch (role.kind) {
        case ColumnRoleKind::FlashFeed:
        case ColumnRoleKind::SectionTopFeed:
        case ColumnRoleKind::SectionBottomFeed:
        case ColumnRoleKind::HoldupFeed:
        case ColumnRoleKind::ProcessGasFeed:
            rule.Set({role.name, kStreamDirectionInlet, role.count});
            break;
        // Every kind not listed above becomes an outlet, so a new kind of feed has to be added to
        // the cases.
        default:
            rule.Set({role.name, kStreamDirectionOutlet, role.count});
            break;
        }
    }
    return rule;
}

std::vector<CString> ColumnRoleNames(std::span<const ColumnRole> table)
{
    std::vector<CString> names;
    for (const ColumnRole& role : table)
        names.emplace_back(role.name);
    return names;
}
