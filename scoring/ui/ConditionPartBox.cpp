/*
 * Builds the input fields of one condition part and converts between them and an
 * OperationCondition. The constructor lays out the widgets for the steady or the rate-of-change
 * form and ends with Clear. Show fills the fields from an item; Read checks them one after another
 * and returns an item, or nothing at the first field it refuses. Both must agree on whether the
 * value field holds a variable's name or a number, which m_steady and the check box decide
 * together. The detail and add buttons get no slot here and are handed out through accessors.
 */
#include "scoring/ui/ConditionPartBox.h"

#include "platform/afx/PromptService.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"
#include "scoring/ConditionRelation.h"
#include "scoring/ui/RuleDialogFields.h"
#include "scoring/ui/ValueSetInDetailDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CConditionPartBox::CConditionPartBox(bool steady, bool withScore, QWidget* parent)
    : QGroupBox(steady ? QStringLiteral("稳态部分") : QStringLiteral("动态部分(变化率)"), parent), m_steady(steady),
      m_variable(new QLineEdit(this)), m_variablePick(NewPickButton(this)), m_relation(new QComboBox(this)),
      m_compare(new QCheckBox(QStringLiteral("变量"), this)), m_value(new CNumberEdit(this)),
      m_valuePick(NewPickButton(this)), m_detail(new QPushButton(QStringLiteral("详细"), this)),
      m_duration(new CNumberEdit(this)), m_add(new QPushButton(QStringLiteral("添加"), this))
{
    // The position in kRelationWords is the number an item stores, since Show and Read use the
    // combo box index as it is; reordering the words would change what stored items mean.
    for (const char* word : kRelationWords)
        m_relation->addItem(QString::fromUtf8(word));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("变量"), this), 0, 0);
    layout->addWidget(m_variable, 0, 1, 1, 2);
    layout->addWidget(m_variablePick, 0, 3);
    layout->addWidget(new QLabel(QStringLiteral("关系"), this), 1, 0);
    layout->addWidget(m_relation, 1, 1, 1, 2);
    // The rate of change is compared with a number only.
    if (steady)
        layout->addWidget(m_compare, 2, 0);
    else
        layout->addWidget(new QLabel(QStringLiteral("数值"), this), 2, 0);
    layout->addWidget(m_value, 2, 1, 1, 2);
    layout->addWidget(m_valuePick, 2, 3);
    layout->addWidget(m_detail, 2, 4);
    layout->addWidget(new QLabel(QStringLiteral("最小持续时间"), this), 3, 0);
    layout->addWidget(m_duration, 3, 1);
    layout->addWidget(new QLabel(QStringLiteral("秒"), this), 3, 2);
    if (withScore) {
        m_score = new CNumberEdit(this);
        layout->addWidget(new QLabel(QStringLiteral("分数"), this), 4, 0);
        layout->addWidget(m_score, 4, 1);
    }
    layout->addWidget(m_add, 5, 4);
    layout->setColumnStretch(1, 1);
    // In the rate-of-change form the check box is in no layout cell, so unless hidden it would lie
    // over the corner of the box.
    m_compare->setVisible(steady);
    m_valuePick->setVisible(steady);

    ConnectTagPicker(*m_variablePick, *m_variable);
    ConnectTagPicker(*m_valuePick, *m_value);
    // Comes last because it needs m_score settled, and because a combo box selects its first entry
    // when filled: Clear sets it back to no choice.
    Clear();
}

void CConditionPartBox::Clear()
{
    m_variable->clear();
    m_relation->setCurrentIndex(-1);
    m_compare->setChecked(false);
    m_value->clear();
    m_duration->setText(QStringLiteral("0"));
    if (m_score)
        m_score->setText(QStringLiteral("0"));
}

void CConditionPartBox::Show(const OperationCondition& item)
{
    m_variable->setText(ToQString(item.variable));
    // A stored relation outside 0 to count - 1 shows as no choice, and Read then refuses the
    // fields until one is picked.
    m_relation->setCurrentIndex(item.relation >= 0 && item.relation < m_relation->count() ? item.relation : -1);
    m_duration->setText(QString::number(item.duration));
    // The rate-of-change form ignores a set compareWithVariable, as Read does, and shows the
    // number: 0.5 appears as "0.500000".
    const bool byVariable = m_steady && item.compareWithVariable != 0;
    m_compare->setChecked(byVariable);
    m_value->setText(byVariable ? ToQString(item.referenceVariable) : QString::asprintf("%f", item.value));
    if (m_score)
        m_score->setText(QString::asprintf("%f", item.score));
}

std::optional<OperationCondition> CConditionPartBox::Read(const ValueRange& range) const
{
    OperationCondition item;
    item.relation = m_relation->currentIndex();
    if (item.relation < 0) {
        AfxMessageBox("请选择关系！");
        return std::nullopt;
    }
    item.variable = ToCString(m_variable->text());
    if (!AcceptStorableText("变量", item.variable))
        return std::nullopt;
    const std::optional<int> duration = AcceptWholeNumberOrEmpty("最小持续时间", ToCString(m_duration->text()), 0, 0);
    if (!duration)
        return std::nullopt;
    item.duration = *duration;
    const CString value = ToCString(m_value->text());
    if (m_steady && m_compare->isChecked()) {
        if (!AcceptStorableText("变量", value))
            return std::nullopt;
        item.compareWithVariable = 1;
        item.referenceVariable = value;
        item.referenceIndex = TagIndexOf(value);
    } else {
        const std::optional<double> number = AcceptNumberOrEmpty("数值", value, 0.0);
        if (!number)
            return std::nullopt;
        item.value = *number;
    }
    if (m_score) {
        const std::optional<double> score = AcceptNumberOrEmpty("分数", ToCString(m_score->text()), 0.0);
        if (!score)
            return std::nullopt;
        item.score = *score;
    }
    item.variableIndex = TagIndexOf(item.variable);
    item.steady = m_steady ? 1 : 0;
    // The box has no fields for the range, so it comes from the caller, and Show does not display
    // it.
    item.rangeForm = range.form;
    item.upperDeviation = range.upperDeviation;
    item.lowerDeviation = range.lowerDeviation;
    return item;
}
