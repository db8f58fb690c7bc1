#pragma once

// The venturi scrubber: a tee with two inlets and one outlet.

#include "engine/flow/SimuTriplet.h"

class CSimuVenturiScrubber : public CSimuTriplet {
    DECLARE_SERIAL(CSimuVenturiScrubber)

public:
    CSimuVenturiScrubber();
    explicit CSimuVenturiScrubber(DWORD id);

protected:
    void CreateDefaultComponent() override;
};
