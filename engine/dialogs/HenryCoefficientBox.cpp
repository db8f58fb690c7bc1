/*
 * Shows and reads six numbers whose labels, edits and record members are matched by position. The
 * constructor creates one edit for each label, Show writes a record into the edits and Read turns
 * their texts back into a record, stopping at the first one refused. ShowPair finds the record in
 * a Henry set and passes it to Show.
 */
#include "engine/dialogs/HenryCoefficientBox.h"

#include "engine/dialogs/RangeCheck.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The order must match Members(), because Show and Read pair label, edit and member by index
// alone.
constexpr std::array<const char*, 6> kLabels{"A：", "B：", "C：", "D：", "Tmin：", "Tmax："};

std::array<double HenryRegressionCoefs::*, 6> Members()
{
    using H = HenryRegressionCoefs;
    return {&H::A, &H::B, &H::C, &H::D, &H::Tmin, &H::Tmax};
}

} // namespace

CHenryCoefficientBox::CHenryCoefficientBox(QWidget* parent) : QGroupBox(QStringLiteral("静态"), parent)
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("E=A+BT+CT^2+DT^3"), this), 0, 0, 1, 4);
    for (std::size_t n = 0; n < kLabels.size(); ++n) {
        const int line = 1 + static_cast<int>(n) / 2;
        const int place = static_cast<int>(n) % 2 * 2;
        m_edits[n] = new CNumberEdit(QStringLiteral("0"), this);
        grid->addWidget(new QLabel(QString::fromUtf8(kLabels[n]), this), line, place);
        grid->addWidget(m_edits[n], line, place + 1);
    }
    // The empty row after the last field takes the spare height, which keeps the fields together
    // at the top.
    grid->setRowStretch(grid->rowCount(), 1);
}

void CHenryCoefficientBox::Show(const HenryRegressionCoefs& coefs)
{
    const auto members = Members();
    for (std::size_t n = 0; n < m_edits.size(); ++n)
        m_edits[n]->setText(ToQString(DecimalText(coefs.*members[n])));
}

void CHenryCoefficientBox::ShowPair(const SectionHenryMap& henry, UINT soluteID, UINT solventID)
{
    const auto solute = henry.find(soluteID);
    if (solute != henry.end()) {
        const auto solvent = solute->second.find(solventID);
        if (solvent != solute->second.end()) {
            Show(solvent->second);
            return;
        }
    }
    // Overwrites what the previously shown pair left in the fields.
    Show({});
}

std::optional<HenryRegressionCoefs> CHenryCoefficientBox::Read() const
{
    const auto members = Members();
    HenryRegressionCoefs coefs;
    for (std::size_t n = 0; n < m_edits.size(); ++n) {
        const std::optional<double> value = AcceptNumber(FieldNameOfLabel(kLabels[n]), ToCString(m_edits[n]->text()));
        if (!value) {
            m_edits[n]->setFocus();
            return std::nullopt;
        }
        coefs.*members[n] = *value;
    }
    // The range can be checked only once both limits have parsed; on refusal the focus goes to
    // index 4, Tmin.
    if (!AcceptRange("温度范围", coefs.Tmin, coefs.Tmax)) {
        m_edits[4]->setFocus();
        return std::nullopt;
    }
    return coefs;
}

void CHenryCoefficientBox::SetEditable(bool editable)
{
    for (QLineEdit* edit : m_edits)
        edit->setEnabled(editable);
}
