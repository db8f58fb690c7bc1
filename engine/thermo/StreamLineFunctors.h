#pragma once

// Fixed-point functions of the vessels that vent gas through an outlet line:
// each sets the device's vapour pressure from its argument and lets the line
// compute the flow that pressure drives.

#include "engine/thermo/FixedPointSolver.h"
#include "engine/thermo/MaterialSet.h"

class CSimuConnDevice;
class CSimuStreamLine;

// x: the amount evaporated. The liquid's vapour pressure at the temperature
// the device reaches with x sets the device's pressure; answers the gas the
// volume then holds beyond n, plus what the line carries off.
class CCalVaporByQFunction : public CBaseFunctor {
public:
    CCalVaporByQFunction(CSimuStreamLine* line, double gasVolume, double gasAmount, double dt, CSimuConnDevice* device,
                         MaterialSet* liquid);

    double Calculate(double x) override;

    CSimuStreamLine* m_line;
    double m_gasVolume;
    double m_gasAmount;
    double m_dt;
    CSimuConnDevice* m_device;
    MaterialSet* m_liquid;
};

// x: the gas that leaves. The gas left behind sets the device's pressure;
// answers the mole flow the line then carries (the fixed point is the outflow
// consistent with the pressure it leaves behind).
class CCalGasFlowByPFunction : public CBaseFunctor {
public:
    CCalGasFlowByPFunction(CSimuStreamLine* line, double gasVolume, double gasAmount, double temperature, double dt,
                           CSimuConnDevice* device);

    double Calculate(double x) override;

    CSimuStreamLine* m_line;
    double m_gasVolume;
    double m_gasAmount;
    double m_temperature;
    double m_dt;
    CSimuConnDevice* m_device;
};
