/*
 * Shows a data instrument's reading beside its limits and lets the limits be changed. One table
 * gives each limit field its title, its member in the shape and the bounds of an entry; the
 * constructor, ShowLimits and EnterLimit index it by the Limit enum, so both must keep the same
 * order. The reading arrives through ShowValue, while the limits are read from and written to the
 * shape directly. Either way the bar graph is asked to repaint, and it takes its numbers from the
 * shape when it does.
 */
#include "dcs/ui/DataInstrumentDlg.h"

#include "dcs/ui/ClickToEnter.h"
#include "dcs/ui/DCSDialogPlacement.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/FaceplateDrawing.h"
#include "dcs/ui/FaceplateWidgets.h"
#include "dcs/ui/InstrumentColours.h"
#include "dcs/ui/SetDoubleValueDlg.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TextFaces.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>

namespace {

// A large finite end for a field with no neighbour on that side, so that every entry can go
// through the same clamp.
constexpr double kUnbounded = 1e20;
const QColor kFace(0xC0, 0xC0, 0xC0);
const QColor kTitleStrip(0x80, 0x80, 0x80);

using LimitMember = double CBaseComponentWithAlarm::*;

// One limit field: the instrument's field it edits and the bounds of an
// entry, each the field of a neighbour or (null) a fixed end.
struct LimitEntry {
    const char* title;
    LimitMember field;
    // A neighbour, when given, wins over the fixed end that follows it, which is why those ends
    // are just 0 in the table.
    LimitMember upper;
    double fixedUpper;
    LimitMember lower;
    double fixedLower;
    // False for the hysteresis alone, whose entry dialog then gets an empty unit.
    bool inDisplayUnit;
    COLORREF underline;  // 0: none
};

// The rows stand in the order of the Limit enum. Reordering one without the other would make a
// field show and edit a different limit.
constexpr std::array<LimitEntry, CDataInstrumentDlg::kLimitCount> kDataLimitFields = {{
    {"HH alarm", &CBaseComponentWithAlarm::m_dHighHighLimit, nullptr, kUnbounded,
     &CBaseComponentWithAlarm::m_dHighLimit, 0, true, kInstrumentRed},
    {"H alarm", &CBaseComponentWithAlarm::m_dHighLimit, &CBaseComponentWithAlarm::m_dHighHighLimit, 0,
     &CBaseComponentWithAlarm::m_dLowLimit, 0, true, kInstrumentYellow},
    {"Hysteresis", &CBaseComponentWithAlarm::m_dHysteresis, nullptr, kUnbounded, nullptr, 0, false, 0},
    {"L alarm", &CBaseComponentWithAlarm::m_dLowLimit, &CBaseComponentWithAlarm::m_dHighLimit, 0,
     &CBaseComponentWithAlarm::m_dLowLowLimit, 0, true, kInstrumentYellow},
    {"LL alarm", &CBaseComponentWithAlarm::m_dLowLowLimit, &CBaseComponentWithAlarm::m_dLowLimit, 0, nullptr,
     -kUnbounded, true, kInstrumentRed},
    {"Bar UL", &CBaseComponentWithAlarm::m_dBarHigh, nullptr, kUnbounded, &CBaseComponentWithAlarm::m_dBarLow, 0,
     true, 0},
    {"Bar LL", &CBaseComponentWithAlarm::m_dBarLow, &CBaseComponentWithAlarm::m_dBarHigh, 0, nullptr, -kUnbounded,
     true, 0},
}};

// Fifteen significant digits hide binary rounding and leave no trailing zeros: 0.1 shows as 0.1,
// 250.0 as 250.
QString NumberText(double value)
{
    CString text;
    text.Format("%.15g", value);
    return ToQString(text);
}

// Sets two pairs of roles because line edits paint with Base and Text, dialogs and labels with
// Window and WindowText. A plain widget fills its background only with the auto fill on.
void Fill(QWidget& widget, const QColor& background, const QColor& text)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::WindowText, text);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

QFont ArialOfPoints(int points)
{
    QFont font = FontOfFace(QStringLiteral("Arial"));
    font.setPointSize(points);
    return font;
}

} // namespace

