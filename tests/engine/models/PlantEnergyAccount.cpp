#include "tests/engine/models/PlantEnergyAccount.h"

#include "engine/core/EquipmentStepOrder.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/RecycleLoop.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuMaterialHoldup.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/SimuTriplet.h"
#include "engine/models/heattransfer/SimuCondenserB.h"
#include "engine/models/heattransfer/SimuHeatExchangerFrame.h"
#include "engine/models/heattransfer/SimuReboiler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <sstream>
#include <utility>

namespace {

bool IsExchanger(CSimuConnDevice& device)
{
    return dynamic_cast<CSimuHeatExchangerFrame*>(&device) && !dynamic_cast<CSimuMaterialHoldup*>(&device) &&
           !dynamic_cast<CSimuReboiler*>(&device) && !dynamic_cast<CSimuCondenserB*>(&device);
}

// J/s the stream carries into the device at that point (negative out).
double CarriedIn(CSimuConnPoint& point)
{
    const CSimuStream* stream = point.GetLinkStream();
    if (!stream || stream->MoleFlow() == 0.0)
        return 0.0;
    const double sign = point.GetStreamDirection() == 1 ? 1.0 : -1.0;
    return sign * stream->MoleFlow() * stream->Enthalpy();
}

// The points at which the plant's recycle loops are torn, as the engine
// steps them.
std::vector<CSimuConnPoint*> TornLoopInlets(CMarvoltSimuEngine& engine)
{
    const std::vector<EquipmentStep> steps = OrderEquipmentSteps(engine.GetMainEquipment(), engine.GetStreamLines());
    std::vector<CSimuConnPoint*> torn;
    for (std::size_t first = 0; first < steps.size(); first += std::max<std::size_t>(steps[first].loopSteps, 1)) {
        const auto loop = std::span(steps).subspan(first, steps[first].loopSteps);
        for (std::size_t n = 0; n < loop.size(); ++n)
            for (CSimuConnPoint* point : loop[n].device->GetConnPointList())
                if (const CSimuStream* stream = point->GetLinkStream(); stream && IsTornLoopStream(*stream, loop, n))
                    torn.push_back(point);
    }
    return torn;
}

} // namespace

double CPlantEnergyAccount::Account::Scale() const
{
    if (tee)
        return carried;
    double given = 0.0;
    double taken = 0.0;
    for (double side : sides)
        (side < 0.0 ? given : taken) += std::abs(side);
    return std::max({given, taken, kCarriedShare * carried});
}

CPlantEnergyAccount::CPlantEnergyAccount(CMarvoltSimuEngine& engine)
{
    const std::vector<CSimuConnPoint*> torn = TornLoopInlets(engine);
    for (CSimuConnDevice* device : engine.GetSimuDeviceList()) {
        const bool tee = dynamic_cast<CSimuTriplet*>(device) != nullptr;
        if (!tee && !IsExchanger(*device))
            continue;
        Account account;
        account.device = device;
        account.tee = tee;
        for (CSimuConnPoint* point : device->GetConnPointList())
            if (tee && std::find(torn.begin(), torn.end(), point) != torn.end())
                account.tornInlets.push_back(point);
        m_accounts.push_back(std::move(account));
    }
}

void CPlantEnergyAccount::CountStep(double dt)
{
    for (Account& account : m_accounts) {
        CSimuConnDevice& device = *account.device;
        const auto& points = device.GetConnPointList();
        for (std::size_t n = 0; n < points.size(); ++n) {
            CSimuConnPoint& point = *points[n];
            const double in = CarriedIn(point) * dt;
            if (point.GetStreamDirection() == 1) {
                account.brought += in;
                account.carried += std::abs(in);
            } else {
                account.left -= in;
            }
            // An exchanger's side runs from an inlet to the outlet it
            // passes through to.
            CSimuConnPoint* out = account.tee || point.GetStreamDirection() != 1 ? nullptr
                                                                                  : device.GetThroughConnPoint(&point);
            if (!out || out == &point)
                continue;
            if (account.sides.size() <= n)
                account.sides.resize(n + 1, 0.0);
            account.sides[n] -= CarriedIn(point) * dt + CarriedIn(*out) * dt;
        }
        for (CSimuConnPoint* point : account.tornInlets)
            if (const CSimuStream* stream = point->GetLinkStream())
                account.tornLeeway +=
                    std::abs(stream->MoleFlow() * stream->Cp()) * kRecycleLoopTemperaturesSettled * dt;
    }
}

void CPlantEnergyAccount::OpenExchangers()
{
    for (Account& account : m_accounts)
        if (!account.tee)
            account = Account{account.device, false, 0.0, 0.0, 0.0, {}, {}, 0.0};
}

std::vector<std::string> CPlantEnergyAccount::OpenAccounts(bool settled) const
{
    std::vector<std::string> open;
    for (const Account& account : m_accounts) {
        if (!account.tee && !settled)
            continue;
        const double imbalance = std::abs(account.Imbalance());
        if (std::isfinite(imbalance) && imbalance <= account.Leeway())
            continue;
        std::ostringstream text;
        text << account.device->GetCaption().GetString() << " (" << account.device->GetID() << ") out by "
             << account.Imbalance() << " J, " << imbalance / account.Scale() << " of " << account.Scale() << " J";
        if (account.tornLeeway > 0.0)
            text << " (a loop torn there may leave " << account.tornLeeway << " J)";
        open.push_back(text.str());
    }
    return open;
}

std::string CPlantEnergyAccount::Described() const
{
    std::ostringstream text;
    for (const Account& account : m_accounts) {
        text << account.device->GetCaption().GetString() << " (" << account.device->GetID() << "): brought "
             << account.brought << " J, left " << account.left << " J, imbalance " << account.Imbalance() << " J of "
             << account.Scale() << " J";
        for (double side : account.sides)
            if (side != 0.0)
                text << "; a side gained " << side << " J";
        text << "\n";
    }
    return text.str();
}

void ExpectEveryEnergyAccountClosed(const CPlantEnergyAccount& account, bool settled, int tick)
{
    const std::vector<std::string> open = account.OpenAccounts(settled);
    ASSERT_TRUE(open.empty()) << open.front() << " at tick " << tick << "\n" << account.Described();
}
