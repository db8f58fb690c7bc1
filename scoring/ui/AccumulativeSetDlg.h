#pragma once

// "累积量设置": what one accumulation rule sums, when, and how the sum is
// scored (interval rows or a formula between a minimum and a maximum).
// Edits the rule it is given (the caller's copy) and writes it only on
// "确定".

#include "scoring/ui/RuleRowsDlg.h"

class CAccumulativeRule;
class CRuleConditionBox;
class QComboBox;
class QLineEdit;

class CAccumulativeSetDlg : public CRuleRowsDlg {
public:
    static constexpr int IDD = 10023;
    // Grid columns after the variable.
    static constexpr int kRelation1Col = 2;
    static constexpr int kValue1Col = 3;
    static constexpr int kRelation2Col = 4;
    static constexpr int kValue2Col = 5;
    static constexpr int kScoreCol = 6;
    static constexpr int kPolicyCol = 7;

    CAccumulativeSetDlg(CAccumulativeRule& rule, QWidget* parent = nullptr);

    void accept() override;
    // A new row's relations read "无".
    void OnAddRow() override;

    CRuleConditionBox& Condition() const { return *m_condition; }
    QComboBox& ModeList() const { return *m_mode; }
    QComboBox& DirectionList() const { return *m_direction; }
    QLineEdit& MaxEdit() const { return *m_max; }
    QLineEdit& MinEdit() const { return *m_min; }

private:
    void Fill();

    CAccumulativeRule& m_rule;
    CRuleConditionBox* m_condition;
    QComboBox* m_mode;
    QComboBox* m_direction;
    QLineEdit* m_max;
    QLineEdit* m_min;
};
