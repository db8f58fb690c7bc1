#pragma once

// "稳定与安全要求设置": the limits, the arming condition and the band rows
// of one safety rule. Edits the rule it is given (the caller's copy) and
// writes it only on "确定".

#include "scoring/ui/RuleRowsDlg.h"

class CRuleConditionBox;
class CSafetyRule;
class QCheckBox;
class QLineEdit;

class CSafetyRuleSetDlg : public CRuleRowsDlg {
public:
    static constexpr int IDD = 10024;
    // Grid columns after the variable.
    static constexpr int kTypeCol = 2;
    static constexpr int kMinTicksCol = 3;
    static constexpr int kMaxTicksCol = 4;
    static constexpr int kScoreCol = 5;
    static constexpr int kPolicyCol = 6;

    CSafetyRuleSetDlg(CSafetyRule& rule, QWidget* parent = nullptr);

    void accept() override;

    CRuleConditionBox& Condition() const { return *m_condition; }
    QLineEdit& HighHighEdit() const { return *m_highHigh; }
    QLineEdit& HighEdit() const { return *m_high; }
    QLineEdit& LowLowEdit() const { return *m_lowLow; }
    QLineEdit& LowEdit() const { return *m_low; }
    QLineEdit& NormalScoreEdit() const { return *m_normalScore; }
    QCheckBox& ManualOnlyCheck() const { return *m_manualOnly; }

private:
    void Fill();

    CSafetyRule& m_rule;
    QLineEdit* m_highHigh;
    QLineEdit* m_high;
    QLineEdit* m_lowLow;
    QLineEdit* m_low;
    CRuleConditionBox* m_condition;
    QLineEdit* m_normalScore;
    QCheckBox* m_manualOnly;
};
