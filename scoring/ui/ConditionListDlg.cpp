/*
 * Keeps the items and the lines that show them in the same order, so a row number from the list
 * indexes m_items directly. The add button of either part leads to Add, which gets the item from
 * the virtual ReadItem, so a derived editor can extend or refuse it. Both parts share the one
 * m_range.
 */
#include "scoring/ui/ConditionListDlg.h"

#include "platform/ui/QtText.h"
#include "scoring/OperationTexts.h"
#include "scoring/ui/ConditionPartBox.h"
#include "scoring/ui/RuleDialogFields.h"
#include "scoring/ui/StepItemList.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CConditionListDlg::CConditionListDlg(const char* title, const char* listTitle, std::vector<OperationCondition> items,
                                     bool withScores, QWidget* parent)
    : CDialog(parent), m_items(std::move(items)),
      m_list(new CStepItemList(listTitle, "请选择需要删除的条件！", this)), m_steady(new CConditionPartBox(true, withScores, this)),
      m_rate(new CConditionPartBox(false, withScores, this)), m_rateColumn(new QVBoxLayout),
      m_ok(new QPushButton(QStringLiteral("确定"), this)), m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QString::fromUtf8(title));
    for (const OperationCondition& item : m_items)
        m_list->AddLine(ToQString(FormatConditionText(item)));

    auto* steadyColumn = new QVBoxLayout;
    steadyColumn->addWidget(m_steady);
    steadyColumn->addStretch();
    m_rateColumn->addWidget(m_rate);
    m_rateColumn->addStretch();
    auto* parts = new QHBoxLayout;
    parts->addLayout(steadyColumn, 1);
    parts->addLayout(m_rateColumn, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(parts);
    layout->addLayout(NewOkCancelRow(*this, *m_ok, *m_cancel));

    for (CConditionPartBox* part : {m_steady, m_rate}) {
        // The pointer part is captured by value, since the loop variable is gone by the time a
        // button is clicked.
        connect(&part->AddButton(), &QPushButton::clicked, this, [this, part] { Add(*part); });
        connect(&part->DetailButton(), &QPushButton::clicked, this,
                [this, part] { EditValueInDetail(part->ValueEdit(), m_range, this); });
    }
    m_list->SetDeleteHandler([this](int row) { m_items.erase(m_items.begin() + row); });
    m_list->SetSelectHandler([this](int row) { ShowItem(m_items.at(static_cast<std::size_t>(row))); });
}

std::optional<OperationCondition> CConditionListDlg::ReadItem(const CConditionPartBox& part)
{
    return part.Read(m_range);
}

void CConditionListDlg::ShowItem(const OperationCondition& item)
{
    // Both parts are emptied because the item fills just one; the other would keep the fields of
    // an item shown before.
    m_steady->Clear();
    m_rate->Clear();
    (item.steady != 0 ? m_steady : m_rate)->Show(item);
    // ReadItem hands this range to whichever part is added from next, even if that is not the part
    // the item came from.
    m_range = {item.rangeForm, item.upperDeviation, item.lowerDeviation};
}

void CConditionListDlg::Add(const CConditionPartBox& part)
{
    const std::optional<OperationCondition> item = ReadItem(part);
    // A refused item leaves both m_items and the list untouched, which keeps their rows in step.
    if (!item)
        return;
    m_items.push_back(*item);
    m_list->AddLine(ToQString(FormatConditionText(*item)));
}
