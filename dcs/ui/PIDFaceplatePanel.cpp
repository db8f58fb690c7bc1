/*
 * Builds the panel's controls, copies a CPIDFaceplateValues into them and turns clicks into
 * entries on that same object. ShowValues is the one-way path from values to controls; an accepted
 * dialog writes back through ChooseMode, ChooseSource or ApplyEntry, and m_afterEntry then lets
 * the owner refresh. The graphs keep no numbers of their own but read the values at each repaint.
 * The constructor fills in no values, so ShowValues has to run before the panel shows a state.
 */
#include "dcs/ui/PIDFaceplatePanel.h"

#include "dcs/BaseComponentWithAlarm.h"
#include "dcs/ui/ClickToEnter.h"
#include "dcs/ui/DCSComboBox.h"
#include "dcs/ui/FaceplateDrawing.h"
#include "dcs/ui/FaceplateWidgets.h"
#include "dcs/ui/InstrumentColours.h"
#include "dcs/ui/SetDoubleValueDlg.h"
#include "dcs/ui/SetModeValueDlg.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kOrange = RGB(255, 128, 0);

// Read-only and without focus, because a number is entered through a dialog opened by a click and
// not by typing into the field.
QLineEdit* ValueField(QWidget* parent)
{
    auto* field = new CNumberEdit(parent);
    field->setMinimumWidth(70);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

// The format must consume exactly one double, as nothing checks it against the argument; "%0.0f"
// turns 50.0 into "50".
QString Number(const char* format, double value)
{
    CString text;
    text.Format(format, value);
    return ToQString(text);
}

} // namespace

// The palette is copied, changed and set back, so the other colour roles survive. Without the
// auto-fill flag a plain child widget would not paint its Window colour.
void SetFaceplateColours(QWidget& faceplate)
{
    QPalette colours = faceplate.palette();
    colours.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    faceplate.setPalette(colours);
    faceplate.setAutoFillBackground(true);
}

void SetValueFieldColours(QLineEdit& field)
{
    QPalette colours = field.palette();
    colours.setColor(QPalette::Base, Qt::black);
    colours.setColor(QPalette::Text, QColor(0, 255, 0));
    field.setPalette(colours);
}

// How far the value graph's lanes reach from its right edge.
constexpr int kPIDValueGraphReach = 38;

// The scale runs over the alarm component's bar range, not over the alarm limits. The PV bar is
// read back from the PV's text, so it agrees with the rounded number in the field, while the SP
// bar uses the number itself. The limits lie in the lane up to 12, PV from 13 to 25 and SP from 26
// to 38; a lane moved further out needs a larger kPIDValueGraphReach.
void DrawPIDValueGraph(QWidget& area, const CPIDFaceplateValues& values)
{
    const CBaseComponentWithAlarm& a = values.GetAlarms();
    DrawBarGraph(&area, kInstrumentBlack, kBarGraphVertical, a.m_dBarHigh, a.m_dBarLow,
                 {{a.m_dLowLimit, 1, 0, 12, kInstrumentYellow},
                  {a.m_dHighLimit, 0, 0, 11, kInstrumentYellow},
                  {a.m_dLowLowLimit, 1, 0, 11, kInstrumentRed},
                  {a.m_dHighHighLimit, 0, 0, 11, kInstrumentRed},
                  {CPIDFaceplateValues::TextValue(values.GetPVText()), 1, 13, 25, kInstrumentGreen},
                  {values.GetDisplayedSP(), 1, 26, kPIDValueGraphReach, kBlue}});
}

// Uses the same reach as the outermost lane, so the minimum width set in the constructor follows
// when the lanes are widened.
int PIDValueGraphWidth() { return VerticalBarGraphWidth(kPIDValueGraphReach); }

// Both bars are parsed from the displayed texts, so they match the MAN and OUT fields. The lanes
// meet at 11 without a gap.
void DrawPIDOutputGraph(QWidget& area, const CPIDFaceplateValues& values)
{
    DrawBarGraph(&area, kInstrumentBlack, kBarGraphHorizontal, values.GetOPHigh(), values.GetOPLow(),
                 {{CPIDFaceplateValues::TextValue(values.GetManualText()), 1, 0, 11, kCyan},
                  {CPIDFaceplateValues::TextValue(values.GetOutputText()), 1, 11, 22, kOrange}});
}

