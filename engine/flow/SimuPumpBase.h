#pragma once

// What the four pumps share: a pass-through element that adds 9800 Pa per
// metre of head to its line while it runs, has no resistance while running
// and blocks its line while stopped. Operators start and stop it through its
// property "开关" and read its outlet pressure as "压力". Under fault 0
// ("无法启动") it blocks its line even when switched on (CSimuPump, which
// lets flow pass without head then, overrides this).

#include "engine/core/SimuStreamAddPressureObject.h"
#include "engine/flow/SimuFlowElement.h"

class CSimuPumpBase : public CSimuFlowElement, public CSimuStreamAddPressureObject {
    DECLARE_DYNAMIC(CSimuPumpBase)

public:
    enum Fault : int { CannotStart = 0 };

    // Bind indexes of the pumps with a fixed head (the vacuum pumps number
    // theirs after their speed settings).
    static constexpr UINT kHeadBindIndex = 2;
    static constexpr UINT kSwitchBindIndex = 3;
    static constexpr UINT kPressureBindIndex = 4;

    // Stopped, outlet pressure 0.
    void ResetSystemCoolCondition() override;

    // 9800 · head while running without fault "无法启动", else 0; the outlet
    // pressure follows (0 while stopped).
    double GetAdditionPressure() override;
    bool IsBlocked() override;
    double Resistance() override;

    // The head the pump adds while it runs, m.
    virtual double GetHead() = 0;
    // The pressure at the from end of the pump's line.
    virtual double GetInletPressure();

    bool IsRunning() const { return m_running; }
    void SetRunning(bool running) { m_running = running; }
    double GetOutletPressure() const { return m_outletPressure; }

protected:
    CSimuPumpBase(DWORD id, CString caption);
    explicit CSimuPumpBase(CString caption);

    CSimuStreamAddPressureObject* PressureSource() override { return this; }

    // The tag, "扬程" bound to that head, "开关" and "压力".
    void CreateFixedHeadProperties(double* head);
    // "开关" (operated) and "压力" (read-only) with those bind indexes.
    void AddSwitchAndPressureProperties(UINT switchBindIndex, UINT pressureBindIndex);
    // Inlet and outlet in the order and at the places of the class's picture.
    void AddPorts(double firstX, double firstZ, int firstDirection, double secondX, double secondZ,
                  int secondDirection);
    // Head pressure while running without fault 0; sets the outlet pressure.
    double AddHeadTo(double inletPressure);
    // The running flag as one byte in the archive.
    void SerializeRunning(CArchive& ar);

    bool m_running = false;
    double m_outletPressure = 0.0;
};
