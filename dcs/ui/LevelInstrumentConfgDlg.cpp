/*
 * Lets the user edit a level instrument's item, range and scale settings, working on copies until
 * OK. The constructor fills the widgets from the shape, OnBrowse replaces the pending item ID and
 * caption, and accept checks the input and then writes it back. The shape is held by plain pointer
 * and must outlive the dialog. Redrawing is left to the caller.
 */
#include "dcs/ui/LevelInstrumentConfgDlg.h"

#include "dcs/HaldrinState.h"
#include "dcs/ui/DCSDialogPlacement.h"
#include "dcs/ui/LevelInstrumentShape.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"
#include "processdata/ProcessDataItem.h"
#include "processdata/ProcessHoldane.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

// The shape is read already in the initializer list, so it must not be null. The item ID is copied
// here because no widget holds it; the widgets get this dialog as parent, and Qt deletes them with
// it.
CLevelInstrumentConfgDlg::CLevelInstrumentConfgDlg(const QPoint& point, CLevelInstrumentShape* shape,
                                                   QWidget* parent)
    : CDialog(parent), m_point(point), m_shape(shape), m_dwDataItemID(shape->m_dwDataItemID),
      m_caption(new QLineEdit(this)), m_maximum(new CNumberEdit(this)), m_minimum(new CNumberEdit(this)),
      m_scale(new QCheckBox(QStringLiteral("显示刻度"), this)), m_values(new QCheckBox(QStringLiteral("显示数值"), this)),
      m_browse(new QPushButton(QStringLiteral("浏览"), this)), m_ok(new QPushButton(QStringLiteral("确定"), this)),
      m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QStringLiteral("柱状仪表配置"));
    const DialogUnits units(font());
    setFixedSize(units.X(220), units.Y(124));
    (new QLabel(QStringLiteral("目标对象："), this))->setGeometry(units.Rect(8, 12, 44, 10));
    m_caption->setGeometry(units.Rect(54, 9, 114, 14));
    m_browse->setGeometry(units.Rect(172, 9, 40, 14));
    (new QLabel(QStringLiteral("最大值："), this))->setGeometry(units.Rect(8, 35, 44, 10));
    m_maximum->setGeometry(units.Rect(54, 32, 60, 14));
    (new QLabel(QStringLiteral("最小值："), this))->setGeometry(units.Rect(8, 58, 44, 10));
    m_minimum->setGeometry(units.Rect(54, 55, 60, 14));
    m_scale->setGeometry(units.Rect(54, 78, 60, 10));
    m_values->setGeometry(units.Rect(124, 78, 60, 10));
    m_ok->setGeometry(units.Rect(46, 100, 50, 14));
    m_cancel->setGeometry(units.Rect(118, 100, 50, 14));
    m_ok->setDefault(true);
    connect(m_browse, &QPushButton::clicked, this, &CLevelInstrumentConfgDlg::OnBrowse);
    // accept is virtual, so the connection through QDialog still reaches the checking override
    // below.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_caption->setText(ToQString(m_shape->m_strTag));
    m_maximum->setText(ToQString(DecimalText(m_shape->m_dMax)));
    m_minimum->setText(ToQString(DecimalText(m_shape->m_dMin)));
    m_scale->setChecked(m_shape->m_bShowScale != 0);
    m_values->setChecked(m_shape->m_bShowValues != 0);
}

int CLevelInstrumentConfgDlg::DoModal()
{
    PlaceDialogAt(*this, m_point);
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CLevelInstrumentConfgDlg::OnBrowse()
{
    CProcessHoldane* holdane = CHaldrinState::GetHoldane();
    CProcessDataItem* item = holdane ? holdane->DoSelectDataSourceItem() : nullptr;
    // With no data source or no item chosen, the pending ID and caption stay as they were.
    if (item == nullptr)
        return;
    m_dwDataItemID = item->GetID();
    m_caption->setText(ToQString(item->GetCaption()));
}

void CLevelInstrumentConfgDlg::accept()
{
    // Each check returns before the first write to the shape, so refused input leaves the dialog
    // open and the shape untouched.
    const CString caption = ToCString(m_caption->text());
    if (!AcceptStorableText("目标对象", caption))
        return;
    const std::optional<double> maximum = AcceptNumber("最大值", ToCString(m_maximum->text()));
    if (!maximum)
        return;
    const std::optional<double> minimum = AcceptNumber("最小值", ToCString(m_minimum->text()));
    if (!minimum)
        return;
    // Equal limits are refused too, for example 50 and 50: the bar's height is scaled by maximum
    // minus minimum, which has to be above zero.
    if (!(*maximum > *minimum)) {
        AfxMessageBox("最大值必须大于最小值。", MB_OK | MB_ICONWARNING);
        return;
    }
    m_shape->m_strTag = caption;
    m_shape->m_bShowScale = m_scale->isChecked() ? 1 : 0;
    m_shape->m_bShowValues = m_values->isChecked() ? 1 : 0;
    m_shape->m_dMax = *maximum;
    m_shape->m_dMin = *minimum;
    // This ID changes only through OnBrowse; editing the caption text alone renames the tag but
    // keeps the bound item.
    m_shape->m_dwDataItemID = m_dwDataItemID;
    QDialog::accept();
}
