/*
 * Stores the tick counter behind a version number; lookups and picks here yield nothing until a
 * subclass supplies items.
 */
#include "processdata/ProcessHoldane.h"

#include "platform/afx/Archive.h"

IMPLEMENT_SERIAL(CProcessHoldane, CObject, VERSIONABLE_SCHEMA | 0)

void CProcessHoldane::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        WriteHoldanePart(ar);
    else
        m_ticks = ReadHoldanePart(ar);
}

LONG CProcessHoldane::ReadHoldanePart(CArchive& ar)
{
    std::int32_t version = 0;
    LONG ticks = 0;
    ar >> version >> ticks;
    return ticks;
}

void CProcessHoldane::WriteHoldanePart(CArchive& ar) const
{
    // Order and widths must match ReadHoldanePart: a 32-bit version, then the ticks.
    ar << std::int32_t{0} << m_ticks;
}

CProcessDataItem* CProcessHoldane::GetProcessDataItemByID(DWORD) { return nullptr; }
CProcessDataItem* CProcessHoldane::DoSelectDataSourceItem() { return nullptr; }
CProcessDataItem* CProcessHoldane::DoSelectDataSinkItem() { return nullptr; }
// Leaves both vectors as the caller passed them, without clearing.
void CProcessHoldane::GetProcessDataItems(std::vector<CProcessDataItem*>&, std::vector<CProcessDataItem*>&) {}
void CProcessHoldane::ResetSystemCoolCondition() {}
