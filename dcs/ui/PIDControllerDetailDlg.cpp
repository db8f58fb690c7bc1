/*
 * Builds the detail faceplate and keeps it in step with the compact one that opened it. Tables
 * drive the layout: each setting row gets a read-only field whose click runs OnEntry, while inert
 * rows get fixed text. Both dialogs work on one CPIDFaceplateValues, owned by the compact dialog.
 * An accepted entry is shown by calling the compact dialog's ShowValues, which updates its own
 * panel and then calls ShowValues here, so the compact dialog must already point to this one when
 * DoModal runs.
 */
#include "dcs/ui/PIDControllerDetailDlg.h"

#include "dcs/ui/ClickToEnter.h"
#include "dcs/ui/FaceplateWidgets.h"
#include "dcs/ui/InstrumentColours.h"
#include "dcs/ui/PIDControllerDlg.h"
#include "dcs/ui/PIDFaceplatePanel.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TextFaces.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr COLORREF kNoStrip = RGB(0xC0, 0xC0, 0xC0);

// Which unit a field's unit label shows.
enum class FieldUnit { None, Display, Percent, Seconds, DisplayRamp };

// A row of a settings table; adding one is enough to get the field, its click handler and its
// refresh. An entry may stand in one row only: the fields are kept in a map by entry, so a second
// row would replace the first one's pointer and the first field would no longer be updated.
struct SettingField {
    const char* label;
    PIDEntry entry;
    FieldUnit unit;
    COLORREF strip;
};

// The settings entered by a click, in the order shown, by group.
const SettingField kControllerFields[] = {
    {"Gain", PIDEntry::Gain, FieldUnit::None, kNoStrip},
    {"TI", PIDEntry::IntegralTime, FieldUnit::Seconds, kNoStrip},
    {"TD", PIDEntry::DerivativeTime, FieldUnit::Seconds, kNoStrip},
};
const SettingField kPIDLimitFields[] = {
    {"SP high limit", PIDEntry::SetPointHigh, FieldUnit::Display, kNoStrip},
    {"SP low limit", PIDEntry::SetPointLow, FieldUnit::Display, kNoStrip},
    {"Man high limit", PIDEntry::ManualHigh, FieldUnit::Percent, kNoStrip},
    {"Man low limit", PIDEntry::ManualLow, FieldUnit::Percent, kNoStrip},
    {"Bar HL", PIDEntry::BarHigh, FieldUnit::Display, kNoStrip},
    {"Bar LL", PIDEntry::BarLow, FieldUnit::Display, kNoStrip},
};
const SettingField kAlarmFields[] = {
    {"PV: HH alarm", PIDEntry::HighHighAlarm, FieldUnit::Display, kInstrumentRed},
    {"PV: H alarm", PIDEntry::HighAlarm, FieldUnit::Display, kInstrumentYellow},
    {"PV: L alarm", PIDEntry::LowAlarm, FieldUnit::Display, kInstrumentYellow},
    {"PV: LL alarm", PIDEntry::LowLowAlarm, FieldUnit::Display, kInstrumentRed},
    {"Hysteresis", PIDEntry::Hysteresis, FieldUnit::Display, kNoStrip},
};

// Fields shown with fixed contents.
struct InertField {
    // A row that is filled once, at construction. Its field is not put into the map, so neither a
    // click nor ShowValues reaches it.
    const char* label;
    const char* text;
    FieldUnit unit;
    COLORREF strip;
};
const InertField kInertFields[] = {
    {"Deadband", "0.000", FieldUnit::Display, kNoStrip},
    {"Lag time", "1.000", FieldUnit::Seconds, kNoStrip},
    {"Pos.ramp", "100", FieldUnit::DisplayRamp, kNoStrip},
    {"Neg.ramp", "100", FieldUnit::DisplayRamp, kNoStrip},
    {"ER:HH alarm", "100", FieldUnit::None, kInstrumentRed},
    {"ER:LL alarm", "-100", FieldUnit::None, kInstrumentRed},
    {"ER hysteresis", "0.1", FieldUnit::None, kInstrumentRed},
    {"ErrorSignal", "-0.74", FieldUnit::None, kInstrumentGreen},
};

// Read-only and without focus, the field cannot be typed into or reached with Tab; a setting
// changes only through the click handler installed on it.
QLineEdit* ShownField(QWidget* parent, const QString& text = QString())
{
    auto* field = new CNumberEdit(text, parent);
    field->setMinimumWidth(80);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

// Called while the constructor builds the rows, so the labels keep the display unit the values had
// then.
CString UnitText(FieldUnit unit, const CPIDFaceplateValues& values)
{
    switch (unit) {
    case FieldUnit::Display: return values.GetDisplayUnit();
    case FieldUnit::Percent: return "%";
    case FieldUnit::Seconds: return "s";
    case FieldUnit::DisplayRamp: {
        const CString& pvUnit = values.GetRecord().PVUnit;
        return values.GetDisplayUnit() + (pvUnit == "kg/s" || pvUnit == "mol/s" ? "2" : "/s");
    }
    case FieldUnit::None: break;
    }
    return CString();
}

} // namespace

