/*
 * Overwrites the state of the line at each connection point with the source's own, then has that
 * line distribute it to the objects along it.
 */
#include "engine/core/SimuSource.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuStreamLine.h"

IMPLEMENT_SERIAL(CSimuSource, CSimuBoundaryDevice, VERSIONABLE_SCHEMA | 0)

namespace {

const CSimuObjectTypeRegistration kSourceRegistration(SIMUOBJECT_SOURCE, SimuObjectKind::Device,
                                                      &CreateSimuObject<CSimuSource>);

constexpr const char* kSourceDefaultCaption = "源";

} // namespace

CSimuSource::CSimuSource() : CSimuBoundaryDevice(kSourceDefaultCaption, false) {}

CSimuSource::CSimuSource(DWORD id) : CSimuBoundaryDevice(id, kSourceDefaultCaption, false) {}

void CSimuSource::DoSimulationOnce(double)
{
    // The walk ends at the first index that yields no point. A point without a line is merely
    // skipped, so later points are still served.
    for (std::size_t n = 0; CSimuConnPoint* point = GetConnPointByIndex(n); ++n) {
        CSimuStreamLine* line = point->GetLinkStreamLine();
        if (!line)
            continue;
        line->SetPressure(m_pressure);
        line->SetTemperature(m_temperature);
        line->SetPhaseState(static_cast<int>(m_phaseState));
        line->CopyMixPMaterialSet(GetPhaseList());
        // Must come after the setters, because it hands on what the line holds at this moment.
        // While the line's mass flow is negligible, its objects get flows and pressure but keep
        // their temperature, phase and contents.
        line->SetResultToChildObjects();
    }
}

bool CSimuSource::isSource(CSimuConnPoint*)
{
    return true;
}

bool CSimuSource::hasMaterial(CSimuConnPoint*)
{
    return true;
}
