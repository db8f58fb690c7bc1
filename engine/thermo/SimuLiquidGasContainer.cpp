/*
 * Answers temperature and free-space queries of connected points from four stored numbers, judging
 * space by the phase of the stream linked to the point.
 */
#include "engine/thermo/SimuLiquidGasContainer.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStream.h"
#include "engine/thermo/MaterialPhaseState.h"

IMPLEMENT_SERIAL(CSimuLiquidGasContainer, CSimuConnDevice, VERSIONABLE_SCHEMA | 0)

CSimuLiquidGasContainer::CSimuLiquidGasContainer() = default;

CSimuLiquidGasContainer::CSimuLiquidGasContainer(DWORD id) : CSimuConnDevice(id) {}

CSimuLiquidGasContainer::~CSimuLiquidGasContainer() = default;

double CSimuLiquidGasContainer::Temperature(CSimuConnPoint*)
{
    return m_values[1];
}

bool CSimuLiquidGasContainer::hasStorageSpace(CSimuConnPoint* point)
{
    CSimuStream* stream = point ? point->GetLinkStream() : nullptr;
    if (stream == nullptr) {
        return false;
    }
    switch (stream->PhaseState()) {
    case MATERIAL_PHASE_GAS:
        return true;
    case MATERIAL_PHASE_LIQUID:
    case MATERIAL_PHASE_LIQUID_GAS:
        // With a fourth number of 2.0, a point at Z 1.5 can take liquid and one at 2.0 cannot.
        return m_values[3] - point->Z() >= 1e-5;
    // Any state containing solid is refused.
    default:
        return false;
    }
}
