/*
 * Edits a component's data binding on a working copy: the constructor takes over caption, tag and
 * item ID, browsing changes only the dialog's own fields, and accept writes all three back
 * together. Cancelling therefore has nothing to undo. The component is held by pointer, not owned,
 * and must outlive the dialog; with null the fields start empty and accept stores nothing.
 */
#include "dcs/ui/DataSourceConfgDlg.h"

#include "dcs/BaseComponent.h"
#include "dcs/HaldrinState.h"
#include "dcs/ui/DCSDialogPlacement.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/QtText.h"
#include "processdata/ProcessDataItem.h"
#include "processdata/ProcessHoldane.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CDataSourceConfgDlg::CDataSourceConfgDlg(const QPoint& point, CBaseComponent* component, QWidget* parent)
    : CDialog(parent), m_point(point), m_component(component),
      m_dwDataItemID(component ? component->m_dwDataItemID : 0), m_caption(new QLineEdit(this)),
      m_browse(new QPushButton(QStringLiteral("浏览"), this)), m_tag(new QLineEdit(this)),
      m_ok(new QPushButton(QStringLiteral("确定"), this)), m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("数据源"));
    const DialogUnits units(font());
    setFixedSize(units.X(220), units.Y(84));
    (new QLabel(QStringLiteral("目标对象："), this))->setGeometry(units.Rect(8, 12, 44, 10));
    m_caption->setGeometry(units.Rect(54, 9, 114, 14));
    m_browse->setGeometry(units.Rect(172, 9, 40, 14));
    (new QLabel(QStringLiteral("DCS位号："), this))->setGeometry(units.Rect(8, 35, 44, 10));
    m_tag->setGeometry(units.Rect(54, 32, 114, 14));
    m_ok->setGeometry(units.Rect(46, 60, 50, 14));
    m_cancel->setGeometry(units.Rect(118, 60, 50, 14));
    m_ok->setDefault(true);
    connect(m_browse, &QPushButton::clicked, this, &CDataSourceConfgDlg::OnBrowse);
    // accept is virtual, so this connection reaches the override below and its checks.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (m_component) {
        m_caption->setText(ToQString(m_component->m_strCaption));
        m_tag->setText(ToQString(m_component->m_strTag));
    }
}

int CDataSourceConfgDlg::DoModal()
{
    PlaceDialogAt(*this, m_point);
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CDataSourceConfgDlg::OnBrowse()
{
    CProcessHoldane* holdane = CHaldrinState::GetHoldane();
    CProcessDataItem* item = holdane ? holdane->DoSelectDataSourceItem() : nullptr;
    // Without a data center or a chosen item, the item, caption and tag stay as they were.
    if (item == nullptr)
        return;
    m_dwDataItemID = item->GetID();
    const CString caption = item->GetCaption();
    m_caption->setText(ToQString(caption));
    // Only the first hyphen counts: "TI101-Feed-A" gives the tag "TI101". A caption without one
    // (-1) or starting with one (0) keeps the tag already in the field.
    if (const int hyphen = caption.Find('-'); hyphen > 0)
        m_tag->setText(ToQString(caption.Left(hyphen)));
}

void CDataSourceConfgDlg::accept()
{
    const CString caption = ToCString(m_caption->text());
    const CString tag = ToCString(m_tag->text());
    // Both texts are checked before anything is stored, so a refusal leaves the component
    // unchanged and the dialog open.
    if (!AcceptStorableText("目标对象", caption) || !AcceptStorableText("DCS位号", tag))
        return;
    if (m_component) {
        m_component->m_strCaption = caption;
        m_component->m_dwDataItemID = m_dwDataItemID;
        m_component->m_strTag = tag;
        // Comes last, once the new item ID is in place.
        m_component->ReadValue();
    }
    QDialog::accept();
}

void ConfigDataSource(CBaseComponent& component, const QPoint& screenPoint)
{
    CDataSourceConfgDlg dialog(screenPoint, &component);
    dialog.DoModal();
}
