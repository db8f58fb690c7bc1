/*
 * Shows figures computed from a fixed set of samples and a set value the user types. Both buttons
 * take the same path: ReadSetValue updates m_setValue, IseFigures computes into m_figures, and
 * ShowFields writes the whole state back to the widgets. The read-only fields are kept in m_fields
 * by control id, so they must be created before ShowFields looks them up.
 */
#include "trend/ui/ISECalculateDlg.h"

#include "platform/afx/PromptService.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kSetValueId = 7000;
constexpr int kIseId = 7001;
constexpr int kOvershootId = 7002;
constexpr int kSettlingTimeId = 7004;
constexpr int kVariableId = 7005;
constexpr int kPeakTimeId = 7007;
constexpr int kDecayRatioId = 7009;
constexpr int kPeriodId = 7011;

QString Number(double value)
{
    // Fifteen significant digits keep binary rounding out of sight: 0.1 reads "0.1", where
    // seventeen would give 0.10000000000000001.
    return QString::number(value, 'g', 15);
}

} // namespace

CISECalculateDlg::CISECalculateDlg(std::vector<double> samples, const CString& variableName, QWidget* parent)
    : CDialog(parent), m_samples(std::move(samples)), m_variableName(variableName),
      m_setValueEdit(new CNumberEdit(this)), m_iseButton(new QPushButton(QStringLiteral("计算ISE等"), this)),
      m_decayButton(new QPushButton(QStringLiteral("计算衰减比振荡周期"), this))
{
    setWindowTitle(QStringLiteral("ISE计算"));
    const auto readOnly = [this](int id) {
        // The variable's name is free text, so it gets a plain line edit instead of a number edit.
        auto* field = id == kVariableId ? new QLineEdit(this) : new CNumberEdit(this);
        field->setReadOnly(true);
        m_fields.emplace_back(id, field);
        return field;
    };
    auto* left = new QGroupBox(this);
    auto* leftFields = new QFormLayout;
    leftFields->addRow(QStringLiteral("设定值"), m_setValueEdit);
    leftFields->addRow(QStringLiteral("变量"), readOnly(kVariableId));
    leftFields->addRow(QStringLiteral("ISE："), readOnly(kIseId));
    leftFields->addRow(QStringLiteral("超调量："), readOnly(kOvershootId));
    leftFields->addRow(QStringLiteral("调节时间："), readOnly(kSettlingTimeId));
    leftFields->addRow(QStringLiteral("峰值时间："), readOnly(kPeakTimeId));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->addLayout(leftFields);
    leftLayout->addWidget(m_iseButton);

    auto* right = new QGroupBox(this);
    auto* rightFields = new QFormLayout;
    rightFields->addRow(QStringLiteral("衰减比："), readOnly(kDecayRatioId));
    rightFields->addRow(QStringLiteral("振荡周期："), readOnly(kPeriodId));
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->addLayout(rightFields);
    rightLayout->addStretch();
    rightLayout->addWidget(m_decayButton);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(left);
    layout->addWidget(right);

    // Enter presses this button.
    m_iseButton->setDefault(true);
    connect(m_iseButton, &QPushButton::clicked, this, [this] { OnCalculateIse(); });
    connect(m_decayButton, &QPushButton::clicked, this, [this] { OnCalculateDecay(); });
}

int CISECalculateDlg::DoModal()
{
    ShowFields();
    exec();
    return IDOK;
}

QLineEdit& CISECalculateDlg::Field(int id) const
{
    for (const auto& [fieldId, field] : m_fields) {
        if (fieldId == id)
            return *field;
    }
    // An id not in m_fields ends here. The set value's own id, 7000, is never put in that list, so
    // Field(7000) finds its edit this way.
    return *m_setValueEdit;
}

void CISECalculateDlg::ReadSetValue()
{
    // After a refused text the calculation still runs with the old value, and ShowFields then
    // replaces the text: with 50 kept, "abc" is reported and the field reads 50 again.
    if (const std::optional<double> value = AcceptNumber("设定值", ToCString(m_setValueEdit->text())))
        m_setValue = *value;
}

void CISECalculateDlg::ShowFields()
{
    m_setValueEdit->setText(Number(m_setValue));
    Field(kVariableId).setText(ToQString(m_variableName));
    Field(kIseId).setText(Number(m_figures.ise));
    Field(kOvershootId).setText(Number(m_figures.overshoot));
    Field(kSettlingTimeId).setText(QString::number(m_figures.settlingTime));
    Field(kPeakTimeId).setText(QString::number(m_figures.peakTime));
    Field(kDecayRatioId).setText(Number(m_figures.decayRatio));
    Field(kPeriodId).setText(QString::number(m_figures.oscillationPeriod));
}

void CISECalculateDlg::OnCalculateIse()
{
    ReadSetValue();
    m_figures.ComputeIse(m_samples, m_setValue);
    ShowFields();
}

void CISECalculateDlg::OnCalculateDecay()
{
    ReadSetValue();
    m_figures.ComputeDecay(m_samples, m_setValue);
    ShowFields();
}

void CISECalculateDlg::reject()
{
    // Escape and the cancel button compute; only the close box closes.
    OnCalculateDecay();
}

// QDialog's own handler would call reject(), which computes here and leaves the dialog open.
// accept() is what ends the exec() loop in DoModal.
void CISECalculateDlg::closeEvent(QCloseEvent* event)
{
    event->accept();
    accept();
}
