/*
 * Edits a controller's tag and display unit and writes both back only on OK. DoModal loads the
 * fields, the event filter rebuilds the unit list as the tag field loses the focus, and accept
 * checks both entries before it changes anything. The record is held by reference and changed in
 * place, while the chosen unit stays in the dialog until the caller fetches it after IDOK.
 */
#include "dcs/ui/PIDControllerConfgDlg.h"

#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/ControllerTagUsers.h"
#include "dcs/PIDModuleParameters.h"
#include "dcs/ui/DCSDialogPlacement.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/ListedEntry.h"
#include "platform/ui/QtText.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CPIDControllerConfgDlg::CPIDControllerConfgDlg(PIDModuleParameters& record, const CString& displayUnit,
                                               QWidget* parent)
    : CDialog(parent), m_record(record), m_strDisplayUnit(displayUnit), m_tag(new QLineEdit(this)),
      m_unit(new QComboBox(this)), m_ok(new QPushButton(QStringLiteral("确定"), this)),
      m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("位号设置"));
    const DialogUnits units(font());
    setFixedSize(units.X(170), units.Y(80));
    (new QLabel(QStringLiteral("控制器位号："), this))->setGeometry(units.Rect(12, 14, 50, 10));
    (new QLabel(QStringLiteral("单位："), this))->setGeometry(units.Rect(12, 36, 50, 10));
    m_tag->setGeometry(units.Rect(64, 12, 94, 14));
    m_unit->setGeometry(units.Rect(64, 34, 94, 14));
    m_unit->setEditable(true);
    // Without this, pressing Enter on a typed unit would add it to the list as a new entry.
    m_unit->setInsertPolicy(QComboBox::NoInsert);
    m_ok->setGeometry(units.Rect(30, 58, 50, 14));
    m_cancel->setGeometry(units.Rect(92, 58, 50, 14));
    m_ok->setDefault(true);
    m_tag->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::vector<CString> CPIDControllerConfgDlg::UnitsForTag(const CString& tag)
{
    // An empty tag is turned into '\0' before GetAt can index it, and so offers "%". Case matters:
    // "FIC101" gives the flow units, "fic101" gives percent.
    switch (tag.IsEmpty() ? '\0' : tag.GetAt(0)) {
    case 'F': return {"kg/h", "kg/s"};
    case 'P': return {"MPa", "KPa", "Pa"};
    case 'T': return {"degC"};
    default: return {"%"};
    }
}

void CPIDControllerConfgDlg::FillUnitList()
{
    m_unit->clear();
    for (const CString& unit : UnitsForTag(ToCString(m_tag->text())))
        m_unit->addItem(ToQString(unit));
    m_unit->setCurrentIndex(0);
}

bool CPIDControllerConfgDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The list is rebuilt even if the tag is unchanged, which puts the selection back on the first
    // entry. The event is still passed on, so the field handles its own loss of focus.
    if (watched == m_tag && event->type() == QEvent::FocusOut)
        FillUnitList();
    return QDialog::eventFilter(watched, event);
}

int CPIDControllerConfgDlg::DoModal()
{
    if (m_position)
        PlaceDialogAt(*this, *m_position);
    m_tag->setText(ToQString(m_record.Tag));
    FillUnitList();
    // Must follow FillUnitList, which clears the list and selects entry 0. The match ignores case,
    // so "kPa" finds "KPa"; a unit the tag does not offer gives -1 and leaves entry 0 selected.
    const int shown = m_unit->findText(ToQString(m_strDisplayUnit), Qt::MatchStartsWith);
    if (shown >= 0)
        m_unit->setCurrentIndex(shown);
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CPIDControllerConfgDlg::accept()
{
    const CString tag = ToCString(m_tag->text());
    // Both checks come before the first write, so a refused entry leaves the record and the unit
    // as they were.
    if (!AcceptStorableText("控制器位号", tag))
        return;
    const std::optional<int> unit = AcceptListedEntry("单位", *m_unit);
    if (!unit) {
        m_unit->setFocus();
        return;
    }
    // A copy, taken before the record is renamed: the center and the retag notice below both need
    // the old name.
    const CString oldTag = m_record.Tag;
    if (tag != oldTag) {
        m_record.Tag = tag;
        m_record.SettingsChanged = 0;
        if (CControllerModuleParameterCenter* center = GetModuleParameterCenter())
            center->UpdateModuleParameterWithDCSName(oldTag, &m_record);
    }
    m_strDisplayUnit = ToCString(m_unit->itemText(*unit));
    if (tag != oldTag)
        AfterFaceplateRetagged(oldTag, tag);
    QDialog::accept();
}
