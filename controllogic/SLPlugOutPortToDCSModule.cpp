/*
 * Writes a set point or a manual output into the DCS record of a PID tag, one time per block, and
 * builds the label that describes that write. Records are found by tag on each use and no pointer
 * to one is kept. The spent flag links the write to the archive, so a block loaded as spent does
 * not write again.
 */
#include "controllogic/SLPlugOutPortToDCSModule.h"

#include "controllogic/SLBaseCtrlModule.h"
#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/PIDModuleParameters.h"
#include "platform/afx/Archive.h"

#include <cstdint>

namespace {

PIDModuleParameters* RecordOf(const CString& tag)
{
    CControllerModuleParameterCenter* center = GetModuleParameterCenter();
    return center != nullptr && !tag.IsEmpty() ? center->GetPIDModuleParameterFromDCS(tag) : nullptr;
}

CString Number(double value)
{
    CString text;
    text.Format("%0.2f", value);
    return text;
}

} // namespace

CString DCSOutputLabel(const CString& tag, int writeMode, int spMode, const CString& spText, const CString& opText)
{
    CString label = tag;
    if (writeMode == SL_DCS_WRITE_MANUAL_OP)
        label += " MAN OP " + opText + "%";
    else if (writeMode == SL_DCS_WRITE_SP && spMode == 1)
        label += " External";
    else if (writeMode == SL_DCS_WRITE_SP && spMode == 0)
        label += " AUTO SP " + spText;
    return label;
}

CString CSLPlugOutPortToDCSModule::SettingsLabel() const
{
    return DCSOutputLabel(m_strTag, m_nWriteMode, m_nSPMode, Number(m_dSP), Number(m_dOP));
}

bool CSLPlugOutPortToDCSModule::IsKnownTag(const CString& tag) { return RecordOf(tag) != nullptr; }

void CSLPlugOutPortToDCSModule::SetOutputData()
{
    // Written as a negated comparison so that a NaN input also counts as not above zero.
    if (m_pInPipe == nullptr || !IsWriteAllowed() || !(m_dOutput > 0.0) || m_bWritten != 0) return;
    PIDModuleParameters* record = RecordOf(m_strTag);
    // Leaves the block unspent, so a later call can still write once the tag has a record.
    if (record == nullptr) return;
    record->SettingsChanged = 1;
    if (m_nWriteMode == SL_DCS_WRITE_MANUAL_OP) {
        record->Mode = SL_MODE_MANUAL;
        record->OP = m_dOP;
    } else if (m_nWriteMode == SL_DCS_WRITE_SP) {
        record->SP = m_dSP;
        // A set-point mode other than 0 or 1 changes the set point but leaves the record's mode as
        // it was.
        if (m_nSPMode == 0) record->Mode = SL_MODE_AUTO;
        else if (m_nSPMode == 1) record->Mode = SL_MODE_CASCADE;
    }
    m_bWritten = 1;
}

void CSLPlugOutPortToDCSModule::Serialize(CArchive& ar)
{
    CSLBaseModule::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strLabel << static_cast<std::int32_t>(m_nWriteMode) << static_cast<std::int32_t>(m_nSPMode) << m_dSP
           << m_dOP << m_strTag << m_bWritten;
        return;
    }
    std::int32_t writeMode = 0;
    std::int32_t spMode = 0;
    ar >> m_strLabel >> writeMode >> spMode >> m_dSP >> m_dOP >> m_strTag >> m_bWritten;
    m_nWriteMode = writeMode;
    m_nSPMode = spMode;
    // Any nonzero byte from the archive becomes 1, so the flag holds only 0 or 1.
    m_bWritten = m_bWritten != 0 ? 1 : 0;
    if (m_strLabel.IsEmpty() && !m_strTag.IsEmpty())
        m_strLabel = SettingsLabel();
}