// The panel is built from m_values, so m_values must stay declared before m_panel: members are
// initialised in the order of their declaration, not of this list.
CPIDControllerDetailDlg::CPIDControllerDetailDlg(CPIDControllerDlg& compact)
    : CDialog(&compact), m_compact(compact), m_values(compact.Values()),
      m_panel(new CPIDFaceplatePanel(m_values, [this] { m_compact.ShowValues(); }, this)),
      m_heading(new QLabel(this)), m_alarmAreaPV(ShownField(this)), m_alarmAreaGraph(new CFaceplatePaintArea([this](QWidget& area) { DrawPIDValueGraph(area, m_values); }, this)),
      m_bumpless(new QCheckBox(QStringLiteral("SP bumpless"), this)),
      m_rampOff(new QCheckBox(QStringLiteral("SP Rmp Off"), this))
{
    SetFaceplateColours(*this);
    SetValueFieldColours(*m_alarmAreaPV);
    auto* band = new QWidget(this);
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(2, 0, 2, 0);
    auto* kind = new QLabel(QStringLiteral("CTRL_PID"), band);
    QFont arial = FontOfFace(QStringLiteral("Arial"));
    arial.setPointSize(11);
    kind->setFont(arial);
    bandRow->addWidget(kind, 1, Qt::AlignCenter);
    bandRow->addWidget(m_heading);
    band->setAutoFillBackground(true);
    QPalette grey = band->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    band->setPalette(grey);

    auto addGroup = [this](const char* title, QGridLayout*& grid) {
        auto* group = new QGroupBox(QString::fromUtf8(title), this);
        grid = new QGridLayout(group);
        return group;
    };
    // Appends a row at the bottom of a grid. An empty QGridLayout already counts one row, so the
    // first row added lands in row 1 and row 0 stays empty. The widgets are created as children of
    // the dialog, but adding them to the grid hands them to its group box.
    auto addRow = [this](QGridLayout* grid, const char* label, COLORREF strip, QLineEdit* field, FieldUnit unit) {
        const int row = grid->rowCount();
        grid->addWidget(new CUnderlinedLabel(QString::fromUtf8(label), strip, this), row, 0);
        grid->addWidget(field, row, 1);
        auto* unitLabel = new QLabel(ToQString(UnitText(unit, m_values)), this);
        grid->addWidget(unitLabel, row, 2);
    };
    auto addSettings = [&](QGridLayout* grid, const auto& fields) {
        for (const SettingField& f : fields) {
            QLineEdit* field = ShownField(this);
            m_fields[f.entry] = field;
            // The entry is captured by value because the callback runs long after this loop has
            // ended.
            CClickToEnter::Install(*field, [this, entry = f.entry] { OnEntry(entry); });
            addRow(grid, f.label, f.strip, field, f.unit);
        }
    };
    QGridLayout* controller = nullptr;
    QGridLayout* limits = nullptr;
    QGridLayout* alarms = nullptr;
    QGridLayout* fixed = nullptr;
    QWidget* controllerGroup = addGroup("Controller", controller);
    QWidget* limitGroup = addGroup("Limits", limits);
    QWidget* alarmGroup = addGroup("PV alarms", alarms);
    QWidget* fixedGroup = addGroup("Ramps and error", fixed);
    addSettings(controller, kControllerFields);
    addSettings(limits, kPIDLimitFields);
    addRow(alarms, "PV", kInstrumentGreen, m_alarmAreaPV, FieldUnit::Display);
    addSettings(alarms, kAlarmFields);
    m_alarmAreaGraph->setMinimumSize(PIDValueGraphWidth(), 150);
    // Must come after the alarm rows, as the span is taken from the row count. The PV row and five
    // settings fill rows 1 to 6, so rowCount() is 7 and the graph covers rows 0 to 6 beside them.
    alarms->addWidget(m_alarmAreaGraph, 0, 3, alarms->rowCount(), 1);
    for (const InertField& f : kInertFields)
        addRow(fixed, f.label, f.strip, ShownField(this, QString::fromUtf8(f.text)), f.unit);
    // The eight inert rows take rows 1 to 8, so this box goes to row 9; the next call counts again
    // and gets 10.
    fixed->addWidget(m_bumpless, fixed->rowCount(), 0, 1, 3);
    fixed->addWidget(m_rampOff, fixed->rowCount(), 0, 1, 3);

    auto* grid = new QGridLayout(this);
    grid->addWidget(band, 0, 0, 1, 3);
    grid->addWidget(m_panel, 1, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(controllerGroup, 1, 1);
    grid->addWidget(limitGroup, 2, 1);
    grid->addWidget(alarmGroup, 1, 2);
    grid->addWidget(fixedGroup, 2, 2);
}

int CPIDControllerDetailDlg::DoModal()
{
    // Comes first because the title, the heading and the fields below are all taken from the
    // values.
    m_values.Refresh();
    setWindowTitle(ToQString(m_values.GetTag() + " PID Control"));
    m_heading->setText(ToQString(m_values.GetTag() + "/" + m_values.GetTag()));
    QPalette white = m_heading->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    m_heading->setPalette(white);
    m_bumpless->setChecked(true);
    m_rampOff->setChecked(true);
    // Goes through the compact dialog so that both faceplates show what was just read. It reaches
    // this one because OnMore sets the pointer before calling DoModal.
    m_compact.ShowValues();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

// Shows the shared values without reading the record; a caller that wants fresh ones refreshes
// them first. The map holds only the clickable settings, so the alarm area's PV and graph are
// updated separately.
void CPIDControllerDetailDlg::ShowValues()
{
    m_panel->ShowValues();
    for (const auto& [entry, field] : m_fields) {
        CString text;
        // The field shows the value an entry would start from, with three decimals: 12.5 appears
        // as "12.500".
        text.Format("%0.3f", m_values.DescribeEntry(entry).start);
        field->setText(ToQString(text));
    }
    m_alarmAreaPV->setText(ToQString(m_values.GetPVText()));
    // Only schedules a repaint; the graph reads m_values when it is painted.
    m_alarmAreaGraph->update();
}

// Calls the compact dialog's ShowValues rather than its own, which would leave the compact
// faceplate showing the old value. When RunPIDEntry returns false nothing is redrawn.
void CPIDControllerDetailDlg::OnEntry(PIDEntry entry)
{
    if (RunPIDEntry(m_values, entry, this))
        m_compact.ShowValues();
}
