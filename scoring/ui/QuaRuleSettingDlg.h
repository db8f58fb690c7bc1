#pragma once

// "控制回路设置": the settings of one control-loop rule. The dialog edits
// the rule it is given (the caller's copy) and writes it only on "确定",
// once every field holds what it must.

#include "platform/ui/Dialog.h"

class CDataGrid;
class CQualityRule;
class CRuleConditionBox;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CQuaRuleSettingDlg : public CDialog {
public:
    static constexpr int IDD = 10021;
    // Grid columns.
    static constexpr int kTagCol = 1;
    static constexpr int kSetpointCol = 2;
    static constexpr int kUpperCol = 3;
    static constexpr int kLowerCol = 4;
    static constexpr int kHoldCol = 5;
    static constexpr int kScoreCol = 6;
    static constexpr int kPolicyCol = 7;

    CQuaRuleSettingDlg(CQualityRule& rule, QWidget* parent = nullptr);

    void accept() override;

    CDataGrid& Grid() const { return *m_grid; }
    CRuleConditionBox& Condition() const { return *m_condition; }
    QLineEdit& MaxSettlingTimeEdit() const { return *m_maxSettlingTime; }
    QLineEdit& MaxDeviationEdit() const { return *m_maxDeviation; }
    QLineEdit& SettlingScoreEdit() const { return *m_settlingScore; }
    QLineEdit& DynamicScoreEdit() const { return *m_dynamicScore; }
    QCheckBox& ManualOnlyCheck() const { return *m_manualOnly; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& CancelButton() const { return *m_cancel; }

private:
    void Fill();

    CQualityRule& m_rule;
    CDataGrid* m_grid;
    CRuleConditionBox* m_condition;
    QLineEdit* m_maxSettlingTime;
    QLineEdit* m_maxDeviation;
    QLineEdit* m_settlingScore;
    QLineEdit* m_dynamicScore;
    QCheckBox* m_manualOnly;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
