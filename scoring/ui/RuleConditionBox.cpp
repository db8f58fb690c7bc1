/*
 * Builds a group box with a read-only variable field and its pick button, a relation list and a
 * number edit. Load() puts a condition into them, and Tag(), Relation() and Value() read it back
 * for the dialog that owns the box.
 */
#include "scoring/ui/RuleConditionBox.h"

#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"
#include "scoring/ConditionRelation.h"
#include "scoring/ui/RuleDialogFields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CRuleConditionBox::CRuleConditionBox(const char* title, QWidget* parent)
    : QGroupBox(QString::fromUtf8(title), parent), m_tag(new QLineEdit(this)),
      m_pick(NewPickButton(this)), m_relation(new QComboBox(this)),
      m_value(new CNumberEdit(this))
{
    m_tag->setReadOnly(true);
    // An entry's position is the relation number that Load() takes and Relation() returns, so
    // reordering the words changes the meaning of existing rules.
    for (const char* word : kRelationWords)
        m_relation->addItem(QString::fromUtf8(word));
    // Qt selects the first item added to an empty list; this undoes that.
    m_relation->setCurrentIndex(-1);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("变量"), this), 0, 0);
    layout->addWidget(m_tag, 0, 1);
    layout->addWidget(m_pick, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("关系"), this), 1, 0);
    layout->addWidget(m_relation, 1, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("数值"), this), 2, 0);
    layout->addWidget(m_value, 2, 1, 1, 2);

    ConnectTagPicker(*m_pick, *m_tag);
}

void CRuleConditionBox::Load(const CString& tag, int relation, double value)
{
    m_tag->setText(ToQString(tag));
    // A number outside the list selects nothing, and Relation() then returns -1.
    m_relation->setCurrentIndex(relation >= 0 && relation < m_relation->count() ? relation : -1);
    m_value->setText(QString::number(value, 'g', 15));
}

CString CRuleConditionBox::Tag() const
{
    return ToCString(m_tag->text());
}

int CRuleConditionBox::Relation() const
{
    return m_relation->currentIndex();
}

std::optional<double> CRuleConditionBox::Value() const
{
    // The box's title names the field in the message, as in "条件设置的数值". The temporary string lives
    // until the call returns, so its pointer stays valid.
    return AcceptNumber((ToCString(title()) + "的数值").GetString(), ToCString(m_value->text()));
}
