#pragma once

// What the four heat exchangers share: flows pass through them without
// holdup, from an inlet point to its partner outlet ("管程进料点" to
// "管程出料点", "壳程进料点" to "壳程出料点", ...), told apart by the position
// names the modeller gives the points. The stream lines run through the
// exchanger; each tick the exchanger decides what leaves and writes it into
// its outlet streams. Position names are chosen on the settings dialog,
// which refuses an assignment that breaks the roles' rule: each point bears
// a role of its direction, and each role one point (a device lets several
// points share the roles that it takes as a list). A point whose stored name
// breaks it is bound to nothing (CSimuConnDevice::BindsConnPoint): no flow
// passes through it. The configure command opens the property editor and
// then keeps the efficiency within [0, 100] %.

#include "engine/core/ConnPointPositionSet.h"
#include "engine/models/ConnPointRoles.h"
#include "engine/models/DefaultConnPointTable.h"
#include "engine/models/SimuEquipment.h"

#include <cstddef>
#include <span>
#include <vector>

class CSimuStream;

class CSimuHeatExchangerFrame : public CSimuEquipment {
    DECLARE_DYNAMIC(CSimuHeatExchangerFrame)

public:
    // Binds the point of each position name.
    bool DoInitialize() override;
    // The property editor, then the efficiency within [0, 100] %.
    void DoConfigure() override;
    // The position names on the settings dialog, kept to the roles' rule.
    void DoParameterConfigure() override { EditPositions(); }
    // Points removed or moved on the diagram keep their names; the roles
    // follow at once.
    void DoAfterModifyConnPoint() override;
    // The partner point of the same flow (the point of the other name of
    // its pair); null for a null point or any other name.
    CSimuConnPoint* GetThroughConnPoint(CSimuConnPoint* point) override;
    bool isHeatExchangeEquipment(CSimuConnPoint*) override { return true; }

    ConnPointPositionSet& Positions() { return m_positions; }
    const std::vector<CString>& PositionNames() const { return m_names; }
    double& Efficiency() { return m_efficiency; }

protected:
    // defaults: the exchanger's default points (DefaultConnPointTable.h),
    // inlet and outlet of each flow in turn (point 2k the inlet of flow k,
    // 2k + 1 its outlet); their position names are the roles (points
    // without a name have none), each borne by exactly one point of its
    // direction until a model allows more.
    CSimuHeatExchangerFrame(DWORD id, const CString& caption, std::span<const DefaultConnPoint> defaults);
    CSimuHeatExchangerFrame(const CString& caption, std::span<const DefaultConnPoint> defaults);

    void CreateDefaultComponent() override;

    // The stream at the point of the n-th name; null without either.
    CSimuStream* StreamOf(std::size_t role) const { return m_roles.FirstStream(role); }
    // Every point of the n-th name, in point-list order.
    const std::vector<CSimuConnPoint*>& PointsOf(std::size_t role) const { return m_roles.Points(role); }
    // The settings dialog's position page alone, offering the names (the
    // roles' names when none are given) under the roles' rule; the
    // positions take the edit on OK.
    void EditPositions(std::vector<CString> offered = {});
    // Several points may bear the n-th role (or none).
    void AllowManyPoints(std::size_t role) { m_rule.SetCount(m_names.at(role), ConnPointRoleCount::Any); }
    const ConnPointPositionSet* PointRoleNames() const override { return &m_positions; }
    const CConnPointRoleRule& PointRoleRule() const override { return m_rule; }
    // Whether the point bears the n-th name (false for no point).
    bool IsNamed(CSimuConnPoint* point, std::size_t role) const;
    // For a point of either name, the point of the other; null otherwise.
    CSimuConnPoint* PartnerByName(CSimuConnPoint* point, const CString& first, const CString& second) const;
    // "换热效率", %.
    double m_efficiency = 100.0;
    ConnPointPositionSet m_positions;

private:
    std::span<const DefaultConnPoint> m_defaults;
    std::vector<CString> m_names;
    CConnPointRoleRule m_rule;
    CConnPointRoleBinding m_roles;
};
