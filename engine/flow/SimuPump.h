#pragma once

// The centrifugal pump: a fixed head while it runs. Unlike the other pumps
// it keeps the inlet pressure it last saw, under fault "无法启动" it lets
// flow pass without head when switched on, and fault "故障停止运行" trips
// it at its next use.

#include "engine/flow/SimuPumpBase.h"

class CSimuPump : public CSimuPumpBase {
    DECLARE_SERIAL(CSimuPump)

public:
    enum : int { TripFault = 1 };

    CSimuPump();
    explicit CSimuPump(DWORD id);

    // The device part, version 1, head, running, inlet pressure (from
    // version 1), outlet pressure and the properties.
    void Serialize(CArchive& ar) override;
    // The property editor; a pump that cannot start stays stopped.
    void DoConfigure() override;

    double GetAdditionPressure() override;
    bool IsBlocked() override;
    double Resistance() override;
    double GetHead() override { return m_head; }
    // The stored inlet pressure when the pump has no points.
    double GetInletPressure() override;

    // The head of the source; the caption becomes the source's followed by
    // "新的复制".
    CSimuPump& CopyParameters(CSimuPump& source);

    void SetHead(double head) { m_head = head; }
    double GetStoredInletPressure() const { return m_inletPressure; }
    // What a pump without points (a member of a pump group) takes as its
    // inlet pressure.
    void SetStoredInletPressure(double pressure) { m_inletPressure = pressure; }

protected:
    void CreateDefaultProperty() override;
    void CreateDefaultComponent() override;

private:
    // Fault "故障停止运行" stops the pump.
    void ApplyTrip();

    double m_head = 0.0;
    double m_inletPressure = 0.0;
};
