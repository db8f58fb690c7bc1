/*
 * Edits which data item a text indicator shows, together with its prefix and unit. SetShape loads
 * prefix and unit, OnBrowse notes the picked item's ID and fills the fields from the item, and
 * accept writes the result to the shape. Until then the choice lives only in the dialog, so
 * closing it with Cancel leaves the shape as it was.
 */
#include "workbench/diagram/shapes/PMDTextIndicatorConfigDlg.h"

#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/QtText.h"
#include "processdata/ProcessDataItem.h"
#include "processdata/ProcessHoldane.h"
#include "workbench/VelmoraProject.h"
#include "workbench/diagram/shapes/PMDTextIndicatorShape.h"
#include "workbench/diagram/shapes/ShapeDialogSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CPMDTextIndicatorConfigDlg::CPMDTextIndicatorConfigDlg(QWidget* parent)
    : CDialog(parent), m_target(new QLineEdit(this)), m_browse(new QPushButton(QStringLiteral("浏览"), this)),
      m_prefix(new QLineEdit(this)), m_unit(new QLineEdit(this)), m_ok(new QPushButton(QStringLiteral("确定"), this)),
      m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("文本指示配置"));
    const DialogUnits units(font());
    setFixedSize(units.X(198), units.Y(79));
    (new QLabel(QStringLiteral("目标对象："), this))->setGeometry(units.Rect(16, 9, 40, 13));
    m_target->setGeometry(units.Rect(60, 5, 65, 15));
    m_browse->setGeometry(units.Rect(146, 5, 48, 14));
    (new QLabel(QStringLiteral("前缀："), this))->setGeometry(units.Rect(18, 33, 24, 10));
    m_prefix->setGeometry(units.Rect(60, 28, 65, 15));
    (new QLabel(QStringLiteral("单位："), this))->setGeometry(units.Rect(18, 55, 24, 10));
    m_unit->setGeometry(units.Rect(60, 52, 65, 15));
    m_ok->setGeometry(units.Rect(145, 32, 50, 14));
    m_cancel->setGeometry(units.Rect(145, 52, 50, 14));
    m_ok->setDefault(true);
    connect(m_browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CPMDTextIndicatorConfigDlg::SetShape(CPMDTextIndicatorShape* shape)
{
    m_shape = shape;
    // The target starts empty even when the shape already has an item; accept takes an empty
    // target to mean that this item stays.
    m_target->clear();
    m_prefix->setText(shape ? ToQString(shape->GetPrefix()) : QString());
    m_unit->setText(shape ? ToQString(shape->GetUnit()) : QString());
}

void CPMDTextIndicatorConfigDlg::OnBrowse()
{
    // There may be no project, no data center or no picked item; in each case the earlier choice
    // and the fields stay as they are.
    CVelmoraProject* project = GetCurrentProject();
    CProcessHoldane* center = project ? project->GetHoldane() : nullptr;
    CProcessDataItem* item = center ? center->DoSelectDataSourceItem() : nullptr;
    if (!item)
        return;
    // The ID is kept beside the field because the target shows only a caption, which accept does
    // not use to find the item.
    m_chosenItemID = item->GetID();
    m_target->setText(ToQString(item->GetCaption()));
    // The item's unit replaces whatever the field held, but it can still be changed before OK.
    m_unit->setText(ToQString(item->GetUnitString()));
}

void CPMDTextIndicatorConfigDlg::accept()
{
    const CString prefix = ToCString(m_prefix->text());
    const CString unit = ToCString(m_unit->text());
    // A refused prefix ends the check, so the unit is looked at only once the prefix passes.
    // Either refusal leaves the dialog open.
    if (!AcceptStorableText("前缀", prefix) || !AcceptStorableText("单位", unit))
        return;
    if (m_shape) {
        // With the shape on item 12 and an empty target, this gives 12; after browsing to item 30,
        // whose caption now fills the target, it gives 30.
        const int item = m_target->text().isEmpty() ? m_shape->GetDataItemID() : static_cast<int>(m_chosenItemID);
        // One difference is enough to write all three values; with none, the shape is not marked
        // as edited.
        if (prefix != m_shape->GetPrefix() || unit != m_shape->GetUnit() || item != m_shape->GetDataItemID()) {
            m_shape->SetPrefix(prefix);
            m_shape->SetUnit(unit);
            m_shape->SetDataItemID(item);
            MarkShapeEdited(*m_shape);
        }
    }
    QDialog::accept();
}
