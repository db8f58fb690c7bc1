/*
 * Builds a tray with the two streams it owns and tallies the liquid still on its way down, which
 * would otherwise be missing from the column's holdup between two steps.
 */
#include "engine/models/columns/SimuColumnTray.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStream.h"
#include "engine/thermo/MoleTally.h"

IMPLEMENT_DYNAMIC(CSimuColumnTray, CSimuConnDevice)

CSimuColumnTray::CSimuColumnTray(const CString& caption)
    : m_gasUp(std::make_unique<CSimuStream>(0)), m_liquidDown(std::make_unique<CSimuStream>(0))
{
    SetCaption(caption);
}

CSimuColumnTray::~CSimuColumnTray() = default;

void CSimuColumnTray::AddCarriedDown(MaterialSet& tally) const
{
    // An inner stream carries one step's moles.
    TallyMoles(tally, *m_liquidDown->GetPhaseList(), m_liquidDown->MoleFlow());
}
