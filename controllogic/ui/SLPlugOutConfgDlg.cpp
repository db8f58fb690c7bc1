/*
 * Edits a data output block's sink item, output type and limits. The constructor adds two radio
 * buttons and two limit edits to the controls inherited from CSLDataPointDlg and loads them from
 * the module; browsing hands the picked sink item to OnBrowse. The module is written only in
 * accept.
 */
#include "controllogic/ui/SLPlugOutConfgDlg.h"

#include "controllogic/SLPlugOutPortModule.h"
#include "controllogic/WendrelDataCenter.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"
#include "processdata/ProcessHoldane.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The radio buttons and edits start without a parent; the body moves them into their group boxes,
// which then own them and set the origin of their coordinates.
CSLPlugOutConfgDlg::CSLPlugOutConfgDlg(CSLPlugOutPortModule& module, QWidget* parent)
    : CSLDataPointDlg("数据输出点配置", parent), m_module(module), m_absolute(new QRadioButton(QStringLiteral("绝对量"))),
      m_increment(new QRadioButton(QStringLiteral("增量"))), m_upper(new CNumberEdit), m_lower(new CNumberEdit)
{
    const DialogUnits units(font());
    setFixedSize(units.X(186), units.Y(126));
    (new QLabel(QStringLiteral("位号:"), this))->setGeometry(units.Rect(10, 12, 26, 10));
    m_tag->setGeometry(units.Rect(38, 9, 90, 14));
    m_browse->setGeometry(units.Rect(132, 9, 46, 14));

    auto* type = new QGroupBox(QStringLiteral("数据输出类型:"), this);
    type->setGeometry(units.Rect(8, 30, 170, 30));
    // Qt makes radio buttons exclusive among those with the same parent, so both have to sit in
    // this box.
    m_absolute->setParent(type);
    m_increment->setParent(type);
    m_absolute->setGeometry(units.Rect(12, 12, 60, 12));
    m_increment->setGeometry(units.Rect(90, 12, 60, 12));

    auto* range = new QGroupBox(QStringLiteral("数值范围:"), this);
    range->setGeometry(units.Rect(8, 64, 170, 34));
    (new QLabel(QStringLiteral("上限:"), range))->setGeometry(units.Rect(8, 15, 22, 10));
    m_upper->setParent(range);
    m_upper->setGeometry(units.Rect(30, 13, 50, 13));
    (new QLabel(QStringLiteral("下限:"), range))->setGeometry(units.Rect(88, 15, 22, 10));
    m_lower->setParent(range);
    m_lower->setGeometry(units.Rect(110, 13, 50, 13));
    // A disabled edit refuses typing but still returns its text, which accept reads back.
    m_upper->setEnabled(false);
    m_lower->setEnabled(false);

    m_ok->setGeometry(units.Rect(74, 104, 50, 14));
    m_cancel->setGeometry(units.Rect(128, 104, 50, 14));
    connect(m_browse, &QPushButton::clicked, this, [this] {
        CProcessHoldane* center = GetWendrelHoldane();
        OnBrowse(center ? center->DoSelectDataSinkItem() : nullptr);
    });

    ShowItem(m_module.GetItemID());
    // Six decimals are shown and accept parses this text, so OK can round a limit: 0.12345678
    // comes back as 0.123457.
    m_upper->setText(QString::asprintf("%f", m_module.GetUpperLimit()));
    m_lower->setText(QString::asprintf("%f", m_module.GetLowerLimit()));
    (m_module.IsIncrement() ? m_increment : m_absolute)->setChecked(true);
}

void CSLPlugOutConfgDlg::accept()
{
    int itemID = -1;
    CString caption;
    if (TakeChoice(itemID, caption)) {
        m_module.SetItemID(itemID);
        m_module.SetCaption(caption);
    }
    m_module.SetIncrement(m_increment->isChecked());
    // Text that doesn't parse is stored as 0.0 without a message, and the dialog closes all the
    // same.
    m_module.SetUpperLimit(ParseDecimal(ToCString(m_upper->text())).value_or(0.0));
    m_module.SetLowerLimit(ParseDecimal(ToCString(m_lower->text())).value_or(0.0));
    QDialog::accept();
}
