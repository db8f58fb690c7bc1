#include "controllogic/WendrelDataCenter.h"

namespace {

CProcessHoldane*& DataCenter()
{
    static CProcessHoldane* holdane = nullptr;
    return holdane;
}

} // namespace

CProcessHoldane* GetWendrelHoldane() { return DataCenter(); }

void SetWendrelHoldane(CProcessHoldane* holdane) { DataCenter() = holdane; }
