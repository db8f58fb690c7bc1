// Reads one of the DCS module's records from arbitrary bytes (the first byte
// chooses which: page names, alarm store, step guide store, base component,
// alarm mix-in, PID record, step list): any input must either load or raise the archive exception,
// never crash or leak; what loaded is used and written again.

#include "dcs/BaseComponent.h"
#include "dcs/BaseComponentWithAlarm.h"
#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/HaldrinStores.h"
#include "dcs/PIDFaceplateValues.h"
#include "dcs/PIDRecordArchive.h"
#include "dcs/StepGuideList.h"
#include "dcs/StepGuideManager.h"
#include "dcs/UINameManager.h"
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace {

// Adds nothing to the base; it only gives the reader below a type it can create as a local object.
class Component : public CBaseComponent {};
class Instrument : public CBaseComponentWithAlarm {};

// Runs the store path on whatever loaded. The bytes go into a memory file that is dropped on
// return, and nothing compares them with the input. An archive exception from the write travels up
// to the catch in the entry point.
void StoreAgain(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Flush();
}

void ReadRecord(std::uint8_t which, CArchive& ar, CHaldrinStores& stores)
{
    // The remainder picks the record: byte 255 gives 3, the base component, and byte 11 gives 4,
    // which has no case of its own and lands in the default branch.
    switch (which % 7) {
    case 0: {
        CUINameManager& names = *stores.GetUINameManager();
        names.Serialize(ar);
        StoreAgain([&](CArchive& out) { names.Serialize(out); });
        break;
    }
    case 1: {
        CDCSAlarmReacordManager& alarms = *stores.GetAlarmRecordManager();
        alarms.Serialize(ar);
        for (int page = 0; page < kDCSPageCount; ++page) {
            // Acknowledges at most one record for each page, and only where the manager returns
            // one.
            if (const CDCSAlarmRecord* record = alarms.GetNewestPendingRecord(page))
                alarms.AcknowledgeAlarmRecord(record->m_nSequence, page);
        }
        StoreAgain([&](CArchive& out) { alarms.Serialize(out); });
        break;
    }
    case 2: {
        CStepGuideManager& guides = *stores.GetStepGuideManager();
        guides.Serialize(ar);
        StoreAgain([&](CArchive& out) { guides.Serialize(out); });
        break;
    }
    case 3: {
        Component component;
        component.Serialize(ar);
        component.ReadValue();
        StoreAgain([&](CArchive& out) { component.Serialize(out); });
        break;
    }
    case 5: {
        StoredPIDRecord stored = ReadPIDRecord(ar);
        Instrument alarms;
        CPIDFaceplateValues values(stored.record, alarms, stored.displayUnit);
        values.Refresh();
        // Enters the shown set point back, so the entry path runs on values that came from the
        // input.
        values.ApplyEntry(PIDEntry::SetPoint, values.GetDisplayedSP());
        stores.GetParameterCenter()->AddModuleParameter(&stored.record);
        StoreAgain([&](CArchive& out) { WritePIDRecord(out, stored.record, stored.displayUnit); });
        stores.GetParameterCenter()->RemoveModuleParameterRecord(&stored.record);
        break;
    }
    case 6: {
        const StepGuideList steps = ReadStepGuideList(ar);
        StoreAgain([&](CArchive& out) { WriteStepGuideList(out, steps); });
        break;
    }
    default: {
        Instrument instrument;
        instrument.Serialize(ar);
        // Set after the load, so the alarm evaluation starts from this text whatever the record
        // held.
        instrument.m_strValueText = "0.0";
        instrument.EvaluateAlarms();
        instrument.UpdateAlarmLamps();
        StoreAgain([&](CArchive& out) { instrument.Serialize(out); });
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The selector byte must exist before data[0] and data + 1 are used. An input of one byte
    // passes and gives the archive an empty file.
    if (size == 0)
        return 0;
    // Built anew for each input, so no names, alarms or guides carry over.
    CHaldrinStores stores;
    CMemFile file(std::vector<BYTE>(data + 1, data + size));
    CArchive ar(&file, CArchive::load);
    try {
        ReadRecord(data[0], ar, stores);
    } catch (const CArchiveException&) {
    }
    return 0;
}
