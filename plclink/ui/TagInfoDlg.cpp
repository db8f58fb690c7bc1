/*
 * Edits one point through public members that the caller fills before exec and reads back after
 * OK. The first show copies them into the controls. Picking a source stores its ID and tag name in
 * the members at once, while description and limits reach them only when accept has passed its
 * checks. After a cancel the members can therefore hold a newly picked source, so a caller must
 * read them only when exec returns Accepted.
 */
#include "plclink/ui/TagInfoDlg.h"

#include "platform/afx/PromptService.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"
#include "platform/ui/RefusedKeysTip.h"
#include "plclink/EthernetManager.h"
#include "plclink/ui/TemplateLayout.h"
#include "processdata/ProcessDataItem.h"
#include "processdata/ProcessHoldane.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// Fifteen significant digits keep large limits free of an exponent: 1000000 shows as "1000000",
// where Qt's default of six digits would give "1e+06", which the digits-only fields do not allow.
QString LimitText(double value)
{
    return QString::number(value, 'g', 15);
}

} // namespace

CTagInfoDlg::CTagInfoDlg(QWidget* parent)
    : CDialog(parent), m_tagName(new QLineEdit(this)), m_dataId(new QLineEdit(this)),
      m_select(new QPushButton(QStringLiteral("选择数据源"), this)), m_description(new QLineEdit(this)),
      m_highLimit(new CNumberEdit(this)), m_lowLimit(new CNumberEdit(this)),
      m_ok(new QPushButton(QStringLiteral("确定"), this)), m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("Tag Infomation Configuration"));
    const TemplateLayout layout(*this);
    layout.Group("位号选择：", 7, 4, 214, 60);
    layout.Label("位号：", 14, 20, 40);
    layout.Place(m_tagName, 54, 18, 106, 14);
    layout.Place(m_select, 166, 18, 50, 14);
    layout.Label("DataID：", 14, 42, 40);
    layout.Place(m_dataId, 54, 40, 106, 14);
    layout.Label("描述：", 14, 74, 40);
    layout.Place(m_description, 54, 72, 162, 14);
    layout.Label("上限值：", 14, 94, 40);
    layout.Place(m_highLimit, 54, 92, 60, 14);
    layout.Label("下限值：", 122, 94, 34);
    layout.Place(m_lowLimit, 156, 92, 60, 14);
    layout.Place(m_ok, 110, 130, 50, 16);
    layout.Place(m_cancel, 166, 130, 50, 16);
    layout.FixSize(228, 154);

    m_tagName->setReadOnly(true);
    m_dataId->setReadOnly(true);
    // The pattern also matches empty text, so accept still has to convert and check both limits.
    const QRegularExpression digits(QStringLiteral("[0-9]*"));
    m_highLimit->setValidator(new QRegularExpressionValidator(digits, m_highLimit));
    m_lowLimit->setValidator(new QRegularExpressionValidator(digits, m_lowLimit));
    TellRefusedKeys(*m_highLimit, QStringLiteral("只能在此处键入数字。"));
    TellRefusedKeys(*m_lowLimit, QStringLiteral("只能在此处键入数字。"));
    m_ok->setDefault(true);
    connect(m_select, &QPushButton::clicked, this, [this] { OnSelectSource(); });
    // accept is virtual, so this connection runs the checks in CTagInfoDlg::accept, not just the
    // base version.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CTagInfoDlg::showEvent(QShowEvent* event)
{
    // A later show must not copy the members over what the user has typed.
    if (!m_initialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CTagInfoDlg::OnInitDialog()
{
    m_initialised = true;
    m_tagName->setText(ToQString(m_strTagName));
    m_dataId->setText(QString::number(m_nDataID));
    m_description->setText(ToQString(m_strDescription));
    m_highLimit->setText(LimitText(m_dHighLimit));
    m_lowLimit->setText(LimitText(m_dLowLimit));
    // Only the two item fields are disabled in edit mode; the select button stays active, so an
    // existing point can be given another source.
    m_tagName->setEnabled(!m_bEditMode);
    m_dataId->setEnabled(!m_bEditMode);
}

void CTagInfoDlg::OnSelectSource()
{
    // No data center and no item picked both end here, with the earlier source kept.
    CProcessHoldane* center = CEthernetManager::GetHoldane();
    CProcessDataItem* item = center ? center->DoSelectDataSourceItem() : nullptr;
    if (!item)
        return;
    const int kind = item->GetDataValueType();
    // Type 0 passes for a digital point, 1 or 2 for an analog one. The checks come before any
    // member is set, so a refused item leaves the previous choice in place.
    if (m_bDigital && kind != 0) {
        AfxMessageBox("选择的数据源非数字量，请重新添加！");
        return;
    }
    if (!m_bDigital && kind != 1 && kind != 2) {
        AfxMessageBox("选择的数据源非模拟量，请重新添加！");
        return;
    }
    m_nDataID = item->GetID();
    m_strTagName = item->GetCaption();
    m_tagName->setText(ToQString(m_strTagName));
    m_dataId->setText(QString::number(static_cast<int>(m_nDataID)));
    m_tagName->setEnabled(false);
    m_dataId->setEnabled(false);
}

void CTagInfoDlg::accept()
{
    // 0 is the initial ID and stands for "no source picked".
    if (m_nDataID == 0) {
        AfxMessageBox("请选择数据源！");
        m_tagName->setFocus();
        return;
    }
    // Inputs are gathered in locals first, so a check that fails leaves the description and limit
    // members as they were.
    const CString description = ToCString(m_description->text());
    if (!AcceptStorableText("描述", description))
        return;
    const std::optional<double> high = AcceptNumber("上限值", ToCString(m_highLimit->text()));
    if (!high)
        return;
    const std::optional<double> low = AcceptNumber("下限值", ToCString(m_lowLimit->text()));
    if (!low)
        return;
    // Equal limits are refused too: 0 and 100 pass, 50 and 50 do not. Written as a negation, the
    // test also refuses a NaN.
    if (!(*low < *high)) {
        AfxMessageBox("上限值必须大于下限值，请重新设置上下限！");
        m_highLimit->setFocus();
        return;
    }
    m_strDescription = description;
    m_dHighLimit = *high;
    m_dLowLimit = *low;
    QDialog::accept();
}
