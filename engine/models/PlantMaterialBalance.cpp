/*
 * Keeps a mole account of the plant from running tallies and snapshots of its stock. Open takes
 * the opening snapshot, CountStep adds a step's boundary flows and refreshes the current one, and
 * CountColdReset shifts the books so that a reset does not show as a loss. Accounts and
 * WorstRelativeImbalance only read the result. Open has to come first, and CountStep once after
 * each step, since flows are read from the streams as they stand at the call.
 */
#include "engine/models/PlantMaterialBalance.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuMaterialHoldup.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/models/reactors/SimuBaseReactor.h"
#include "engine/thermo/MoleTally.h"

#include <algorithm>
#include <cmath>

namespace {

double ValueOf(const MaterialSet& set, CSimuMaterial* material)
{
    const auto found = set.find(material);
    return found == set.end() ? 0.0 : found->second;
}

void AddAmounts(MaterialSet& tally, const MaterialSet& amounts)
{
    for (const auto& [material, moles] : amounts)
        tally[material] += moles;
}

void SubtractAmounts(MaterialSet& tally, const MaterialSet& amounts)
{
    for (const auto& [material, moles] : amounts)
        tally[material] -= moles;
}

// What the streams at the device's points carried in that step.
void AddCarried(MaterialSet& tally, CSimuConnDevice& device, double dt)
{
    // Points without a stream are passed over. The flow keeps its sign, so a stream running
    // backwards is tallied with negative moles.
    for (CSimuConnPoint* point : device.GetConnPointList())
        if (CSimuStream* stream = point->GetLinkStream())
            TallyMoles(tally, *stream->GetPhaseList(), stream->MoleFlow() * dt);
}

} // namespace

double CPlantMaterialBalance::Account::Imbalance() const
{
    // Fed 10, drawn 4, held risen from 2 to 7 and converted 1 gives 10 - 4 - 5 - 1 = 0.
    return fed - drawn - (held - heldAtOpening) - converted - dropped - cleared;
}

double CPlantMaterialBalance::Account::Scale() const
{
    return std::max({std::abs(fed), std::abs(drawn), std::abs(heldAtOpening), std::abs(held), std::abs(converted),
                     std::abs(dropped), std::abs(cleared)});
}

CPlantMaterialBalance::CPlantMaterialBalance(CBaseQuorvel& engine) : m_engine(engine) {}

void CPlantMaterialBalance::Open()
{
    m_fed.clear();
    m_drawn.clear();
    m_cleared.clear();
    m_opening = StockNow();
    m_now = m_opening;
}

void CPlantMaterialBalance::CountStep(double dt)
{
    for (CSimuConnDevice* device : m_engine.GetSimuDeviceList()) {
        if (dynamic_cast<CSimuSource*>(device))
            AddCarried(m_fed, *device, dt);
        else if (dynamic_cast<CSimuSink*>(device))
            AddCarried(m_drawn, *device, dt);
    }
    // Besides feeding Accounts, this snapshot is the state before the reset that CountColdReset
    // compares against.
    m_now = StockNow();
}

void CPlantMaterialBalance::CountColdReset()
{
    const Stock reset = StockNow();
    // m_now still describes the plant before the reset: 8 mol then and 3 mol now adds 5 to
    // cleared. It may be replaced only after all the differences are taken.
    AddAmounts(m_cleared, m_now.held);
    SubtractAmounts(m_cleared, reset.held);
    // Moving the opening value by the tally's jump keeps now minus opening unchanged: with an
    // opening of 0 and 5 converted, a restart from 0 makes the opening -5, and 0 - (-5) is still
    // 5.
    AddAmounts(m_opening.converted, reset.converted);
    SubtractAmounts(m_opening.converted, m_now.converted);
    AddAmounts(m_opening.dropped, reset.dropped);
    SubtractAmounts(m_opening.dropped, m_now.dropped);
    m_now = reset;
}

std::vector<CPlantMaterialBalance::Account> CPlantMaterialBalance::Accounts() const
{
    MaterialSet components;
    for (const MaterialSet* set :
         {&m_fed, &m_drawn, &m_opening.held, &m_now.held, &m_now.converted, &m_now.dropped, &m_cleared})
        for (const auto& entry : *set)
            components[entry.first] = 0.0;
    std::vector<Account> accounts;
    for (const auto& entry : components) {
        CSimuMaterial* material = entry.first;
        const auto change = [material](const MaterialSet& opening, const MaterialSet& now) {
            return ValueOf(now, material) - ValueOf(opening, material);
        };
        accounts.push_back({material, ValueOf(m_fed, material), ValueOf(m_drawn, material),
                            ValueOf(m_opening.held, material), ValueOf(m_now.held, material),
                            change(m_opening.converted, m_now.converted), change(m_opening.dropped, m_now.dropped),
                            ValueOf(m_cleared, material)});
    }
    return accounts;
}

double CPlantMaterialBalance::WorstRelativeImbalance() const
{
    double worst = 0.0;
    for (const Account& account : Accounts()) {
        const double imbalance = std::abs(account.Imbalance());
        // Returned at once because std::max(worst, NaN) would keep worst and hide the bad amount.
        if (!std::isfinite(imbalance))
            return imbalance;
        // A scale of 0 means every amount is 0, and dividing would give NaN.
        if (const double scale = account.Scale(); scale > 0.0)
            worst = std::max(worst, imbalance / scale);
    }
    return worst;
}

CPlantMaterialBalance::Stock CPlantMaterialBalance::StockNow() const
{
    Stock stock;
    for (CSimuConnDevice* device : m_engine.GetSimuDeviceList()) {
        if (auto* holdup = dynamic_cast<CSimuMaterialHoldup*>(device)) {
            holdup->AddHeldMoles(stock.held);
            AddAmounts(stock.dropped, holdup->GetDroppedMoles());
        }
        // Tested apart from the holdup, so a device that is both counts in both. The sign is
        // turned because converted counts material used up as positive: a reactor tally of -3
        // becomes 3.
        if (const auto* reactor = dynamic_cast<const CSimuBaseReactor*>(device))
            for (const auto& [material, moles] : reactor->GetReactedMoles())
                stock.converted[material] -= moles;
    }
    return stock;
}
