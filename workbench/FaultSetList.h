#pragma once

// The trainer's fault list as the fault dialog edits it, and how the engine
// takes it over. A fault names its object by (object ID, owner ID): a
// top-level object by its own ID, a member of a composite device by its
// position among the owner's children. Each object carries at most one
// fault.

#include "platform/afx/String.h"
#include "workbench/VelmoraProject.h"

#include <vector>

class CBaseQuorvel;
class CBaseSimuObject;

class CFaultSetList {
public:
    static constexpr DWORD kNoOwner = 0xFFFFFFFFu;

    // One line of the list of added faults.
    struct Line {
        // The record's position in the list.
        std::size_t record;
        CString text;
    };

    enum class AddResult { Added, ObjectHasFault, NoSuchFault };

    // A null engine finds no objects.
    CFaultSetList(CBaseQuorvel* engine, std::vector<FaultSetting> faults);

    const std::vector<FaultSetting>& GetFaults() const { return m_faults; }

    // The object a record names, or null when it is gone (an owner that is
    // gone or has no child at that position included).
    CBaseSimuObject* FindObject(const FaultSetting& fault) const;
    // One line per record whose object exists: its caption followed by the
    // fault's description.
    std::vector<Line> Lines() const;

    bool HasFaultOn(DWORD objectId, DWORD ownerId) const;
    // Adds the object's fault with that index (a position in its list of
    // fault descriptions).
    AddResult Add(CBaseSimuObject& object, DWORD ownerId, int faultIndex);
    // False when there is no such record.
    bool Remove(std::size_t record);

    // Every fault of the engine cleared, then these set in order.
    static void ApplyToEngine(CBaseQuorvel& engine, const std::vector<FaultSetting>& faults);

private:
    CBaseQuorvel* m_engine;
    std::vector<FaultSetting> m_faults;
};
