/*
 * Supplies the trial functions for venting gas, where the pressure depends on the flow and the
 * flow on the pressure. Each Calculate sets the device's pressure first and then has the line work
 * out its flow. Device and line keep the state of the last trial.
 */
#include "engine/thermo/StreamLineFunctors.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/thermo/MixtureProperties.h"

namespace {

// The line's flow at the device's new pressure, without its lag.
double LineMoleFlow(CSimuStreamLine* line, double dt)
{
    line->SetDynamicCompensateFlag(0);
    line->DoCalVolumeFlow(dt);
    line->DoCalMoleFlow();
    return line->MoleFlow();
}

} // namespace

CCalVaporByQFunction::CCalVaporByQFunction(CSimuStreamLine* line, double gasVolume, double gasAmount, double dt,
                                           CSimuConnDevice* device, MaterialSet* liquid)
    : m_line(line), m_gasVolume(gasVolume), m_gasAmount(gasAmount), m_dt(dt), m_device(device), m_liquid(liquid)
{
}

double CCalVaporByQFunction::Calculate(double x)
{
    const double t = m_device->CalCurTemperature(x);
    const double p = GetMaterialSetEquilP(m_liquid, t);
    m_device->SetVaporPressure(p);
    const double outflow = LineMoleFlow(m_line, m_dt);
    // Gas balance n + x - outflow = pV / RT, solved for x. At 101325 Pa, 1 m3 and 25 degrees the
    // volume holds 40.88 mol; with n = 40 and outflow 2 the answer is 2.88.
    return p * m_gasVolume / ((t + 273.15) * 8.314) - m_gasAmount + outflow;
}

CCalGasFlowByPFunction::CCalGasFlowByPFunction(CSimuStreamLine* line, double gasVolume, double gasAmount,
                                               double temperature, double dt, CSimuConnDevice* device)
    : m_line(line),
      m_gasVolume(gasVolume),
      m_gasAmount(gasAmount),
      m_temperature(temperature),
      m_dt(dt),
      m_device(device)
{
}

double CCalGasFlowByPFunction::Calculate(double x)
{
    // With 10 mol, x = 2, 26.85 degrees and 2 m3: 8 x 8.314 x 300 / 2 = 9976.8 Pa. The volume must
    // not be 0.
    m_device->SetVaporPressure((m_gasAmount - x) * 8.314 * (m_temperature + 273.15) / m_gasVolume);
    return LineMoleFlow(m_line, m_dt);
}
