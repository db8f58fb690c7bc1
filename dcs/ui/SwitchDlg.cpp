/*
 * Shows one switch's state and lets the user set it. DoModal reads the value into the shape and
 * fills the fields from it; a press on the command list runs EnterCommand, which asks for the new
 * state, writes it through the shape and fills the fields again. The shape's m_dValue is the one
 * state both sides share, and the dialog keeps a bare pointer to the shape, which must outlive it.
 */
#include "dcs/ui/SwitchDlg.h"

#include "dcs/ui/ClickToEnter.h"
#include "dcs/ui/DCSDialogPlacement.h"
#include "dcs/ui/SetModeValueDlg.h"
#include "dcs/ui/SwitchShapes.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TextFaces.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kGrey(0x80, 0x80, 0x80);
// Positions of the two entries in the command list and in the choice dialog. Both must list On
// before Off, since an index from one is used in the other.
constexpr int kOn = 0;
constexpr int kOff = 1;

// A child widget does not paint its own Window colour by default; the auto-fill makes the
// background show.
void Colour(QWidget& widget, const QColor& background, const QColor& text)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

QLineEdit* ReadOnlyEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

CSwitchDlg::CSwitchDlg(const QPoint& point, CSwitchShape* shape, const CString& pageName, QWidget* parent)
    : CDialog(parent), m_point(point), m_shape(shape), m_heading(new QLabel(this)), m_command(new QComboBox(this)),
      m_output(ReadOnlyEdit(this)), m_bumpless(new QCheckBox(QStringLiteral("Bumpless=On"), this))
{
    setWindowTitle(QStringLiteral("开关"));
    Colour(*this, kSilver, Qt::black);
    const DialogUnits units(font());
    setFixedSize(units.X(150), units.Y(112));

    m_heading->setGeometry(units.Rect(0, 0, 150, 14));
    m_heading->setFrameShape(QFrame::Box);
    m_heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont headingFont = FontOfFace(QStringLiteral("Arial"));
    headingFont.setPointSize(10);
    m_heading->setFont(headingFont);
    Colour(*m_heading, kGrey, Qt::white);
    // Page "P1" and tag "HS101" give the heading "SIS_P1/HS101". It is set once, so it keeps the
    // names the dialog was built with.
    m_heading->setText(ToQString("SIS_" + pageName + "/" + m_shape->m_strTag));

    auto* standard = new QComboBox(this);
    standard->addItem(QStringLiteral("Standard"));
    standard->setEnabled(false);
    standard->setGeometry(units.Rect(8, 20, 134, 14));

    (new QLabel(QStringLiteral("Command"), this))->setGeometry(units.Rect(8, 42, 40, 10));
    m_command->addItems({QStringLiteral("On"), QStringLiteral("Off")});
    m_command->setGeometry(units.Rect(56, 40, 86, 14));
    // A press on the list is led to the choice dialog, so the list's own entry changes in
    // ShowState and not by picking from it.
    CClickToEnter::Install(*m_command, [this] { EnterCommand(); });

    (new QLabel(QStringLiteral("Output"), this))->setGeometry(units.Rect(8, 62, 40, 10));
    m_output->setGeometry(units.Rect(56, 60, 86, 14));
    auto* link = ReadOnlyEdit(this);
    link->setGeometry(units.Rect(8, 80, 134, 14));
    link->setText(QStringLiteral("LINK_ON = Off"));
    m_bumpless->setGeometry(units.Rect(8, 98, 134, 10));
    m_bumpless->setChecked(true);
}

int CSwitchDlg::DoModal()
{
    // The value is read before the fields are filled; otherwise the dialog would open with
    // whatever the shape read last.
    m_shape->ReadValue();
    ShowState();
    PlaceDialogAt(*this, m_point);
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CSwitchDlg::ShowState()
{
    const bool on = IsSwitchedOn(m_shape->m_dValue);
    m_command->setCurrentIndex(on ? kOn : kOff);
    m_output->setText(on ? QStringLiteral("On") : QStringLiteral("Off"));
}

void CSwitchDlg::EnterCommand()
{
    CSetModeValueDlg entry(this);
    entry.m_strTitle = "Command";
    entry.m_strFirstOption = "On";
    entry.m_strSecondOption = "Off";
    entry.m_nChoice = m_command->currentIndex();
    if (entry.DoModal() != IDOK || (entry.m_nChoice != kOn && entry.m_nChoice != kOff))
        return;
    // Index 0 (On) becomes the value 1.0 and index 1 (Off) becomes 0.0: the index and the written
    // value run in opposite directions.
    m_shape->m_dValue = entry.m_nChoice == kOn ? 1.0 : 0.0;
    // ShowState looks at m_dValue and not at the item, so a refusal shows only through what
    // WriteValue leaves in that field.
    m_shape->WriteValue();
    // What the item took: a refused command shows the state it kept.
    ShowState();
}
