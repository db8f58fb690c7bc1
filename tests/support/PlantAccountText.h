#pragma once

// The plant's material account as text for a failing check: one line per
// component with its ID and its account.

#include "engine/models/PlantMaterialBalance.h"

#include <sstream>
#include <string>

inline std::string DescribedAccounts(const CPlantMaterialBalance& balance)
{
    std::ostringstream text;
    for (const CPlantMaterialBalance::Account& account : balance.Accounts())
        text << "component " << account.material->GetID() << ": fed " << account.fed << ", drawn " << account.drawn
             << ", held " << account.heldAtOpening << " -> " << account.held << ", converted " << account.converted
             << ", dropped " << account.dropped << ", cleared " << account.cleared << ", imbalance "
             << account.Imbalance() << "\n";
    return text.str();
}
