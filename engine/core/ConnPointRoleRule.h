#pragma once

// What a device's position names must keep for the device to tell its
// points apart: each role's name, which way material passes at the points
// that may bear it, and how many points may bear it (a coolant outlet
// exactly one, feeds any number). The settings dialog's connection-point
// page refuses an assignment that breaks it; a device without a rule takes
// any names.

#include "engine/core/ConnPointPositionSet.h"
#include "platform/afx/String.h"

#include <vector>

class CSimuConnDevice;
class CSimuConnPoint;

// How many points may bear a role.
enum class ConnPointRoleCount {
    One,       // exactly one: a role the device needs once
    AtMostOne, // none or one: a role the device may do without
    Any,       // none, one or several
};

struct ConnPointRole {
    CString name;
    int direction = 1; // the points' stream direction: 1 inlet, -1 outlet
    ConnPointRoleCount count = ConnPointRoleCount::One;
};

class CConnPointRoleRule {
public:
    bool IsEmpty() const { return m_roles.empty(); }
    const std::vector<ConnPointRole>& Roles() const { return m_roles; }

    // Adds the role, or changes the direction and count of the role of
    // that name.
    CConnPointRoleRule& Set(const ConnPointRole& role);
    // Changes the count of the role of that name; nothing for a name the
    // rule does not hold.
    CConnPointRoleRule& SetCount(const CString& name, ConnPointRoleCount count);

    // Why the assignment is refused; empty when it keeps the rule (and
    // always without roles). Refused: a point bearing no role of its
    // direction (an empty or unknown name, an inlet's name on an outlet),
    // a role of one point borne by several, a role of exactly one point
    // borne by none.
    CString Refusal(const ConnPointPositionSet& positions) const;

    // Whether the device can bind the point to the role its name gives:
    // not when the name is a role of the other direction, nor when it is a
    // single role (One, AtMostOne) that a point before it in the device's
    // point list already bears, with the right direction. Of a doubled
    // single role the first point works, the one the device's lookups of
    // a role's point find first. A name the rule does not hold (or no
    // name) is the device's own affair: true, as for every point under a
    // rule without roles. For the names a stored file may hold although
    // the page refuses them.
    bool Binds(const CSimuConnDevice& device, const ConnPointPositionSet& positions,
               CSimuConnPoint* point) const;

    bool operator==(const CConnPointRoleRule&) const = default;

private:
    const ConnPointRole* Find(const CString& name) const;

    std::vector<ConnPointRole> m_roles;
};

// The message of an assignment that gives a role to several points, or a
// name that does not suit a point's direction.
extern const char* const kConnPointPositionErrorText;
