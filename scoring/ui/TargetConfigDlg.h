#pragma once

// "操作要求设置": the operation requirements of a step, edited on the copy
// it is given. Each requirement carries its score; a rate-of-change
// requirement may end with a condition of its own ("自定义变化率截止条件"),
// whose fields it takes whether or not that box is checked, with the end
// range settings.

#include "scoring/ui/ConditionListDlg.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class CTargetConfigDlg : public CConditionListDlg {
public:
    static constexpr int IDD = 6012;

    explicit CTargetConfigDlg(std::vector<OperationCondition> requirements, QWidget* parent = nullptr);

    const ValueRange& GetEndRange() const { return m_endRange; }
    QCheckBox& CustomEndCheck() const { return *m_customEnd; }
    QLineEdit& EndVariableEdit() const { return *m_endVariable; }
    QPushButton& EndVariablePick() const { return *m_endPick; }
    QComboBox& EndRelationList() const { return *m_endRelation; }
    QLineEdit& EndValueEdit() const { return *m_endValue; }
    QPushButton& EndDetailButton() const { return *m_endDetail; }

protected:
    std::optional<OperationCondition> ReadItem(const CConditionPartBox& part) override;
    void ShowItem(const OperationCondition& item) override;

private:
    void ClearEnd();

    ValueRange m_endRange;
    QCheckBox* m_customEnd;
    QLineEdit* m_endVariable;
    QPushButton* m_endPick;
    QComboBox* m_endRelation;
    QLineEdit* m_endValue;
    QPushButton* m_endDetail;
};
