/*
 * Writes and reads a PID record as a plain run of fields without names, so both functions must
 * keep the same order and widths.
 */
#include "dcs/PIDRecordArchive.h"

#include "platform/afx/Archive.h"

#include <cstdint>

namespace {

constexpr std::int32_t kRecordVersion = 1;

} // namespace

void WritePIDRecord(CArchive& ar, const PIDModuleParameters& p, const CString& displayUnit)
{
    ar << kRecordVersion << p.Tag << p.SP << p.PV << p.OP << p.PVHigh << p.PVLow << p.OPHigh << p.OPLow << p.PVUnit
       << std::int32_t{p.Mode} << std::int32_t{p.ActionSign} << p.Gain << p.TI << p.TD
       << BYTE{p.SPLinked ? BYTE{1} : BYTE{0}} << std::int32_t{p.SettingsChanged} << displayUnit;
}

StoredPIDRecord ReadPIDRecord(CArchive& ar)
{
    StoredPIDRecord stored;
    PIDModuleParameters& p = stored.record;
    std::int32_t version = 0;
    std::int32_t mode = 0;
    std::int32_t actionSign = 0;
    BYTE linked = 0;
    std::int32_t changed = 0;
    ar >> version >> p.Tag >> p.SP >> p.PV >> p.OP >> p.PVHigh >> p.PVLow >> p.OPHigh >> p.OPLow >> p.PVUnit >> mode >>
        actionSign >> p.Gain >> p.TI >> p.TD >> linked >> changed;
    p.Mode = mode;
    p.ActionSign = actionSign;
    p.SPLinked = linked != 0;
    p.SettingsChanged = changed;
    // Set before the version test, so a version 0 record is shown in PVUnit. Such a record ends at
    // the change flag, and reading another text would consume the data that follows it.
    stored.displayUnit = p.PVUnit;
    if (version != 0)
        ar >> stored.displayUnit;
    return stored;
}
