#pragma once

// A control-valve station drawn as one device: front block valve, control
// valve and rear block valve in series, with a bypass valve in parallel to
// the three. To its line it is one element with the resistance of that
// network. Each valve is a full control valve owned by the group, with its
// own properties and faults; their object IDs are their positions among the
// group's children (front 0, rear 1, control 2, bypass 3).
//
// The group's own fault index k (0 .. 7) gives valve k / 2 the fault k mod 2
// ("无法关闭", "无法打开"); -1 clears every valve's fault.

#include "engine/flow/SimuFlowElement.h"

#include <array>
#include <memory>

class CSimuValve;

class CSimuAutoValveGroup : public CSimuFlowElement {
    DECLARE_SERIAL(CSimuAutoValveGroup)

public:
    enum Member : int { Front = 0, Rear = 1, Control = 2, Bypass = 3 };

    CSimuAutoValveGroup();
    explicit CSimuAutoValveGroup(DWORD id);
    ~CSimuAutoValveGroup() override;

    // The group's property and points, then the valves' properties.
    void Create() override;
    // The device part, version 0, the four valves as objects and the
    // group's properties.
    void Serialize(CArchive& ar) override;
    // The property editor (the valves' properties with it); then each
    // valve's faults are re-listed and re-applied.
    void DoConfigure() override;
    // Passes the group's fault on to the valve it names.
    void SetFaultIndex(int index) override;
    // Shuts all four valves.
    void ResetSystemCoolCondition() override;

    // The series valves in parallel with the bypass.
    double Resistance() override;
    // Blocked when the bypass and one of the series valves are.
    bool IsBlocked() override;

    // Each valve copies the source group's valve at its position; the
    // caption becomes the source's followed by "新的复制".
    CSimuAutoValveGroup& CopyParameters(CSimuAutoValveGroup& source);

    CSimuValve& GetValve(Member member) { return *m_valves[member]; }

protected:
    void CreateDefaultComponent() override;

private:
    void AdoptValves();

    std::array<std::unique_ptr<CSimuValve>, 4> m_valves;
};
