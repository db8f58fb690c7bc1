/*
 * Shows a connector's index read-only and lets its label be edited. Both come in through the
 * constructor; accept copies the edited text to m_acceptedLabel, which GetLabel returns, only
 * after AcceptStorableText lets it through.
 */
#include "scoring/ui/AdapterConfigDlg.h"

#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CAdapterConfigDlg::CAdapterConfigDlg(int index, bool sink, const CString& label, QWidget* parent)
    : CDialog(parent), m_group(new QGroupBox(sink ? QStringLiteral("SINK") : QStringLiteral("SOURCE"), this)),
      m_index(new CNumberEdit(QString::number(index), this)), m_label(new QLineEdit(ToQString(label), this)),
      m_direction(new QLabel(sink ? QStringLiteral("TO") : QStringLiteral("FROM"), this)),
      m_ok(new QPushButton(QStringLiteral("确定"), this)), m_cancel(new QPushButton(QStringLiteral("取消"), this)),
      m_acceptedLabel(label)
{
    setWindowTitle(QStringLiteral("转接符配置"));
    m_index->setReadOnly(true);
    const DialogUnits units(font());
    // Positions are in dialog units scaled by the font. The frame ends at 7 + 222 = 229, level
    // with the cancel button's 179 + 50, and the width of 236 leaves a margin of 7.
    m_group->setGeometry(units.Rect(7, 7, 222, 98));
    auto* indexLabel = new QLabel(QStringLiteral("INDEX"), this);
    indexLabel->setGeometry(units.Rect(20, 30, 40, 10));
    m_index->setGeometry(units.Rect(66, 28, 150, 14));
    m_direction->setGeometry(units.Rect(20, 66, 40, 10));
    m_label->setGeometry(units.Rect(66, 64, 150, 14));
    m_ok->setGeometry(units.Rect(119, 114, 50, 14));
    m_cancel->setGeometry(units.Rect(179, 114, 50, 14));
    setFixedSize(units.X(236), units.Y(138));

    m_ok->setDefault(true);
    // accept is virtual, so the click runs the override below with its label check.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CAdapterConfigDlg::accept()
{
    const CString label = ToCString(m_label->text());
    if (!AcceptStorableText("标签", label))
        return;
    // Until here GetLabel returns the label passed in, as it does after a cancel.
    m_acceptedLabel = label;
    QDialog::accept();
}
