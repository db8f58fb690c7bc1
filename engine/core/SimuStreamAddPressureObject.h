#pragma once

// A pressure source on a stream line (pumps, pump groups, compressors).

class CSimuStreamAddPressureObject {
public:
    virtual ~CSimuStreamAddPressureObject() = default;

    // The pressure in Pa the object adds to its line.
    virtual double GetAdditionPressure() = 0;
};
