#pragma once

// The registry through which the control logic finds a PID faceplate's
// record by the controller's tag, without regard to letter case. It does not
// own the records: each belongs to the faceplate shape that made it, which
// takes it out of the registry when it goes.

#include "dcs/PIDModuleParameters.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"

#include <map>
#include <vector>

class CControllerModuleParameterCenter : public CObject {
    DECLARE_SERIAL(CControllerModuleParameterCenter)

public:
    CControllerModuleParameterCenter() = default;

    // Files the record under its tag, replacing what the key held; a null
    // record or an empty tag is ignored.
    void AddModuleParameter(PIDModuleParameters* record);
    // The record filed under the tag (any letter case), or null.
    PIDModuleParameters* GetPIDModuleParameterFromDCS(const CString& tag) const;
    // After the record's tag changed from oldTag: the old key goes when it
    // still names this record (another faceplate may have taken it), then the
    // record is filed under its new tag.
    void UpdateModuleParameterWithDCSName(const CString& oldTag, PIDModuleParameters* record);
    void RemoveModuleParameter(const CString& tag);
    // Every key that names the record goes: its faceplate is being destroyed.
    void RemoveModuleParameterRecord(const PIDModuleParameters* record);
    int GetCount() const { return static_cast<int>(m_records.size()); }
    // Every record filed, in the order of their tags.
    std::vector<PIDModuleParameters*> GetRecords() const;

    // The records travel inside their faceplates' archives: nothing is
    // written or read here.
    void Serialize(CArchive& ar) override;

private:
    struct NoCaseLess {
        bool operator()(const CString& a, const CString& b) const { return a.CompareNoCase(b) < 0; }
    };
    std::map<CString, PIDModuleParameters*, NoCaseLess> m_records;
};

// The current DCS module's registry, or null while no DCS module exists. The
// control logic calls it at every step.
CControllerModuleParameterCenter* GetModuleParameterCenter();