// Asks CanEnter before any dialog appears, so a closed entry does nothing at all. True means that
// ApplyEntry has run, which is the caller's cue to refresh.
bool RunPIDEntry(CPIDFaceplateValues& values, PIDEntry entry, QWidget* parent)
{
    if (!values.CanEnter(entry))
        return false;
    // The request has to be copied into the dialog before DoModal, which fills its labels and edit
    // field from these members.
    const PIDEntryRequest request = values.DescribeEntry(entry);
    CSetDoubleValueDlg dialog(parent);
    dialog.SetTitle(request.title);
    dialog.m_dHighLimit = request.high;
    dialog.m_dLowLimit = request.low;
    dialog.SetUnit(request.unit);
    dialog.m_dValue = request.start;
    if (dialog.DoModal() != IDOK)
        return false;
    // The dialog only displays the limits, so with a high limit of 100 a typed 150 arrives here as
    // 150 and is passed on unclamped.
    values.ApplyEntry(entry, dialog.GetValue());
    return true;
}

// The values are held by reference and must outlive the panel. The child widgets belong to the
// panel through their Qt parent. afterEntry is called without a test for emptiness, so it must
// hold a callable.
CPIDFaceplatePanel::CPIDFaceplatePanel(CPIDFaceplateValues& values, std::function<void()> afterEntry,
                                       QWidget* parent)
    : QWidget(parent), m_values(values), m_afterEntry(std::move(afterEntry)), m_mode(new CDCSComboBox(this)),
      m_source(new CDCSComboBox(this)), m_sp(ValueField(this)), m_pv(ValueField(this)),
      m_manual(ValueField(this)), m_output(ValueField(this)), m_spUnit(new QLabel(this)),
      m_pvUnit(new QLabel(this)), m_valueGraph(new CFaceplatePaintArea([this](QWidget& area) { DrawPIDValueGraph(area, m_values); }, this)),
      m_outputGraph(new CFaceplatePaintArea([this](QWidget& area) { DrawPIDOutputGraph(area, m_values); }, this)), m_scaleLow(new QLabel(this)), m_scaleMiddle(new QLabel(this)),
      m_scaleHigh(new QLabel(this))
{
    // Labels are filed under the same index constants that the values object uses, since
    // ShowValues selects an item by index and not by text.
    m_mode->SetItemLabel(CPIDFaceplateValues::kModeAuto, "Auto", kInstrumentGreen);
    m_mode->SetItemLabel(CPIDFaceplateValues::kModeManual, "Manual", kInstrumentWhite);
    m_source->SetItemLabel(CPIDFaceplateValues::kSourceInternal, "Internal", kInstrumentWhite);
    m_source->SetItemLabel(CPIDFaceplateValues::kSourceExternal, "External", kInstrumentWhite);
    SetValueFieldColours(*m_pv);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_mode, 0, 0, 1, 3);
    grid->addWidget(m_source, 1, 0, 1, 3);
    const struct {
        const char* label;
        COLORREF strip;
        QLineEdit* field;
        QLabel* unit;
    } rows[] = {{"SP", kBlue, m_sp, m_spUnit},
                {"PV", kInstrumentGreen, m_pv, m_pvUnit},
                {"MAN", kCyan, m_manual, new QLabel(QStringLiteral("%"), this)},
                {"OUT", kOrange, m_output, new QLabel(QStringLiteral("%"), this)}};
    // Rows 0 and 1 hold the two boxes, so the fields start at 2. After the four fields row is 6:
    // the value graph spans rows 0 to 5 in column 3, the output graph takes row 6 and its scale
    // row 7. Another entry in rows moves all of these along.
    int row = 2;
    for (const auto& r : rows) {
        grid->addWidget(new CUnderlinedLabel(QString::fromUtf8(r.label), r.strip, this), row, 0);
        grid->addWidget(r.field, row, 1);
        grid->addWidget(r.unit, row, 2);
        ++row;
    }
    m_valueGraph->setMinimumSize(PIDValueGraphWidth(), 150);
    grid->addWidget(m_valueGraph, 0, 3, row, 1);
    m_outputGraph->setMinimumSize(150, 26);
    grid->addWidget(m_outputGraph, row, 0, 1, 4);
    auto* scale = new QHBoxLayout;
    scale->addWidget(m_scaleLow);
    scale->addStretch();
    scale->addWidget(m_scaleMiddle);
    scale->addStretch();
    scale->addWidget(m_scaleHigh);
    grid->addLayout(scale, row + 1, 0, 1, 4);

    // PV and OUT get no handler because they are only displayed. The handlers capture this, and
    // the widgets they are installed on are the panel's own children.
    CClickToEnter::Install(*m_mode, [this] { OnModeBox(); });
    CClickToEnter::Install(*m_source, [this] { OnSourceBox(); });
    CClickToEnter::Install(*m_sp, [this] { OnEntry(PIDEntry::SetPoint); });
    CClickToEnter::Install(*m_manual, [this] { OnEntry(PIDEntry::Manual); });
}

