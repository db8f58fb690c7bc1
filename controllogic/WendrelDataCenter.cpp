/*
 * Keeps the process-wide pointer to the data center and looks up items through it.
 */
#include "controllogic/WendrelDataCenter.h"

#include "processdata/ProcessHoldane.h"

namespace {

CProcessHoldane*& DataCenter()
{
    static CProcessHoldane* holdane = nullptr;
    return holdane;
}

} // namespace

CProcessHoldane* GetWendrelHoldane() { return DataCenter(); }

void SetWendrelHoldane(CProcessHoldane* holdane) { DataCenter() = holdane; }

CProcessDataItem* FindWendrelItem(int itemID)
{
    CProcessHoldane* center = DataCenter();
    // The sign is tested before the cast, which would turn -1 into 4294967295.
    return center != nullptr && itemID >= 0 ? center->GetProcessDataItemByID(static_cast<DWORD>(itemID)) : nullptr;
}
