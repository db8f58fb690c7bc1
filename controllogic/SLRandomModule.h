#pragma once

// CSLRandomModule: the random signal block (702). Every tick it outputs
// min + n (max - min) / 32767 with n the next number of the process's one
// random sequence, which it reseeds with the calendar time in seconds when
// the calculation order is built (all random blocks reseed it, then draw
// from it in turn).

#include "controllogic/SLBaseSourceModule.h"

class CSLRandomModule : public CSLBaseSourceModule {
public:
    // Disabled: outputs invalid, false. Otherwise the drawn value when in
    // range.
    bool Calculate() override;
    // Min above max: false and nothing else. Otherwise reseeds the sequence
    // and takes the links on its output port as outputs.
    bool InitConnections() override;
    // The base part, then max and min.
    void Serialize(CArchive& ar) override;

    double GetMax() const { return m_dMax; }
    double GetMin() const { return m_dMin; }
    void SetRange(double min, double max)
    {
        m_dMin = min;
        m_dMax = max;
    }

private:
    double m_dMax = 1.0;
    double m_dMin = 0.0;
};
