/*
 * Keeps the actions and the lines that show them in the same order, so a row number from the list
 * indexes m_items directly. The constructor fills both, Add appends to both, and the delete
 * handler drops the item at the row it is given. Selecting a line copies its action into the
 * fields and its range into m_range. Add builds a new action from those, so a selected action can
 * serve as a template but is not itself changed.
 */
#include "scoring/ui/ActionConfigDlg.h"

#include "platform/afx/PromptService.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"
#include "scoring/OperationTexts.h"
#include "scoring/ui/RuleDialogFields.h"
#include "scoring/ui/StepItemList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A list line: the action word and the object, no value.
QString LineOf(const OperationAction& action)
{
    return ToQString(ActionKindWord(action.kind) + action.object);
}

} // namespace

CActionConfigDlg::CActionConfigDlg(std::vector<OperationAction> actions, QWidget* parent)
    : CDialog(parent), m_items(std::move(actions)),
      m_list(new CStepItemList("当前的动作", "请选择需要删除的动作！", this)), m_kind(new QComboBox(this)),
      m_object(new QLineEdit(this)), m_objectPick(NewPickButton(this)),
      m_value(new CNumberEdit(this)), m_detail(new QPushButton(QStringLiteral("详细"), this)),
      m_score(new CNumberEdit(QStringLiteral("0"), this)), m_add(new QPushButton(QStringLiteral("添加"), this)),
      m_ok(new QPushButton(QStringLiteral("确定"), this)), m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("动作设置"));
    // Add stores the chosen list index as the kind and ShowItem selects by it, so this order has
    // to match the values of the three constants.
    for (const int kind : {kActionOpen, kActionClose, kActionAdjust})
        m_kind->addItem(ToQString(ActionKindWord(kind)));
    // The first item added became the current one; clearing the choice makes Add ask for an action
    // word.
    m_kind->setCurrentIndex(-1);
    for (const OperationAction& action : m_items)
        m_list->AddLine(LineOf(action));

    auto* settings = new QGroupBox(QStringLiteral("动作设置"), this);
    auto* fields = new QGridLayout(settings);
    fields->addWidget(new QLabel(QStringLiteral("动作"), this), 0, 0);
    fields->addWidget(m_kind, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("对象"), this), 1, 0);
    fields->addWidget(m_object, 1, 1);
    fields->addWidget(m_objectPick, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("数值"), this), 2, 0);
    fields->addWidget(m_value, 2, 1);
    fields->addWidget(m_detail, 2, 2);
    fields->addWidget(new QLabel(QStringLiteral("分数"), this), 3, 0);
    fields->addWidget(m_score, 3, 1);
    fields->addWidget(m_add, 4, 2);
    fields->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(settings);
    layout->addLayout(NewOkCancelRow(*this, *m_ok, *m_cancel));
    resize(560, 420);

    ConnectTagPicker(*m_objectPick, *m_object);
    // Add copies m_range into the new action, so a range set here counts for actions added
    // afterwards, not for those already listed.
    connect(m_detail, &QPushButton::clicked, this, [this] { EditValueInDetail(*m_value, m_range, this); });
    connect(m_add, &QPushButton::clicked, this, [this] { Add(); });
    // The row has to be a valid index, as erase does not check it.
    m_list->SetDeleteHandler([this](int row) { m_items.erase(m_items.begin() + row); });
    m_list->SetSelectHandler([this](int row) { ShowItem(m_items.at(static_cast<std::size_t>(row))); });
}

void CActionConfigDlg::Add()
{
    OperationAction action;
    action.object = ToCString(m_object->text());
    if (action.object.IsEmpty()) {
        AfxMessageBox("请填写动作对象！");
        return;
    }
    action.kind = m_kind->currentIndex();
    if (action.kind < 0) {
        AfxMessageBox("请选择操作！");
        return;
    }
    if (!AcceptStorableText("对象", action.object))
        return;
    const CString value = ToCString(m_value->text());
    const std::optional<double> number = AcceptNumberOrEmpty("数值", value, 0.0);
    if (!number)
        return;
    const std::optional<double> score = AcceptNumberOrEmpty("分数", ToCString(m_score->text()), 0.0);
    if (!score)
        return;
    action.objectIndex = TagIndexOf(action.object);
    action.value = *number;
    // An empty field and an entered 0 both give the number 0.0; this flag tells them apart, with
    // blanks counting as empty. Trim gets a copy because value is const.
    action.valueGiven = !CString(value).Trim().IsEmpty();
    action.rangeForm = m_range.form;
    action.upperDeviation = m_range.upperDeviation;
    action.lowerDeviation = m_range.lowerDeviation;
    action.score = *score;
    // Reached only once the checks above have passed. The fields and m_range stay as they are, so
    // the next action starts from them.
    m_items.push_back(action);
    m_list->AddLine(LineOf(action));
}

void CActionConfigDlg::ShowItem(const OperationAction& action)
{
    m_object->setText(ToQString(action.object));
    // A kind without a list entry, such as 3 with three entries, shows no selection.
    m_kind->setCurrentIndex(action.kind >= 0 && action.kind < m_kind->count() ? action.kind : -1);
    // A value that was not given shows as an empty field, not as 0.000000, so adding the action
    // again keeps valueGiven false.
    m_value->setText(action.valueGiven ? QString::asprintf("%f", action.value) : QString());
    m_score->setText(QString::asprintf("%f", action.score));
    m_range = {action.rangeForm, action.upperDeviation, action.lowerDeviation};
}
