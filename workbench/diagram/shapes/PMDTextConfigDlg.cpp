/*
 * Edits the text of one static text shape in a single field. SetShape remembers the shape and
 * loads the field, so it has to come before exec; accept checks the text and writes it back.
 */
#include "workbench/diagram/shapes/PMDTextConfigDlg.h"

#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/QtText.h"
#include "workbench/diagram/shapes/PMDStaticTextShape.h"
#include "workbench/diagram/shapes/ShapeDialogSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CPMDTextConfigDlg::CPMDTextConfigDlg(QWidget* parent)
    : CDialog(parent), m_text(new QLineEdit(this)), m_ok(new QPushButton(QStringLiteral("确定"), this)),
      m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("文本指示配置"));
    // Positions and sizes are given in dialog units and converted with the dialog's font, so the
    // layout scales with it.
    const DialogUnits units(font());
    setFixedSize(units.X(173), units.Y(49));
    (new QLabel(QStringLiteral("显示内容："), this))->setGeometry(units.Rect(6, 10, 43, 10));
    m_text->setGeometry(units.Rect(49, 7, 116, 15));
    m_ok->setGeometry(units.Rect(27, 32, 50, 14));
    m_cancel->setGeometry(units.Rect(99, 31, 50, 14));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CPMDTextConfigDlg::SetShape(CPMDStaticTextShape* shape)
{
    m_shape = shape;
    m_text->setText(shape ? ToQString(shape->GetText()) : QString());
}

void CPMDTextConfigDlg::accept()
{
    const CString text = ToCString(m_text->text());
    // Returning before QDialog::accept keeps the dialog open, with the typed text still there to
    // correct.
    if (!AcceptStorableText("显示内容", text))
        return;
    // An unchanged text skips the write, so a plain OK does not mark the shape as edited.
    if (m_shape && text != m_shape->GetText()) {
        m_shape->SetText(text);
        MarkShapeEdited(*m_shape);
    }
    QDialog::accept();
}
