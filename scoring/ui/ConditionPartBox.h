#pragma once

// One part of the condition and requirement editors: "稳态部分" (the
// value of a variable, compared with a number or with another variable) or
// "动态部分(变化率)" (its change per second, compared with a number). The
// requirement editor's parts also carry the item's score.

#include "scoring/OperationRecords.h"

#include <QGroupBox>

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
struct ValueRange;

class CConditionPartBox : public QGroupBox {
public:
    CConditionPartBox(bool steady, bool withScore, QWidget* parent);

    // Empty texts, no relation, duration (and score) "0", unchecked.
    void Clear();
    // The item's variable, relation, duration, reference (the variable with
    // the check box checked, else the value) and score.
    void Show(const OperationCondition& item);
    // The item of the fields with the range: nothing, after a message, while
    // no relation is chosen, a number field holds no number or a text
    // cannot be stored. An empty value or duration counts 0.
    std::optional<OperationCondition> Read(const ValueRange& range) const;

    bool IsSteady() const { return m_steady; }
    QLineEdit& VariableEdit() const { return *m_variable; }
    QPushButton& VariablePick() const { return *m_variablePick; }
    QComboBox& RelationList() const { return *m_relation; }
    QCheckBox& CompareCheck() const { return *m_compare; }
    QLineEdit& ValueEdit() const { return *m_value; }
    QPushButton& ValuePick() const { return *m_valuePick; }
    QPushButton& DetailButton() const { return *m_detail; }
    QLineEdit& DurationEdit() const { return *m_duration; }
    // Null without a score.
    QLineEdit* ScoreEdit() const { return m_score; }
    QPushButton& AddButton() const { return *m_add; }

private:
    bool m_steady;
    QLineEdit* m_variable;
    QPushButton* m_variablePick;
    QComboBox* m_relation;
    QCheckBox* m_compare;
    QLineEdit* m_value;
    QPushButton* m_valuePick;
    QPushButton* m_detail;
    QLineEdit* m_duration;
    QLineEdit* m_score = nullptr;
    QPushButton* m_add;
};
