#pragma once

// The pump drawn facing the other way: a fixed head, inlet on the right and
// outlet on the left. It keeps no inlet pressure, and under fault
// "无法启动" it blocks its line even when switched on.

#include "engine/flow/SimuPumpBase.h"

class CSimuPumpLeft : public CSimuPumpBase {
    DECLARE_SERIAL(CSimuPumpLeft)

public:
    CSimuPumpLeft();
    explicit CSimuPumpLeft(DWORD id);

    // The device part, version 0, head, running, outlet pressure and the
    // properties.
    void Serialize(CArchive& ar) override;
    double GetHead() override { return m_head; }

    // The head of the source; the caption becomes the source's followed by
    // "新的复制".
    CSimuPumpLeft& CopyParameters(CSimuPumpLeft& source);

    void SetHead(double head) { m_head = head; }

protected:
    void CreateDefaultProperty() override;
    void CreateDefaultComponent() override;

private:
    double m_head = 0.0;
};
