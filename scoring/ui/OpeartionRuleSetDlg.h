#pragma once

// "操作步骤设置": one operation step in a one-row grid: its order score, its
// process conditions, actions and operation requirements (each edited in
// its own editor, opened with the cell's "...") with their scores, and the
// score policy. The lists an editor returns on "确定" go into the rule at
// once; the scores and the policy only on this dialog's "确定". The rule is
// the caller's scratch copy.

#include "platform/ui/Dialog.h"

class CDataGrid;
class COperationRule;
class QPushButton;

class COpeartionRuleSetDlg : public CDialog {
public:
    static constexpr int IDD = 10019;
    // Grid columns (row 1 is the step).
    static constexpr int kOrderScoreCol = 1;
    static constexpr int kConditionsCol = 2;
    static constexpr int kConditionScoreCol = 3;
    static constexpr int kActionsCol = 4;
    static constexpr int kActionScoreCol = 5;
    static constexpr int kRequirementsCol = 6;
    static constexpr int kRequirementScoreCol = 7;
    static constexpr int kPolicyCol = 8;

    explicit COpeartionRuleSetDlg(COperationRule& rule, QWidget* parent = nullptr);

    // Takes the scores and the policy; a score that is no number is refused
    // with a message (an empty one is 0).
    void accept() override;

    CDataGrid& Grid() const { return *m_grid; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& CancelButton() const { return *m_cancel; }

private:
    void Fill();
    // A list cell shows the rule's list again.
    void ShowList(int col);
    void EditList(int col);
    // Columns as wide as their texts, the dialog as wide as the grid.
    void FitColumns();

    COperationRule& m_rule;
    CDataGrid* m_grid;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
