/*
 * Edits which item a data instrument shows, its tag and its display unit. The controls and members
 * hold the changes, and the shape is written in accept alone. A browse replaces the caption, the
 * tag, the item's unit and the unit list together and sets a flag; from then on typing in the tag
 * leaves the unit list alone, and accept writes the item as well.
 */
#include "dcs/ui/DataInstrumentConfgDlg.h"

#include "dcs/DataInstrumentUnits.h"
#include "dcs/HaldrinState.h"
#include "dcs/ui/DCSDialogPlacement.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/QtText.h"
#include "processdata/ProcessDataItem.h"
#include "processdata/ProcessHoldane.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The shape is read here and written in accept, so it must outlive the dialog.
CDataInstrumentConfgDlg::CDataInstrumentConfgDlg(const QPoint& point, CDataInstrumentShape* shape, QWidget* parent)
    : CDialog(parent), m_point(point), m_shape(shape), m_strItemUnit(shape->m_strItemUnit),
      m_caption(new QLineEdit(this)), m_tag(new QLineEdit(this)), m_units(new QComboBox(this)),
      m_browse(new QPushButton(QStringLiteral("浏览"), this)), m_ok(new QPushButton(QStringLiteral("确定"), this)),
      m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("数据仪表配置"));
    const DialogUnits units(font());
    setFixedSize(units.X(220), units.Y(106));
    (new QLabel(QStringLiteral("目标对象："), this))->setGeometry(units.Rect(8, 12, 44, 10));
    m_caption->setGeometry(units.Rect(54, 9, 114, 14));
    // It names the item; only 浏览 changes the item.
    m_caption->setReadOnly(true);
    m_browse->setGeometry(units.Rect(172, 9, 40, 14));
    (new QLabel(QStringLiteral("前缀："), this))->setGeometry(units.Rect(8, 35, 44, 10));
    m_tag->setGeometry(units.Rect(54, 32, 114, 14));
    (new QLabel(QStringLiteral("单位："), this))->setGeometry(units.Rect(8, 58, 44, 10));
    m_units->setGeometry(units.Rect(54, 55, 60, 14));
    m_ok->setGeometry(units.Rect(46, 82, 50, 14));
    m_cancel->setGeometry(units.Rect(118, 82, 50, 14));
    m_ok->setDefault(true);

    // The item the instrument shows, as a browse names it.
    CProcessHoldane* holdane = CHaldrinState::GetHoldane();
    if (CProcessDataItem* item = holdane ? holdane->GetProcessDataItemByID(m_shape->m_dwDataItemID) : nullptr)
        m_caption->setText(ToQString(item->GetCaption()));
    m_tag->setText(ToQString(m_shape->m_strTag));
    // The list is built from the unit in use, so that this unit can be found and chosen in it.
    FillUnits(UnitsForDisplayUnit(m_shape->m_strDisplayUnit), m_shape->m_strDisplayUnit);
    connect(m_browse, &QPushButton::clicked, this, &CDataInstrumentConfgDlg::OnBrowse);
    // textEdited comes from typing only, so the setText calls here and in OnBrowse do not rebuild
    // the unit list.
    connect(m_tag, &QLineEdit::textEdited, this, &CDataInstrumentConfgDlg::OnTagEdited);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CDataInstrumentConfgDlg::DoModal()
{
    PlaceDialogAt(*this, m_point);
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CDataInstrumentConfgDlg::FillUnits(const std::vector<CString>& units, const CString& select)
{
    m_units->clear();
    for (const CString& unit : units)
        m_units->addItem(ToQString(unit));
    // As a list box's string search: the first entry that begins with the
    // text, in any case.
    int chosen = 0;
    while (chosen < m_units->count() &&
           !m_units->itemText(chosen).startsWith(ToQString(select), Qt::CaseInsensitive))
        ++chosen;
    // The index equals the count when nothing matched.
    m_units->setCurrentIndex(chosen < m_units->count() ? chosen : 0);
}

void CDataInstrumentConfgDlg::OnBrowse()
{
    CProcessHoldane* holdane = CHaldrinState::GetHoldane();
    CProcessDataItem* item = holdane ? holdane->DoSelectDataSourceItem() : nullptr;
    if (item == nullptr)
        return;
    // Set only once there is an item; when none is selected, the dialog stays as it was.
    m_bBrowsed = true;
    m_dwDataItemID = item->GetID();
    CString caption = item->GetCaption();
    m_caption->setText(ToQString(caption));
    // The caption without this ending becomes the tag: "T101-仪表数据" gives "T101". The caption field
    // above keeps the whole name.
    caption.Replace("-仪表数据", "");
    m_tag->setText(ToQString(caption));
    m_strItemUnit = item->GetUnitString();
    // The earlier choice belonged to the former item, so the first unit of the new list is taken.
    FillUnits(UnitsForItemUnit(m_strItemUnit), CString());
}

void CDataInstrumentConfgDlg::OnTagEdited()
{
    // Before a browse each edit rebuilds the list and returns the choice to its first entry.
    if (!m_bBrowsed)
        FillUnits(UnitsForTag(ToCString(m_tag->text())), CString());
}

void CDataInstrumentConfgDlg::accept()
{
    const CString tag = ToCString(m_tag->text());
    // Checked before any write: a refused text leaves the dialog open and the shape untouched.
    if (!AcceptStorableText("前缀", tag))
        return;
    // The item (and its unit) change only through a browse.
    if (m_bBrowsed) {
        m_shape->m_dwDataItemID = m_dwDataItemID;
        m_shape->m_strItemUnit = m_strItemUnit;
    }
    m_shape->m_strTag = tag;
    m_shape->m_strDisplayUnit = ToCString(m_units->currentText());
    QDialog::accept();
}
