/*
 * Asks for a section and a page through two combo boxes and returns the choice as indices counted
 * from 0. The caller sets m_nSectionIndex and m_nPageIndex before DoModal, which preselects them,
 * and reads them back after IDOK. The dialog does not check whether the page exists; that is left
 * to the caller.
 */
#include "dcs/ui/NewDCSViewConfgDlg.h"

#include "dcs/DCSPageKey.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogUnits.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The labels start at 1 while the combo's own indices start at 0, so choosing "3" yields index 2
// without any conversion.
void FillNumbers(QComboBox& combo, int count)
{
    for (int number = 1; number <= count; ++number)
        combo.addItem(QString::number(number));
}

} // namespace

CNewDCSViewConfgDlg::CNewDCSViewConfgDlg(QWidget* parent)
    : CDialog(parent), m_section(new QComboBox(this)), m_page(new QComboBox(this)),
      m_ok(new QPushButton(QStringLiteral("确定"), this)), m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("添加新画面"));
    const DialogUnits units(font());
    setFixedSize(units.X(151), units.Y(101));
    (new QGroupBox(QStringLiteral("配置"), this))->setGeometry(units.Rect(7, 7, 137, 61));
    (new QLabel(QStringLiteral("工段编号："), this))->setGeometry(units.Rect(20, 25, 44, 10));
    (new QLabel(QStringLiteral("画面编号："), this))->setGeometry(units.Rect(20, 45, 44, 10));
    m_section->setGeometry(units.Rect(68, 22, 62, 14));
    m_page->setGeometry(units.Rect(68, 42, 62, 14));
    FillNumbers(*m_section, kDCSSectionCount);
    FillNumbers(*m_page, kDCSPagesPerSection);
    m_ok->setGeometry(units.Rect(18, 78, 50, 14));
    m_cancel->setGeometry(units.Rect(84, 78, 50, 14));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CNewDCSViewConfgDlg::DoModal()
{
    m_section->setCurrentIndex(m_nSectionIndex);
    m_page->setCurrentIndex(m_nPageIndex);
    // Returning here leaves the two indices at the values the caller set.
    if (exec() != QDialog::Accepted)
        return IDCANCEL;
    m_nSectionIndex = m_section->currentIndex();
    m_nPageIndex = m_page->currentIndex();
    return IDOK;
}
