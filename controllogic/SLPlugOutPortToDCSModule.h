#pragma once

// CSLPlugOutPortToDCSModule: the output-to-DCS block (type 802). The first
// time its input is above zero it writes, once in its life, into the DCS
// record of its PID tag: either the set point with auto or cascade mode, or
// the output with manual mode, and the record's changed flag, so that the
// PID block of that tag takes them over at its next step. The spent state
// is stored with the project; only a fresh block writes again.

#include "controllogic/SLBaseSinkModule.h"

// What the block writes.
constexpr int SL_DCS_WRITE_SP = 0;
constexpr int SL_DCS_WRITE_MANUAL_OP = 1;

// The block's label as its dialog builds it from the tag and the texts of
// the set point and the output: the tag, then " MAN OP <output>%" for a
// manual output, " AUTO SP <set point>" or " External" for a set point.
CString DCSOutputLabel(const CString& tag, int writeMode, int spMode, const CString& spText, const CString& opText);

class CSLPlugOutPortToDCSModule : public CSLBaseSinkModule {
public:
    CSLPlugOutPortToDCSModule() = default;

    // The one write: needs the input link, a valid input above zero, a
    // block not yet spent and the record of the tag (looked up now: the DCS
    // page may have changed since the block was bound).
    void SetOutputData() override;
    // The base part, label, write mode, set-point mode, set point, output,
    // tag, spent flag. A block read with a tag and no label takes the
    // label of its settings.
    void Serialize(CArchive& ar) override;

    const CString& GetLabel() const { return m_strLabel; }
    void SetLabel(const CString& label) { m_strLabel = label; }
    // The label of the block's settings, its numbers as the dialog shows
    // them ("%0.2f").
    CString SettingsLabel() const;
    const CString& GetTag() const { return m_strTag; }
    void SetTag(const CString& tag) { m_strTag = tag; }
    int GetWriteMode() const { return m_nWriteMode; }
    void SetWriteMode(int mode) { m_nWriteMode = mode; }
    // For the set point: 0 auto, 1 external (cascade).
    int GetSPMode() const { return m_nSPMode; }
    void SetSPMode(int mode) { m_nSPMode = mode; }
    double GetSP() const { return m_dSP; }
    void SetSP(double sp) { m_dSP = sp; }
    double GetOP() const { return m_dOP; }
    void SetOP(double op) { m_dOP = op; }
    bool IsWritten() const { return m_bWritten != 0; }

    // Whether the DCS has a record of the tag.
    static bool IsKnownTag(const CString& tag);

protected:
    bool IsConfigured() const override { return IsKnownTag(m_strTag); }
    const char* GetMissingConfigText() const override { return "PID控制输出点缺乏连接信息！"; }

private:
    CString m_strLabel;
    CString m_strTag;
    int m_nWriteMode = SL_DCS_WRITE_SP;
    int m_nSPMode = 0;
    double m_dSP = 0.0;
    double m_dOP = 0.0;
    BYTE m_bWritten = 0;
};
