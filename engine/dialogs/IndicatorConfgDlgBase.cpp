/*
 * Carries the shared part of the instrument dialogs: it creates and places the fields, loads an
 * indicator and writes it back on OK. ShowIndicator sets the object that accept will write to, so
 * it has to come before the dialog runs. OnBrowse itself only remembers the chosen ID and shows
 * the caption; the ID reaches the indicator in accept, after the checks have passed. Subclasses
 * supply the picker and their own fields through the virtual hooks.
 */
#include "engine/dialogs/IndicatorConfgDlgBase.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/core/SimuIndicator.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"
#include "processdata/ProcessDataItem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The template's grid, in dialog units.
constexpr int kIndicatorMargin = 10;
constexpr int kLabelWidth = 28;
// Each column starts where the one before it ends, plus a gap: the fields at 10 + 28 + 4 = 42, the
// browse button at 42 + 118 + 6 = 166.
constexpr int kFieldX = kIndicatorMargin + kLabelWidth + 4;
constexpr int kFieldWidth = 118;
constexpr int kBrowseX = kFieldX + kFieldWidth + 6;
constexpr int kBrowseWidth = 38;
// Comes to 166 + 38 + 10 = 214 units.
constexpr int kIndicatorDialogWidth = kBrowseX + kBrowseWidth + kIndicatorMargin;
constexpr int kRowPitch = 20;
constexpr int kFieldHeight = 14;
constexpr int kIndicatorButtonWidth = 50;

} // namespace

CIndicatorConfgDlgBase::CIndicatorConfgDlgBase(QWidget* parent, const char* caption)
    : CDialog(parent), m_target(new QLineEdit(this)), m_browse(new QPushButton(QStringLiteral("浏览"), this)), m_tag(new QLineEdit(this)),
      m_unit(new QLineEdit(this)), m_lowLimit(new CNumberEdit(this)), m_upLimit(new CNumberEdit(this)),
      m_ok(new QPushButton(QStringLiteral("确定"), this)), m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(QString::fromUtf8(caption));
    // The target is only ever chosen with "浏览".
    m_target->setReadOnly(true);
    ShowRange(0.0, 100.0);
    m_ok->setDefault(true);
    connect(m_browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    // The slot is virtual, so this reaches the override below with its checks, not just QDialog's
    // own.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CIndicatorConfgDlgBase::LayOut(const std::vector<Row>& beforeTag, const std::vector<Row>& afterRange)
{
    const DialogUnits units(font());
    int top = kIndicatorMargin;
    // Each visible row moves top on by one pitch, so the order of the calls is the order on
    // screen.
    const auto place = [&](const Row& row) {
        auto* label = new QLabel(QString::fromUtf8(row.label) + QStringLiteral("："), this);
        // Returns before top moves, so the next row takes this place; the label has to be hidden
        // along with the field.
        if (row.hidden) {
            label->hide();
            row.field->hide();
            return;
        }
        label->setGeometry(units.Rect(kIndicatorMargin, top + 2, kLabelWidth, kFieldHeight - 4));
        row.field->setGeometry(units.Rect(kFieldX, top, kFieldWidth, kFieldHeight));
        top += kRowPitch;
    };
    // Must come before the target row is placed, while top still marks that row's line.
    m_browse->setGeometry(units.Rect(kBrowseX, top, kBrowseWidth, kFieldHeight));
    place({"对象", m_target});
    for (const Row& row : beforeTag)
        place(row);
    for (const Row& row : {Row{"位号", m_tag}, Row{"单位", m_unit}, Row{"下限", m_lowLimit}, Row{"上限", m_upLimit}})
        place(row);
    for (const Row& row : afterRange)
        place(row);
    top += 4;
    // The buttons are lined up from the right edge: OK starts at 214 - 10 - 100 - 6 = 98 and
    // Cancel at 214 - 10 - 50 = 154, which leaves 6 units between them.
    m_ok->setGeometry(units.Rect(kIndicatorDialogWidth - kIndicatorMargin - 2 * kIndicatorButtonWidth - 6, top,
                                 kIndicatorButtonWidth, kFieldHeight));
    m_cancel->setGeometry(units.Rect(kIndicatorDialogWidth - kIndicatorMargin - kIndicatorButtonWidth, top,
                                     kIndicatorButtonWidth, kFieldHeight));
    setFixedSize(units.X(kIndicatorDialogWidth), units.Y(top + kFieldHeight + kIndicatorMargin));
}

void CIndicatorConfgDlgBase::ShowIndicator(CSimuIndicator* indicator)
{
    m_indicator = indicator;
    // A target chosen for an earlier indicator must not be stored into this one.
    m_newTarget.reset();
    m_target->clear();
    m_tag->setText(indicator ? ToQString(indicator->GetTag()) : QString());
    m_unit->setText(indicator ? ToQString(indicator->GetUnitText()) : QString());
    if (indicator)
        ShowRange(indicator->GetLowLimit(), indicator->GetUpLimit());
    else
        ShowRange(0.0, 100.0);
}

void CIndicatorConfgDlgBase::ShowRange(double low, double up)
{
    m_lowLimit->setText(ToQString(DecimalText(low)));
    m_upLimit->setText(ToQString(DecimalText(up)));
}

int CIndicatorConfgDlgBase::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CIndicatorConfgDlgBase::OnBrowse()
{
    CBaseQuorvel* engine = GetSimuEngine();
    CProcessDataItem* item = engine ? PickTarget(*engine) : nullptr;
    if (!item)
        return;
    // Only the ID is kept, so the item itself is not needed again when OK is pressed.
    m_newTarget = item->GetID();
    m_target->setText(ToQString(item->GetCaption()));
    TakeTarget(*item);
}

void CIndicatorConfgDlgBase::accept()
{
    // With nothing to write to, the dialog closes without checking the fields.
    if (!m_indicator) {
        QDialog::accept();
        return;
    }
    const CString tag = ToCString(m_tag->text());
    const CString unit = ToCString(m_unit->text());
    // The first refused text ends the checks, so the second is not looked at until the first is
    // accepted.
    if (!AcceptStorableText("位号", tag) || !AcceptStorableText("单位", unit))
        return;
    const std::optional<double> low = AcceptNumber("下限", ToCString(m_lowLimit->text()));
    if (!low)
        return;
    const std::optional<double> up = AcceptNumber("上限", ToCString(m_upLimit->text()));
    // The subclass is asked last, once the shared fields have passed. No setter has run yet, so a
    // refusal here leaves the indicator as it was.
    if (!up || !CheckOwnFields())
        return;
    m_indicator->SetTag(tag);
    m_indicator->SetUnitText(unit);
    m_indicator->SetLowlimit(*low);
    m_indicator->SetUpLimit(*up);
    m_indicator->SetCaption(tag);
    // The target field starts empty even for an indicator that has a target, so the remembered
    // choice decides here and not the field's text.
    if (m_newTarget)
        m_indicator->SetSimuGlobalProperty_ID(*m_newTarget);
    StoreOwnFields();
    // Closes the dialog with Accepted, which DoModal reports as IDOK.
    QDialog::accept();
}
