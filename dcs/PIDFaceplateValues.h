#pragma once

// What the two PID faceplates show and what the trainee's entries do to the
// controller: the values are read from the controller's record (SP, PV and
// the PV range converted from the record's PVUnit to the faceplate's display
// unit), and every accepted entry writes the record (raising its
// SettingsChanged flag) or the shape's alarm settings. The compact and the
// detail faceplate share one set of values, so an entry in either shows in
// both.

#include "dcs/PIDModuleParameters.h"
#include "platform/afx/String.h"

class CBaseComponentWithAlarm;

// The fields a click opens a value entry for.
enum class PIDEntry {
    SetPoint,
    Manual,
    Gain,
    IntegralTime,
    DerivativeTime,
    SetPointHigh,
    SetPointLow,
    ManualHigh,
    ManualLow,
    BarHigh,
    BarLow,
    HighHighAlarm,
    HighAlarm,
    LowAlarm,
    LowLowAlarm,
    Hysteresis,
};

// What the value entry dialog shows for a field.
struct PIDEntryRequest {
    CString title;
    double high = 0;
    double low = 0;
    CString unit;
    double start = 0;
};

class CPIDFaceplateValues {
public:
    static constexpr int kModeAuto = 0;
    static constexpr int kModeManual = 1;
    static constexpr int kSourceInternal = 0;
    static constexpr int kSourceExternal = 1;

    // Neither is owned; both outlive the faceplates. The bar range and the
    // alarm settings are the shape's.
    CPIDFaceplateValues(PIDModuleParameters& record, CBaseComponentWithAlarm& alarms, const CString& displayUnit);

    // Reads every value from the record and the shape, the displayed SP cut
    // to three decimals: what the loop holds this tick (in manual the SP
    // tracks the PV).
    void Refresh();

    // The mode box index and the set-point-source box index.
    int GetModeIndex() const { return m_nModeIndex; }
    int GetSourceIndex() const { return m_nSourceIndex; }
    bool IsSourceEnabled() const { return m_record.SPLinked; }
    bool IsManualEntryOpen() const { return m_nModeIndex == kModeManual; }
    // A click on the mode box: false in cascade, where the box goes back to
    // "Auto" and no choice is offered.
    bool OffersModeChoice();
    // The operator's choice in the mode box and in the source box. The
    // record keeps its own SP.
    void ChooseMode(int index);
    void ChooseSource(int index);

    // False where the click is discarded (MAN outside manual).
    bool CanEnter(PIDEntry entry) const;
    PIDEntryRequest DescribeEntry(PIDEntry entry) const;
    // The entered value, clamped where the field has bounds.
    void ApplyEntry(PIDEntry entry, double value);

    const CString& GetTag() const { return m_strTag; }
    const CString& GetPVUnit() const { return m_strPVUnit; }
    const CString& GetDisplayUnit() const { return m_strDisplayUnit; }
    double GetDisplayedSP() const { return m_dDisplayedSP; }
    const CString& GetPVText() const { return m_strPV; }
    const CString& GetManualText() const { return m_strManual; }
    const CString& GetOutputText() const { return m_strOutput; }
    const CString& GetGainText() const { return m_strGain; }
    const CString& GetIntegralTimeText() const { return m_strTI; }
    const CString& GetDerivativeTimeText() const { return m_strTD; }
    double GetSPHigh() const { return m_dSPHigh; }
    double GetSPLow() const { return m_dSPLow; }
    double GetOPHigh() const { return m_dOPHigh; }
    double GetOPLow() const { return m_dOPLow; }
    const CBaseComponentWithAlarm& GetAlarms() const { return m_alarms; }
    const PIDModuleParameters& GetRecord() const { return m_record; }

    // The number a faceplate text shows (0 when none).
    static double TextValue(const CString& text);

private:
    double ToDisplay(double value) const;
    double ToRecord(double value) const;
    void SetManual(double value);
    void MarkChanged() { m_record.SettingsChanged = 1; }

    PIDModuleParameters& m_record;
    CBaseComponentWithAlarm& m_alarms;
    CString m_strDisplayUnit;
    CString m_strTag;
    CString m_strPVUnit;
    double m_dDisplayedSP = 0;
    CString m_strPV;
    CString m_strManual;
    CString m_strOutput;
    CString m_strGain;
    CString m_strTI;
    CString m_strTD;
    double m_dSPHigh = 0;
    double m_dSPLow = 0;
    double m_dOPHigh = 0;
    double m_dOPLow = 0;
    int m_nModeIndex = kModeManual;
    int m_nSourceIndex = kSourceInternal;
};
