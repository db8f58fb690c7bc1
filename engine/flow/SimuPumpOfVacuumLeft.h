#pragma once

// The vacuum pump drawn facing the other way: outlet first, on the right.

#include "engine/flow/SimuPumpOfVacuum.h"

class CSimuPumpOfVacuumLeft : public CSimuPumpOfVacuum {
    DECLARE_SERIAL(CSimuPumpOfVacuumLeft)

public:
    CSimuPumpOfVacuumLeft() = default;
    explicit CSimuPumpOfVacuumLeft(DWORD id) : CSimuPumpOfVacuum(id) {}

protected:
    void CreateDefaultComponent() override;
};
