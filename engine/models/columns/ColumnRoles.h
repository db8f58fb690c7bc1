#pragma once

// The roles of a tower whose points are told apart by role names ("闪蒸段进料",
// "1段底部出料"): what each role is, and where the frame binds the streams of
// the roles that belong to its sections.

#include "engine/core/ConnPointPositionSet.h"
#include "engine/core/ConnPointRoleRule.h"
#include "engine/thermo/ConnPointLocationSet.h"

#include <span>
#include <vector>

class CSimuConnPoint;

// What a role's points are: a flash section's, the top gas space's, a
// section's top feed, bottom feed or bottom outlet, or a feed or outlet of a
// tower's own bottom holdup (the process gas among its feeds). None for no
// point, Other for a name the tower does not know.
enum class ColumnRoleKind {
    None,
    Other,
    FlashFeed,
    FlashTop,
    FlashBottom,
    Top,
    SectionTopFeed,
    SectionBottomFeed,
    SectionBottomOut,
    HoldupFeed,
    ProcessGasFeed,
    HoldupOut
};

struct ColumnRole {
    const char* name;
    ColumnRoleKind kind;
    int section; // 1-based, for the section roles and the top
    // How many points may bear it: the roles bound to a list any number,
    // a role the tower binds to one point exactly one.
    ConnPointRoleCount count = ConnPointRoleCount::Any;
};

// The role of the point by its name among the tower's roles.
ColumnRole FindColumnRole(std::span<const ColumnRole> table, const ConnPointPositionSet& roles, CSimuConnPoint* point);

// The locations of the points whose roles belong to the sections: top feeds
// and the top at their section's top, bottom feeds and outlets at its pool.
ConnPointLocationSet LocateColumnRoles(std::span<const ColumnRole> table, const ConnPointPositionSet& roles);

// The names, in the table's order, as the settings dialog offers them.
std::vector<CString> ColumnRoleNames(std::span<const ColumnRole> table);

// What the names must keep: feeds at inlets, the other roles at outlets,
// each role as many points as its count allows.
CConnPointRoleRule ColumnRoleRule(std::span<const ColumnRole> table);