CDataInstrumentDlg::CDataInstrumentDlg(const QPoint& point, CDataInstrumentShape* shape, QWidget* parent)
    : CDialog(parent), m_point(point), m_shape(shape),
      m_value(new CNumberEdit(this)), m_unit(new QLabel(this)),
      m_bars(new CFaceplatePaintArea([this](QWidget& area) { PaintBars(area); }, this))
{
    setWindowTitle(ToQString(m_shape->m_strTag + " Meas.value monitoring block"));
    Fill(*this, kFace, Qt::black);
    const DialogUnits units(font());
    setFixedSize(units.X(190), units.Y(196));

    auto* title = new CFaceplatePaintArea([this](QWidget& strip) { PaintTitle(strip); }, this);
    title->setGeometry(units.Rect(0, 0, 190, 14));

    (new CUnderlinedLabel(QStringLiteral("PV"), kInstrumentGreen, this))->setGeometry(units.Rect(8, 22, 44, 11));
    m_value->setGeometry(units.Rect(56, 20, 60, 13));
    m_value->setReadOnly(true);
    // The reading is for display only, so it takes no focus either.
    m_value->setFocusPolicy(Qt::NoFocus);
    Fill(*m_value, Qt::black, QColor(0, 255, 0));
    m_unit->setGeometry(units.Rect(120, 22, 26, 11));
    m_unit->setText(ToQString(m_shape->m_strDisplayUnit));

    for (int limit = 0; limit < kLimitCount; ++limit) {
        const LimitEntry& field = kDataLimitFields[limit];
        // Rows lie 17 dialog units apart from 40 on: HH at 40, LL (index 4) at 108, Bar LL (index
        // 6) at 142.
        const int y = 40 + limit * 17;
        const QString text = QString::fromLatin1(field.title);
        QLabel* label = field.underline != 0 ? new CUnderlinedLabel(text, field.underline, this) : new QLabel(text, this);
        label->setGeometry(units.Rect(8, y + 2, 44, 11));
        QLineEdit* edit = new CNumberEdit(this);
        edit->setGeometry(units.Rect(56, y, 60, 13));
        // Typing in the field would bypass the bounds, so a limit changes through EnterLimit
        // alone.
        edit->setReadOnly(true);
        // The index is captured by value, since the loop variable is gone by the time of a press.
        CClickToEnter::Install(*edit, [this, limit] { EnterLimit(static_cast<Limit>(limit)); });
        m_limits[limit] = edit;
    }

    m_bars->setGeometry(units.Rect(128, 40, 54, 116));
    (new QLabel(QStringLiteral("Actural"), this))->setGeometry(units.Rect(140, 158, 40, 10));

    (new QLabel(QStringLiteral("Suppress"), this))->setGeometry(units.Rect(8, 174, 40, 10));
    (new QLabel(QStringLiteral("mess."), this))->setGeometry(units.Rect(8, 184, 40, 10));
    for (int box = 0; box < 4; ++box)
        (new QCheckBox(this))->setGeometry(units.Rect(56 + box * 18, 178, 12, 10));

    // Filled last, as these calls need the limit fields, the value field and the bars to exist.
    ShowLimits();
    ShowValue(m_shape->m_strValueText);
}

int CDataInstrumentDlg::DoModal()
{
    PlaceDialogAt(*this, m_point);
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

// The text comes ready made from the shape. The bars do not use it: they ask the shape for its
// number at their next paint.
void CDataInstrumentDlg::ShowValue(const CString& valueText)
{
    m_value->setText(ToQString(valueText));
    m_bars->update();
}

void CDataInstrumentDlg::ShowLimits()
{
    for (int limit = 0; limit < kLimitCount; ++limit)
        m_limits[limit]->setText(NumberText(m_shape->*kDataLimitFields[limit].field));
    m_bars->update();
}

// Sets up the entry dialog from the limit's table row and writes the clamped number to the shape;
// any result but IDOK leaves the limit as it was.
void CDataInstrumentDlg::EnterLimit(Limit limit)
{
    const LimitEntry& field = kDataLimitFields[limit];
    CSetDoubleValueDlg entry(this);
    entry.SetTitle(field.title);
    // The bounds are read at each entry, so they follow earlier changes: with L at 20 and HH at
    // 90, H may lie in 20..90, and an entry of 95 is kept as 90.
    entry.m_dHighLimit = field.upper ? m_shape->*field.upper : field.fixedUpper;
    entry.m_dLowLimit = field.lower ? m_shape->*field.lower : field.fixedLower;
    entry.SetUnit(field.inDisplayUnit ? m_shape->m_strDisplayUnit : CString());
    entry.m_dValue = m_shape->*field.field;
    if (entry.DoModal() != IDOK)
        return;
    // Kept between the neighbours (the lower bound wins should they cross).
    m_shape->*field.field = std::max(std::min(entry.GetValue(), entry.m_dHighLimit), entry.m_dLowLimit);
    // Shows the number that was kept, which may differ from the one entered, and moves the limit
    // in the bar graph.
    ShowLimits();
}

void CDataInstrumentDlg::PaintTitle(QWidget& strip) const
{
    QPainter painter(&strip);
    painter.fillRect(strip.rect(), kTitleStrip);
    const QRect text = strip.rect().adjusted(2, 0, -2, 0);
    painter.setFont(ArialOfPoints(10));
    painter.setPen(Qt::black);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MEAS_MON"));
    painter.setFont(ArialOfPoints(9));
    painter.setPen(Qt::white);
    const QString tag = ToQString(m_shape->m_strTag);
    // For the tag T101 the right-hand text is "T101_MON/T101".
    painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, tag + QStringLiteral("_MON/") + tag);
}

// Reads the shape afresh at each paint, so a new limit or value needs no more than an update of
// the area.
void CDataInstrumentDlg::PaintBars(QWidget& area) const
{
    const CDataInstrumentShape& s = *m_shape;
    DrawBarGraph(&area, kInstrumentBlack, kBarGraphVertical, s.m_dBarHigh, s.m_dBarLow,
                 {{s.m_dLowLimit, 1, 0, 10, kInstrumentYellow},
                  {s.m_dHighLimit, 0, 0, 9, kInstrumentYellow},
                  {s.m_dLowLowLimit, 1, 0, 9, kInstrumentRed},
                  {s.m_dHighHighLimit, 0, 0, 9, kInstrumentRed},
                  {s.ShownValue(), 1, 11, 25, kInstrumentGreen}});
}
