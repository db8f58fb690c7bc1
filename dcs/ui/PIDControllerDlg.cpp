/*
 * Runs the compact faceplate and owns the values that it, its panel and the detail dialog all work
 * on. Refresh reads the record into those values and then shows them, while ShowValues only shows
 * them, in the detail dialog too while one is open. The panel's callback also leads to ShowValues,
 * so both dialogs change together.
 */
#include "dcs/ui/PIDControllerDlg.h"

#include "dcs/ui/DCSDialogPlacement.h"
#include "dcs/ui/PIDControllerDetailDlg.h"
#include "dcs/ui/PIDFaceplatePanel.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/QtText.h"
#include "platform/ui/TextFaces.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void SetHeadingBand(QLabel& band, const CString& tag)
{
    band.setText(ToQString(tag + "/" + tag));
    // A label does not paint its Window colour by itself; without this the band would stay ungrey.
    band.setAutoFillBackground(true);
    QPalette colours = band.palette();
    colours.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    colours.setColor(QPalette::WindowText, Qt::white);
    band.setPalette(colours);
    QFont arial = FontOfFace(QStringLiteral("Arial"));
    arial.setPointSize(10);
    band.setFont(arial);
}

CPIDControllerDlg::CPIDControllerDlg(PIDModuleParameters& record, CBaseComponentWithAlarm& alarms,
                                     const CString& displayUnit, QWidget* parent)
    : CDialog(parent), m_values(record, alarms, displayUnit), m_heading(new QLabel(this)),
      m_more(new QPushButton(QStringLiteral("more"), this)),
      m_panel(new CPIDFaceplatePanel(m_values, [this] { ShowValues(); }, this))
{
    SetFaceplateColours(*this);
    m_heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_more, 0, Qt::AlignRight);
    layout->addWidget(m_panel);
    // Otherwise Enter could press "more", as push buttons in a dialog are auto-default.
    m_more->setAutoDefault(false);
    connect(m_more, &QPushButton::clicked, this, &CPIDControllerDlg::OnMore);
}

CPIDControllerDlg::~CPIDControllerDlg() = default;

int CPIDControllerDlg::DoModal()
{
    m_values.Refresh();
    setWindowTitle(ToQString(m_values.GetTag() + " PID Control"));
    SetHeadingBand(*m_heading, m_values.GetTag());
    ShowValues();
    // Done after the texts are set and before placing, so the dialog is positioned with its final
    // size.
    adjustSize();
    if (m_position)
        PlaceDialogAt(*this, *m_position);
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CPIDControllerDlg::Refresh()
{
    m_values.Refresh();
    ShowValues();
}

void CPIDControllerDlg::ShowValues()
{
    m_panel->ShowValues();
    if (m_pDetailDlg)
        m_pDetailDlg->ShowValues();
}

void CPIDControllerDlg::OnMore()
{
    CPIDControllerDetailDlg detail(*this);
    // The pointer lets a Refresh during the modal loop reach the detail dialog. It is cleared
    // before the ShowValues below, which would otherwise update a dialog that has already closed.
    m_pDetailDlg = &detail;
    detail.DoModal();
    m_pDetailDlg = nullptr;
    m_values.Refresh();
    ShowValues();
}
