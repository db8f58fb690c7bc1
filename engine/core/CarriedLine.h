#pragma once

// What a stream line carries in a step, kept while a device asks the line
// for trial flows: each trial recomputes the line, takes the device's new
// contents and hands its flow on. Put back, the line carries again what it
// took at the start of the step (limited to the holdup before any device
// stepped), which is what the device gives out.

#include "engine/thermo/SimuMixPhaseMaterialHolder.h"

class CSimuStreamLine;

class CCarriedLine {
public:
    explicit CCarriedLine(CSimuStreamLine& line);

    // The line's contents, phase state, temperature and flows are the kept
    // ones again; handing them on to its objects is left to the caller.
    void Restore();

private:
    CSimuStreamLine& m_line;
    CSimuMixPhaseMaterialHolder m_contents;
    int m_phaseState = 0;
    double m_temperature = 0.0;
    double m_moleFlow = 0.0;
    double m_massFlow = 0.0;
};
