/*
 * Snapshots a stream line's contents, phase state, temperature and flows on construction and
 * writes them back in Restore; it holds a reference, so the line must outlive it.
 */
#include "engine/core/CarriedLine.h"

#include "engine/core/SimuStreamLine.h"

CCarriedLine::CCarriedLine(CSimuStreamLine& line)
    : m_line(line), m_phaseState(line.GetPhaseState()), m_temperature(line.GetTemperature()),
      m_moleFlow(line.MoleFlow()), m_massFlow(line.MassFlow())
{
    m_contents.SetMixPMaterialSet(line.GetPhaseList());
}

void CCarriedLine::Restore()
{
    m_line.CopyMixPMaterialSet(m_contents.GetPhaseList());
    m_line.SetPhaseState(m_phaseState);
    m_line.SetTemperature(m_temperature);
    m_line.SetMoleFlow(m_moleFlow);
    m_line.SetMassFlow(m_massFlow);
}
