#pragma once

// CSLBaseCtrlModule: the base of controller blocks (the PID block) and what
// a faceplate shows of one: set point and measurement in engineering units,
// the output in percent, their ranges, the mode (0 auto, 1 manual, 2
// cascade), the tag that names the controller's record on the DCS, and the
// open faceplate. The set point is also kept as percent of the measuring
// range. A controller is on the solver's indicator list: its faceplate is
// refreshed after every tick.

#include "controllogic/SLBaseModule.h"

class CSLCtrlFaceplate;

// Controller modes.
constexpr int SL_MODE_AUTO = 0;
constexpr int SL_MODE_MANUAL = 1;
constexpr int SL_MODE_CASCADE = 2;

class CSLBaseCtrlModule : public CSLBaseModule {
public:
    CSLBaseCtrlModule();
    // The open faceplate forgets the controller.
    ~CSLBaseCtrlModule() override;

    bool InitConnections() override;
    // Raises the open faceplate, or opens one through the installed opener;
    // false when none could be opened.
    bool CreateCtrlFacer() override;
    // Refreshes the open faceplate.
    void UpdateIndicator() override;
    // The base part, then PV, SP, OP, PV high, PV low, OP high, OP low, mode,
    // external set-point unit, increment flag. Loading re-derives the set
    // point in percent (SetSP).
    void Serialize(CArchive& ar) override;
    bool IsInputReady() override;

    // Whether the set-point input (port 1) has a link; false here.
    virtual bool IsSPInputLinked();

    const CString& GetTag() const { return m_strTag; }
    void SetTag(const CString& tag) { m_strTag = tag; }

    // Clamped into the measuring range; the percent follows. A zero span
    // gives 0 %.
    void SetSP(double value);
    // Clamped to 0..100; the set point follows.
    void SetSPPercent(double percent);
    // Clamped to the output range unless the block outputs increments.
    void SetOP(double value);

    double GetSP() const { return m_dSP; }
    double GetSPPercent() const { return m_dSPPercent; }
    double GetPV() const { return m_dPV; }
    double GetOP() const { return m_dOP; }
    double GetPVHigh() const { return m_dPVHigh; }
    double GetPVLow() const { return m_dPVLow; }
    // The range ends; the set point's percent follows.
    void SetPVHigh(double high);
    void SetPVLow(double low);
    double GetOPHigh() const { return m_dOPHigh; }
    double GetOPLow() const { return m_dOPLow; }
    void SetOPHigh(double high) { m_dOPHigh = high; }
    void SetOPLow(double low) { m_dOPLow = low; }
    int GetMode() const { return m_nMode; }
    void SetMode(int mode) { m_nMode = mode; }
    // How a cascade set point is read: 0 percent of the range, 1 absolute.
    int GetExtSPUnit() const { return m_nExtSPUnit; }
    void SetExtSPUnit(int unit) { m_nExtSPUnit = unit; }
    bool IsIncrementOP() const { return m_nIncrementOP != 0; }
    void SetIncrementOP(bool increment) { m_nIncrementOP = increment ? 1 : 0; }

    // The open faceplate, or null; set by the faceplate itself
    // (CSLCtrlFaceplate::SetCtrlModule).
    CSLCtrlFaceplate* GetFaceplate() const { return m_pFaceplate; }

    // The controller whose set point this block's output drives, or null.
    CSLBaseCtrlModule* GetInnerCtrl() const { return m_pInnerCtrl; }

protected:
    // The percent of the measuring range a value stands at; 0 for a zero
    // span.
    double PercentOfRange(double value) const;
    void RederiveSPPercent() { m_dSPPercent = PercentOfRange(m_dSP); }

    double m_dSP = 0.0;
    double m_dPV = 0.0;
    double m_dOP = 0.0;
    double m_dPVHigh = 100.0;
    double m_dPVLow = 0.0;
    double m_dOPHigh = 100.0;
    double m_dOPLow = 0.0;
    int m_nMode = SL_MODE_MANUAL;
    CString m_strTag;
    int m_nExtSPUnit = 0;
    int m_nIncrementOP = 0;
    double m_dSPPercent = 0.0;
    CSLBasePipe* m_pPVPipe = nullptr;
    CSLBasePipe* m_pSPPipe = nullptr;
    BYTE m_bDrivesInnerSP = 0;
    CSLBaseCtrlModule* m_pInnerCtrl = nullptr;

private:
    friend class CSLCtrlFaceplate;
    CSLCtrlFaceplate* m_pFaceplate = nullptr;
};
