#pragma once

// CSLPIDCtrlModule: the PID controller block (type 901). It reads the
// measurement on input 0 (PV) and, in cascade, the set point on input 1
// (SP); inputs 3, 4, 5 may override Kc, Ti and Td. Each tick it computes its
// output OP (percent) with the velocity form of the PID law and puts OP, or
// its increment, on its output (port 2). Each tick it also exchanges its
// state with the DCS record of its tag: an operator's change on the DCS
// (the record's changed flag) is taken over first, then the block
// publishes its own state. Kc and Ti are never below 0.1. A zero
// measuring span makes the output invalid for that tick.

#include "controllogic/SLBaseCtrlModule.h"

struct PIDModuleParameters;

// Control actions.
constexpr int SL_ACTION_REVERSE = 1;
constexpr int SL_ACTION_DIRECT = -1;

class CSLPIDCtrlModule : public CSLBaseCtrlModule {
public:
    CSLPIDCtrlModule() = default;

    // One step (h = the stored step, one tick when that is 0 or less or
    // not a number): inputs, the DCS exchange, then the PID law; the output
    // is not range-tested.
    bool Calculate() override;
    // Ports: output 2; inputs PV 0, SP 1, Kc 3, Ti 4, Td 5 (throws for
    // others). Tells the user what is missing: a PV input unless manual, an
    // SP input in cascade, an output (which disables the block).
    bool InitConnections() override;
    // The controller part, the error history, action, Kc, Td, Ti, the step
    // and the tag.
    void Serialize(CArchive& ar) override;
    // Not while the PV or SP link is unmarked.
    bool IsInputReady() override;
    // The SP in cascade (false while missing or invalid), the PV (false
    // while invalid unless manual) and the Kc, Ti, Td overrides; a value
    // that is not a finite number counts as invalid, so OP and the error
    // history wait for the next finite sample.
    bool GetInputData() override;
    bool IsSPInputLinked() override;
    // The DCS record of the tag shows the block as it stands, for the time
    // before its next step (a project opened, the models back at their
    // cold state): the block's settings and OP as its step publishes them,
    // unless an operator's change waits there for that step, and as PV the
    // current value of the item the PV link reads when it starts at a data
    // source (0 when the item is gone). Reads the links of the block's port
    // list.
    void ShowStateOnDCS();

    double GetKc() const { return m_dKc; }
    void SetKc(double kc) { m_dKc = kc; }
    double GetTi() const { return m_dTi; }
    void SetTi(double ti) { m_dTi = ti; }
    double GetTd() const { return m_dTd; }
    void SetTd(double td) { m_dTd = td; }
    int GetAction() const { return m_nAction; }
    void SetAction(int action) { m_nAction = action; }
    double GetStepH() const { return m_dStepH; }
    double GetErr() const { return m_dErr; }
    double GetErr1() const { return m_dErr1; }
    double GetErr2() const { return m_dErr2; }

private:
    // The DCS record of the tag, or null (no DCS, no such tag).
    PIDModuleParameters* FindRecord() const;
    // An operator's change on the DCS becomes the block's.
    void PullFromRecord(PIDModuleParameters& record);
    // The block's state onto the record.
    void PushToRecord(PIDModuleParameters& record);
    // With a PV link, what it carries onto the record's PV, or 0 while it
    // carries no number.
    void PushPVToRecord(PIDModuleParameters& record) const;
    // The block's settings and OP onto the record while no operator's change
    // waits there; the PV unit is that of the item the PV link reads.
    void PushSettingsToRecord(PIDModuleParameters& record, const CSLBasePipe* pvLink);

    double m_dKc = 0.0;
    double m_dTi = 0.0;
    double m_dTd = 0.0;
    double m_dStepH = 1.0;
    double m_dErr = 0.0;
    double m_dErr1 = 0.0;
    double m_dErr2 = 0.0;
    int m_nAction = SL_ACTION_REVERSE;
    CSLBasePipe* m_pKcPipe = nullptr;
    CSLBasePipe* m_pTiPipe = nullptr;
    CSLBasePipe* m_pTdPipe = nullptr;
};
