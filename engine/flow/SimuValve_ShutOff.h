#pragma once

// The on/off valve: a pass-through element that is either open (resistance
// 1 / Kv) or shut (blocked), switched through its property "阀门开关". Its
// two faults act only on whether it blocks its line.

#include "engine/flow/SimuFlowElement.h"

class CSimuValve_ShutOff : public CSimuFlowElement {
    DECLARE_SERIAL(CSimuValve_ShutOff)

public:
    static constexpr UINT kKvBindIndex = 2;
    static constexpr UINT kOpenBindIndex = 3;

    enum Fault : int { CannotClose = 0, CannotOpen = 1 };

    CSimuValve_ShutOff();
    explicit CSimuValve_ShutOff(DWORD id);

    // The device part, version 0, open flag, Kv and the properties.
    void Serialize(CArchive& ar) override;
    // Shuts the valve.
    void ResetSystemCoolCondition() override;

    // 1 / Kv when open (1e20 for a Kv of 0); 1e20 when shut.
    double Resistance() override;
    // "无法打开" always blocks, "无法关闭" never; otherwise blocked when shut.
    bool IsBlocked() override;

    // Open flag and Kv of the source; the caption becomes the source's
    // followed by "新的复制".
    CSimuValve_ShutOff& CopyParameters(CSimuValve_ShutOff& source);
    double GetCurrentKv() const { return m_kv; }

    bool IsOpen() const { return m_open; }
    void SetOpen(bool open) { m_open = open; }
    void SetKv(double kv) { m_kv = kv; }

protected:
    void CreateDefaultProperty() override;
    void CreateDefaultComponent() override;

private:
    void ListFaults();

    bool m_open = false;
    double m_kv = 100.0;
};
