/*
 * Runs the velocity form of the PID law for one controller and mirrors its state in a parameter
 * record found by tag. InitConnections has to bind the ports to pipe pointers first, because the
 * steps read their inputs through these. Calculate takes over a change waiting in the record,
 * publishes the block's state and only then applies the law, so the published OP is the one from
 * before the law runs. ShowStateOnDCS publishes outside a step and goes through the port list
 * instead of the bound pointers.
 */
#include "controllogic/SLPIDCtrlModule.h"

#include "controllogic/SLBasePipe.h"
#include "controllogic/SLConnectionError.h"
#include "controllogic/SLPlugInPortModule.h"
#include "controllogic/WendrelDataCenter.h"
#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/PIDModuleParameters.h"
#include "platform/afx/Archive.h"
#include "platform/afx/PromptService.h"
#include "processdata/ProcessDataItem.h"

#include <cmath>
#include <cstdint>

namespace {

const char* const kUnsupportedOutput = "不支持的PID参数输出连接点类型！";
const char* const kUnsupportedPIDInput = "不支持的PID参数输入连接点类型！";
const char* const kUnsupportedPIDPort = "不支持的PID参数连接点类型！";
const char* const kNeedsPV = "控制器在自动状态时，需要PV值的输入！";
const char* const kNeedsSP = "控制器在串级状态时，需要SP值的输入！";
const char* const kNeedsOutput = "控制器缺少输出！";

constexpr int kPVPort = 0;
constexpr int kSPPort = 1;
constexpr int kOutputPort = 2;
constexpr int kKcPort = 3;
constexpr int kTiPort = 4;
constexpr int kTdPort = 5;
// Kc and Ti never go below this.
constexpr double kParameterFloor = 0.1;
// The PV a record shows while the PV link carries no number (its data
// source's item gone with its device), as a faceplate without a PV shows.
constexpr double kNoPV = 0.0;

// Whether the pipe is there and carries a valid, finite value: a sample that
// is not a number counts as no sample, so that it never reaches the PID
// law's history.
bool CarriesNumber(const CSLBasePipe* pipe)
{
    return pipe != nullptr && pipe->IsValid() && std::isfinite(pipe->GetValue());
}

void TakeIfValid(const CSLBasePipe* pipe, double& parameter)
{
    if (CarriesNumber(pipe)) parameter = pipe->GetValue();
}

// The data source the PV link starts at, or null.
const CSLPlugInPortModule* PVSourceOf(const CSLBasePipe* pvLink)
{
    return pvLink != nullptr ? dynamic_cast<const CSLPlugInPortModule*>(pvLink->GetFromModule()) : nullptr;
}

} // namespace

bool CSLPIDCtrlModule::InitConnections()
{
    // Cleared first so that a link removed since the last binding leaves no stale pointer.
    m_pPVPipe = m_pSPPipe = m_pKcPipe = m_pTiPipe = m_pTdPipe = nullptr;
    m_OutputPipes.clear();
    m_pInnerCtrl = nullptr;
    for (const CSLPort& port : m_Ports) {
        if (!port.HasLinks()) continue;
        if (port.m_nDirection == SL_PORT_OUTPUT) {
            if (port.m_nIndex != kOutputPort) throw CSLConnectionError(kUnsupportedOutput);
            for (CSLBasePipe* pipe : port.m_Pipes) {
                m_OutputPipes.push_back(pipe);
                auto* inner = dynamic_cast<CSLBaseCtrlModule*>(pipe->GetToModule());
                // An output that ends on another controller's SP port makes this block the outer
                // loop of a cascade; with several such links the last one found counts.
                if (inner != nullptr && pipe->GetToPortIndex() == kSPPort) m_pInnerCtrl = inner;
            }
        } else if (port.m_nDirection == SL_PORT_INPUT) {
            CSLBasePipe* first = port.m_Pipes.front();
            switch (port.m_nIndex) {
            case kPVPort: m_pPVPipe = first; break;
            case kSPPort: m_pSPPipe = first; break;
            case kKcPort: m_pKcPipe = first; break;
            case kTiPort: m_pTiPipe = first; break;
            case kTdPort: m_pTdPipe = first; break;
            default: throw CSLConnectionError(kUnsupportedPIDInput);
            }
        } else {
            throw CSLConnectionError(kUnsupportedPIDPort);
        }
    }
    m_bDrivesInnerSP = m_pInnerCtrl != nullptr ? 1 : 0;
    const char* missing = nullptr;
    if (m_pPVPipe == nullptr && m_nMode != SL_MODE_MANUAL) missing = kNeedsPV;
    else if (m_pSPPipe == nullptr && m_nMode == SL_MODE_CASCADE) missing = kNeedsSP;
    if (missing != nullptr) {
        AfxMessageBox(missing, MB_OK);
        m_nEnabled = 1;
        m_bOutputValid = 0;
        return false;
    }
    if (m_OutputPipes.empty()) {
        AfxMessageBox(kNeedsOutput, MB_OK);
        m_nEnabled = 0;
        return false;
    }
    m_nEnabled = 1;
    return true;
}

