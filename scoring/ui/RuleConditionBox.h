#pragma once

// The condition group of the rule dialogs: the caption of the item it
// watches (picked with "...", never typed), the relation and the value.

#include "platform/afx/String.h"

#include <QGroupBox>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

class CRuleConditionBox : public QGroupBox {
public:
    CRuleConditionBox(const char* title, QWidget* parent);

    void Load(const CString& tag, int relation, double value);
    CString Tag() const;
    // The selected position, -1 when none.
    int Relation() const;
    // The value; text that is no number is refused with a message.
    std::optional<double> Value() const;

    QLineEdit& TagEdit() const { return *m_tag; }
    QPushButton& PickButton() const { return *m_pick; }
    QComboBox& RelationList() const { return *m_relation; }
    QLineEdit& ValueEdit() const { return *m_value; }

private:
    QLineEdit* m_tag;
    QPushButton* m_pick;
    QComboBox* m_relation;
    QLineEdit* m_value;
};