void CPIDFaceplatePanel::ShowValues()
{
    m_mode->setCurrentIndex(m_values.GetModeIndex());
    m_source->setCurrentIndex(m_values.GetSourceIndex());
    m_source->setEnabled(m_values.IsSourceEnabled());
    // Up to 15 significant digits without padding zeros, so 50.0 reads "50" and 0.1 reads "0.1".
    m_sp->setText(QString::number(m_values.GetDisplayedSP(), 'g', 15));
    m_pv->setText(ToQString(m_values.GetPVText()));
    m_manual->setText(ToQString(m_values.GetManualText()));
    // This only sets the field's look and behaviour; whether a click opens the entry is decided by
    // CanEnter in RunPIDEntry.
    m_manual->setReadOnly(!m_values.IsManualEntryOpen());
    m_output->setText(ToQString(m_values.GetOutputText()));
    m_spUnit->setText(ToQString(m_values.GetDisplayUnit()));
    m_pvUnit->setText(ToQString(m_values.GetDisplayUnit()));
    m_scaleLow->setText(Number("%0.0f", m_values.GetOPLow()));
    // The midpoint is rounded to a whole number for display: limits of 0 and 75 give 37.5, shown
    // as "38".
    m_scaleMiddle->setText(Number("%0.0f", (m_values.GetOPLow() + m_values.GetOPHigh()) * 0.5));
    m_scaleHigh->setText(Number("%0.0f", m_values.GetOPHigh()));
    // update() only schedules a paint, so the graphs draw what the values hold when Qt gets to it.
    m_valueGraph->update();
    m_outputGraph->update();
}

void CPIDFaceplatePanel::OnModeBox()
{
    // Without a choice to offer, no dialog opens, yet the owner is still told to refresh;
    // OnSourceBox, by contrast, returns silently.
    if (!m_values.OffersModeChoice()) {
        m_afterEntry();
        return;
    }
    CSetModeValueDlg dialog(this);
    dialog.m_strTitle = "Mode";
    dialog.m_strFirstOption = "Auto";
    dialog.m_strSecondOption = "Manual";
    // The dialog counts its options 0 and 1 and the result goes straight to ChooseMode, so the
    // captions must stay in the order of the mode index. Cancelling neither stores nor notifies.
    dialog.m_nChoice = m_values.GetModeIndex();
    if (dialog.DoModal() != IDOK)
        return;
    m_values.ChooseMode(dialog.m_nChoice);
    m_afterEntry();
}

void CPIDFaceplatePanel::OnSourceBox()
{
    // Repeats the condition that greys the box in ShowValues, because this method is public and
    // can be called without a click.
    if (!m_values.IsSourceEnabled())
        return;
    CSetModeValueDlg dialog(this);
    dialog.m_strTitle = "SetPoint";
    dialog.m_strFirstOption = "Internal";
    dialog.m_strSecondOption = "External";
    dialog.m_nChoice = m_values.GetSourceIndex();
    if (dialog.DoModal() != IDOK)
        return;
    m_values.ChooseSource(dialog.m_nChoice);
    m_afterEntry();
}

void CPIDFaceplatePanel::OnEntry(PIDEntry entry)
{
    if (RunPIDEntry(m_values, entry, this))
        m_afterEntry();
}
