/*
 * Adds a group of fields for an end condition to the condition list dialog and moves their values
 * to and from OperationCondition records. ReadItem and ShowItem both let the base class handle the
 * common part of an item first and then deal with the end fields. The end range has no fields in
 * this group: it lives in m_endRange, which the detail dialog edits, ReadItem copies into the item
 * and ShowItem replaces.
 */
#include "scoring/ui/TargetConfigDlg.h"

#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"
#include "scoring/ConditionRelation.h"
#include "scoring/ui/ConditionPartBox.h"
#include "scoring/ui/RuleDialogFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CTargetConfigDlg::CTargetConfigDlg(std::vector<OperationCondition> requirements, QWidget* parent)
    : CConditionListDlg("操作要求设置", "当前的操作要求", std::move(requirements), true, parent),
      m_customEnd(new QCheckBox(QStringLiteral("自定义变化率截止条件"), this)), m_endVariable(new QLineEdit(this)),
      m_endPick(NewPickButton(this)), m_endRelation(new QComboBox(this)),
      m_endValue(new CNumberEdit(this)), m_endDetail(new QPushButton(QStringLiteral("详细"), this))
{
    // ReadItem stores the position of a word in this list as endRelation, so reordering
    // kRelationWords changes what stored items mean.
    for (const char* word : kRelationWords)
        m_endRelation->addItem(QString::fromUtf8(word));

    auto* end = new QGroupBox(this);
    auto* endLayout = new QGridLayout(end);
    endLayout->addWidget(m_customEnd, 0, 0, 1, 4);
    endLayout->addWidget(new QLabel(QStringLiteral("变量"), this), 1, 0);
    endLayout->addWidget(m_endVariable, 1, 1, 1, 2);
    endLayout->addWidget(m_endPick, 1, 3);
    endLayout->addWidget(new QLabel(QStringLiteral("关系"), this), 2, 0);
    endLayout->addWidget(m_endRelation, 2, 1, 1, 2);
    endLayout->addWidget(new QLabel(QStringLiteral("数值"), this), 3, 0);
    endLayout->addWidget(m_endValue, 3, 1, 1, 2);
    endLayout->addWidget(m_endDetail, 3, 3);
    endLayout->setColumnStretch(1, 1);
    RateColumn().insertWidget(1, end);

    ConnectTagPicker(*m_endPick, *m_endVariable);
    // m_endRange goes in by reference, so an accepted detail dialog changes the member itself and
    // the next ReadItem picks it up.
    connect(m_endDetail, &QPushButton::clicked, this, [this] { EditValueInDetail(*m_endValue, m_endRange, this); });
    ClearEnd();
    resize(720, 640);
}

void CTargetConfigDlg::ClearEnd()
{
    // Leaves m_endRange alone: at construction it keeps its defaults, and ShowItem assigns it
    // separately.
    m_customEnd->setChecked(false);
    m_endVariable->clear();
    m_endRelation->setCurrentIndex(-1);
    m_endValue->setText(QStringLiteral("0"));
}

std::optional<OperationCondition> CTargetConfigDlg::ReadItem(const CConditionPartBox& part)
{
    // An item the base refuses is passed on empty. A steady item returns before the end fields are
    // checked, so bad text in them cannot block it.
    std::optional<OperationCondition> item = CConditionListDlg::ReadItem(part);
    if (!item || part.IsSteady())
        return item;
    const CString endVariable = ToCString(m_endVariable->text());
    if (!AcceptStorableText("截止条件变量", endVariable))
        return std::nullopt;
    const std::optional<double> endValue = AcceptNumberOrEmpty("截止条件数值", ToCString(m_endValue->text()), 0.0);
    if (!endValue)
        return std::nullopt;
    item->customEnd = m_customEnd->isChecked() ? 1 : 0;
    item->endVariable = endVariable;
    // With no relation chosen the index is -1, which is stored as 0, the first relation.
    item->endRelation = std::max(m_endRelation->currentIndex(), 0);
    item->endValue = *endValue;
    item->endRangeForm = m_endRange.form;
    item->endUpperDeviation = m_endRange.upperDeviation;
    item->endLowerDeviation = m_endRange.lowerDeviation;
    return item;
}

void CTargetConfigDlg::ShowItem(const OperationCondition& item)
{
    CConditionListDlg::ShowItem(item);
    // Clearing first keeps the end condition of the item shown before from staying in the fields
    // when this one has none.
    ClearEnd();
    if (item.steady == 0 && item.customEnd == 1) {
        m_customEnd->setChecked(true);
        m_endVariable->setText(ToQString(item.endVariable));
        // A stored relation outside the list shows as no choice instead of a wrong word.
        m_endRelation->setCurrentIndex(item.endRelation >= 0 && item.endRelation < m_endRelation->count()
                                           ? item.endRelation
                                           : -1);
        // "%f" writes six decimals, so 2.5 appears as 2.500000.
        m_endValue->setText(QString::asprintf("%f", item.endValue));
    }
    // Taken even when the item has no custom end, so the range always belongs to the item shown
    // last and not to an earlier one.
    m_endRange = {item.endRangeForm, item.endUpperDeviation, item.endLowerDeviation};
}
