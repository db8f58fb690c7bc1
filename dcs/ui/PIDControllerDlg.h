#pragma once

// The compact run-time faceplate of a PID controller ("<tag> PID Control"):
// the heading band, "more" for the detail faceplate, and the mode, source,
// SP, PV, MAN and OUT fields with their bar graphs. It has no timer: the
// controller's shape refreshes it from the record at every repaint, which
// the page does after every simulation step.

#include "dcs/PIDFaceplateValues.h"
#include "platform/ui/Dialog.h"

#include <QPoint>

#include <optional>

class CBaseComponentWithAlarm;
class CPIDControllerDetailDlg;
class CPIDFaceplatePanel;
class QLabel;
class QPushButton;

class CPIDControllerDlg : public CDialog {
public:
    static constexpr int IDD = 2006;

    // The record and the shape's alarm settings outlive the faceplate.
    CPIDControllerDlg(PIDModuleParameters& record, CBaseComponentWithAlarm& alarms, const CString& displayUnit,
                      QWidget* parent = nullptr);
    ~CPIDControllerDlg() override;

    void SetPosition(const QPoint& point) { m_position = point; }
    // Opens with the SP read from the record; IDOK or IDCANCEL.
    int DoModal();
    // Reads the record and shows it, here and in the open detail faceplate.
    void Refresh();
    // Shows the values as they are, here and in the open detail faceplate.
    void ShowValues();
    // The detail faceplate, modal; afterwards the SP is read again.
    void OnMore();

    CPIDFaceplateValues& Values() { return m_values; }
    CPIDControllerDetailDlg* GetDetailDlg() const { return m_pDetailDlg; }
    CPIDFaceplatePanel& Panel() const { return *m_panel; }
    QLabel& Heading() const { return *m_heading; }
    QPushButton& MoreButton() const { return *m_more; }

private:
    CPIDFaceplateValues m_values;
    std::optional<QPoint> m_position;
    CPIDControllerDetailDlg* m_pDetailDlg = nullptr;
    QLabel* m_heading;
    QPushButton* m_more;
    CPIDFaceplatePanel* m_panel;
};

// The grey heading band of the faceplates: "<tag>/<tag>" in white.
void SetHeadingBand(QLabel& band, const CString& tag);