bool CSLPIDCtrlModule::IsInputReady()
{
    // An input without a link does not hold the block back, and the Kc, Ti and Td links are not
    // waited for.
    return (m_pPVPipe == nullptr || m_pPVPipe->IsMarked()) && (m_pSPPipe == nullptr || m_pSPPipe->IsMarked());
}

bool CSLPIDCtrlModule::GetInputData()
{
    // The set point is taken before the PV is tested, so a step refused for its PV has already
    // moved the SP.
    if (m_nMode == SL_MODE_CASCADE) {
        if (!CarriesNumber(m_pSPPipe)) return false;
        if (m_nExtSPUnit == 0) SetSPPercent(m_pSPPipe->GetValue());
        else SetSP(m_pSPPipe->GetValue());
    }
    if (m_pPVPipe != nullptr) {
        if (CarriesNumber(m_pPVPipe)) {
            double pv = m_pPVPipe->GetValue();
            // The law sees the PV held inside its range: with 0 to 200, a sample of 230 counts as
            // 200. In manual an invalid sample keeps the last PV.
            if (pv > m_dPVHigh) pv = m_dPVHigh;
            else if (pv < m_dPVLow) pv = m_dPVLow;
            m_dPV = pv;
        } else if (m_nMode != SL_MODE_MANUAL) {
            return false;
        }
    }
    TakeIfValid(m_pKcPipe, m_dKc);
    TakeIfValid(m_pTiPipe, m_dTi);
    TakeIfValid(m_pTdPipe, m_dTd);
    return true;
}

PIDModuleParameters* CSLPIDCtrlModule::FindRecord() const
{
    CControllerModuleParameterCenter* center = GetModuleParameterCenter();
    return center != nullptr && !m_strTag.IsEmpty() ? center->GetPIDModuleParameterFromDCS(m_strTag) : nullptr;
}

void CSLPIDCtrlModule::PullFromRecord(PIDModuleParameters& record)
{
    if (record.SettingsChanged != 1) return;
    SetSP(record.SP);
    SetPVHigh(record.PVHigh);
    SetPVLow(record.PVLow);
    m_dOPHigh = record.OPHigh;
    m_dOPLow = record.OPLow;
    m_nMode = record.Mode;
    m_nAction = record.ActionSign;
    m_dKc = record.Gain;
    m_dTi = record.TI;
    m_dTd = record.TD;
    if (record.Mode == SL_MODE_MANUAL) SetOP(record.OP);
    // Cleared so that PushSettingsToRecord, which returns while the flag is set, can publish again
    // in this same step.
    record.SettingsChanged = 0;
}

// Takes the PV link as an argument because ShowStateOnDCS may run before InitConnections has set
// m_pPVPipe.
void CSLPIDCtrlModule::PushSettingsToRecord(PIDModuleParameters& record, const CSLBasePipe* pvLink)
{
    // A change the operator made is the next step's to take over: the
    // output (set by hand in manual) is left to it as the settings are.
    if (record.SettingsChanged != 0) return;
    record.OP = m_dOP;
    record.Gain = m_dKc;
    record.TI = m_dTi;
    record.TD = m_dTd;
    record.Mode = m_nMode;
    record.SP = m_dSP;
    record.PVHigh = m_dPVHigh;
    record.PVLow = m_dPVLow;
    record.OPHigh = m_dOPHigh;
    record.OPLow = m_dOPLow;
    record.ActionSign = m_nAction;
    record.SPLinked = IsSPInputLinked();
    if (const CSLPlugInPortModule* source = PVSourceOf(pvLink)) {
        CProcessDataItem* item = FindWendrelItem(source->GetItemID());
        // A source whose item is gone clears the unit; a PV link from another kind of block leaves
        // it unchanged.
        record.PVUnit = item ? item->GetUnitString() : CString();
    }
}

void CSLPIDCtrlModule::PushToRecord(PIDModuleParameters& record)
{
    PushSettingsToRecord(record, m_pPVPipe);
    PushPVToRecord(record);
}

