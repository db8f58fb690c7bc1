#pragma once

// An unlimited supply of material at a set temperature, pressure, phase and
// composition. Stream lines start at its one outlet point, and every tick it
// imposes its state on those lines.

#include "engine/core/SimuBoundaryDevice.h"

class CSimuSource : public CSimuBoundaryDevice {
    DECLARE_SERIAL(CSimuSource)

public:
    explicit CSimuSource(DWORD id);

    // Hands its pressure, temperature, phase and composition to the line at
    // each of its points, which passes them on to everything on it, whether
    // or not anything flows.
    void DoSimulationOnce(double dt) override;

    // A source for any point, also when asked without one.
    bool isSource(CSimuConnPoint* point) override;
    bool hasMaterial(CSimuConnPoint* point) override;

protected:
    CSimuSource();
};
