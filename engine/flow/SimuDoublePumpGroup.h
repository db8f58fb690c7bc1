#pragma once

// A pump station drawn as one device: a main and a standby pump in
// parallel, each between a front and a rear block valve. To its line it is
// one element and one pressure source: both running pumps add their heads,
// and it blocks when neither branch is open. The six members are full pumps
// and valves owned by the group, with their own properties and faults; their
// object IDs are their positions among the group's children (main pump 0,
// standby pump 1, main front valve 2, main rear valve 3, standby front valve
// 4, standby rear valve 5).
//
// The group offers ten faults, each of which it passes on to the member it
// names ("主泵无法启动" as fault "无法启动" of the main pump, "主泵前阀无法关闭"
// as "无法关闭" of the main pump's front valve, and so on).

#include "engine/core/SimuStreamAddPressureObject.h"
#include "engine/flow/SimuFlowElement.h"

#include <array>
#include <memory>

class CSimuPump;
class CSimuValve;

class CSimuDoublePumpGroup : public CSimuFlowElement, public CSimuStreamAddPressureObject {
    DECLARE_SERIAL(CSimuDoublePumpGroup)

public:
    enum Branch : int { Main = 0, Standby = 1 };

    CSimuDoublePumpGroup();
    explicit CSimuDoublePumpGroup(DWORD id);
    ~CSimuDoublePumpGroup() override;

    // The group's property and points, then the members' properties.
    void Create() override;
    // The device part, version 0, the two pumps and four valves as objects
    // and the group's properties.
    void Serialize(CArchive& ar) override;
    // The property editor (the members' properties with it); a pump that
    // cannot start and was stopped stays stopped.
    void DoConfigure() override;
    // Passes the group's fault on to the member it names.
    void SetFaultIndex(int index) override;
    // Both pumps stopped, the four valves shut.
    void ResetSystemCoolCondition() override;

    // The heads of both pumps, each taking the group's inlet pressure.
    double GetAdditionPressure() override;
    // Blocked when both branches are.
    bool IsBlocked() override;
    // The two branches in parallel; 1e20 when blocked.
    double Resistance() override;

    // Each member copies the source group's member at its position; the
    // caption becomes the source's followed by "新的复制".
    CSimuDoublePumpGroup& CopyParameters(CSimuDoublePumpGroup& source);

    CSimuPump& GetPump(Branch branch) { return *m_pumps[branch]; }
    CSimuValve& GetFrontValve(Branch branch) { return *m_valves[2 * branch]; }
    CSimuValve& GetRearValve(Branch branch) { return *m_valves[2 * branch + 1]; }

protected:
    CSimuStreamAddPressureObject* PressureSource() override { return this; }
    void CreateDefaultComponent() override;

private:
    void AdoptMembers();
    bool BranchBlocked(Branch branch);
    double BranchResistance(Branch branch);

    std::array<std::unique_ptr<CSimuPump>, 2> m_pumps;
    std::array<std::unique_ptr<CSimuValve>, 4> m_valves;
};