void CSLPIDCtrlModule::PushPVToRecord(PIDModuleParameters& record) const
{
    // Shows the sample as the pipe carries it, not the value limited to the PV range that the law
    // uses.
    if (m_pPVPipe != nullptr) record.PV = CarriesNumber(m_pPVPipe) ? m_pPVPipe->GetValue() : kNoPV;
}

void CSLPIDCtrlModule::ShowStateOnDCS()
{
    PIDModuleParameters* record = FindRecord();
    if (record == nullptr) return;
    const CSLPort* port = FindPort(SL_PORT_INPUT, kPVPort);
    const CSLBasePipe* pvLink = port != nullptr && port->HasLinks() ? port->m_Pipes.front() : nullptr;
    PushSettingsToRecord(*record, pvLink);
    if (const CSLPlugInPortModule* source = PVSourceOf(pvLink)) {
        CProcessDataItem* item = FindWendrelItem(source->GetItemID());
        record->PV = item ? item->GetData() : kNoPV;
    }
}

bool CSLPIDCtrlModule::Calculate()
{
    if (!Execute()) {
        // No step without a PV: the faceplate shows no PV of an earlier one.
        if (PIDModuleParameters* record = FindRecord()) PushPVToRecord(*record);
        return false;
    }
    if (PIDModuleParameters* record = FindRecord()) {
        PullFromRecord(*record);
        PushToRecord(*record);
    }
    if (m_nMode == SL_MODE_MANUAL) {
        // SP follows PV in manual, so a switch to automatic starts without a deviation and OP does
        // not jump.
        SetSP(m_dPV);
        // OP likewise follows the inner controller's set point, in the unit its SP input expects,
        // so the outer loop resumes from the value in use.
        if (m_bDrivesInnerSP != 0 && m_pInnerCtrl != nullptr)
            SetOP(m_pInnerCtrl->GetExtSPUnit() == 0 ? m_pInnerCtrl->GetSPPercent() : m_pInnerCtrl->GetSP());
    }
    if (m_dKc <= kParameterFloor) m_dKc = kParameterFloor;
    if (m_dTi <= kParameterFloor) m_dTi = kParameterFloor;
    const double span = m_dPVHigh - m_dPVLow;
    // Tested before the division by the span; the error history does not advance in such a step.
    if (span == 0.0) {
        m_bOutputValid = 0;
        SetOutputInvalid();
        return false;
    }
    // The error is in percent of the span: PV 90 in 0 to 200 is 45, so an SP of 50 percent gives
    // 5.
    const double e = m_dSPPercent - (m_dPV - m_dPVLow) * 100.0 / span;
    m_dErr = e;
    const double h = UsableStep(m_dStepH);
    double delta = 0.0;
    const bool automatic = m_nMode != SL_MODE_MANUAL;
    if (automatic) {
        // The three parts give a change of OP, not OP itself. With action 1, Kc 2, Ti 10, Td 1, h
        // 1 and errors 5, 3, 2 from newest to oldest, the change is 2 * (2 + 0.5 + 1) = 7.
        delta = m_nAction * m_dKc * ((e - m_dErr1) + h * e / m_dTi + m_dTd * (e - 2.0 * m_dErr1 + m_dErr2) / h);
        m_dOP += delta;
    }
    // The limited OP is the base of the next change, so it does not wind up beyond its limits
    // while an error lasts.
    const double unclamped = m_dOP;
    if (m_dOP > m_dOPHigh) m_dOP = m_dOPHigh;
    else if (m_dOP < m_dOPLow) m_dOP = m_dOPLow;
    // Shifted in manual too, and in this order, or the older error would be lost.
    m_dErr2 = m_dErr1;
    m_dErr1 = e;
    // In increment mode an automatic step puts out the change before limiting: OP 98 plus 7 is
    // held at an upper limit of 100, yet 7 goes out. Manual computes no change and puts out OP as
    // it was before limiting.
    m_dOutput = m_nIncrementOP == 0 ? m_dOP : (automatic ? delta : unclamped);
    SetOutputData();
    return true;
}

bool CSLPIDCtrlModule::IsSPInputLinked()
{
    const CSLPort* port = FindPort(SL_PORT_INPUT, kSPPort);
    return port != nullptr && port->HasLinks();
}

void CSLPIDCtrlModule::Serialize(CArchive& ar)
{
    CSLBaseCtrlModule::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_dErr << m_dErr1 << m_dErr2 << static_cast<std::int32_t>(m_nAction) << m_dKc << m_dTd << m_dTi << m_dStepH
           << m_strTag;
        return;
    }
    std::int32_t action = 0;
    ar >> m_dErr >> m_dErr1 >> m_dErr2 >> action >> m_dKc >> m_dTd >> m_dTi >> m_dStepH >> m_strTag;
    m_nAction = action;
}
