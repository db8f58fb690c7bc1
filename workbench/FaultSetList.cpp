/*
 * Holds the list of fault records being edited and resolves each record to its engine object when
 * asked, keeping no object pointers of its own. Lines and FindObject need the engine, while
 * HasFaultOn and Remove work on the records alone. ApplyToEngine is independent of any instance
 * and puts a finished list into force.
 */
#include "workbench/FaultSetList.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/BaseSimuObject.h"

#include <algorithm>

CFaultSetList::CFaultSetList(CBaseQuorvel* engine, std::vector<FaultSetting> faults)
    : m_engine(engine), m_faults(std::move(faults))
{
}

CBaseSimuObject* CFaultSetList::FindObject(const FaultSetting& fault) const
{
    if (!m_engine)
        return nullptr;
    // Without an owner, objectId is an ID to look up; with one, it is an index into the owner's
    // children, so an owner with 3 children accepts 0 to 2.
    if (fault.ownerId == kNoOwner)
        return m_engine->GetSimuObjectByID(fault.objectId);
    CBaseSimuObject* owner = m_engine->GetSimuObjectByID(fault.ownerId);
    if (!owner || fault.objectId >= owner->GetChildCount())
        return nullptr;
    return owner->GetChildSimuObjectSet()[fault.objectId];
}

std::vector<CFaultSetList::Line> CFaultSetList::Lines() const
{
    std::vector<Line> lines;
    for (std::size_t record = 0; record < m_faults.size(); ++record) {
        // A record whose object is not found gets no line but stays in m_faults, so the line count
        // can be smaller than the record count. The record position is stored for that reason.
        if (CBaseSimuObject* object = FindObject(m_faults[record]))
            lines.push_back({record, object->GetCaption() + object->GetFaultDesByIndex(m_faults[record].faultIndex)});
    }
    return lines;
}

bool CFaultSetList::HasFaultOn(DWORD objectId, DWORD ownerId) const
{
    return std::any_of(m_faults.begin(), m_faults.end(), [&](const FaultSetting& fault) {
        return fault.objectId == objectId && fault.ownerId == ownerId;
    });
}

CFaultSetList::AddResult CFaultSetList::Add(CBaseSimuObject& object, DWORD ownerId, int faultIndex)
{
    // Tested before the index, so an object that already has a fault reports ObjectHasFault even
    // for an index out of range.
    if (HasFaultOn(object.GetID(), ownerId))
        return AddResult::ObjectHasFault;
    if (faultIndex < 0 || static_cast<std::size_t>(faultIndex) >= object.GetAllFaultDesList().size())
        return AddResult::NoSuchFault;
    m_faults.push_back({object.GetID(), ownerId, faultIndex});
    return AddResult::Added;
}

bool CFaultSetList::Remove(std::size_t record)
{
    if (record >= m_faults.size())
        return false;
    m_faults.erase(m_faults.begin() + static_cast<std::ptrdiff_t>(record));
    return true;
}

void CFaultSetList::ApplyToEngine(CBaseQuorvel& engine, const std::vector<FaultSetting>& faults)
{
    // Clearing first makes faults that were dropped from the list end in the engine too.
    engine.ClearFaultState();
    for (const FaultSetting& fault : faults)
        engine.SetFaultByIDandIndex(fault.objectId, fault.ownerId, fault.faultIndex);
}
