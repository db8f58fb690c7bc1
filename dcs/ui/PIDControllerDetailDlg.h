#pragma once

// The detail faceplate of a PID controller, opened by "more" above the
// compact one: the same mode, source, SP, PV, MAN and OUT fields and graphs,
// and the controller settings (Kc, TI, TD), the SP and output limits, the
// bar range and the PV alarm limits with their hysteresis, each entered by a
// click. Fields of the ramps, the dead band and the error signal are shown
// with fixed contents and take no input. It shares the compact faceplate's
// values, so an entry here shows there too.

#include "dcs/PIDFaceplateValues.h"
#include "platform/ui/Dialog.h"

#include <map>

class CPIDControllerDlg;
class CPIDFaceplatePanel;
class CFaceplatePaintArea;
class QCheckBox;
class QLabel;
class QLineEdit;

class CPIDControllerDetailDlg : public CDialog {
public:
    static constexpr int IDD = 2010;

    explicit CPIDControllerDetailDlg(CPIDControllerDlg& compact);

    // Opens with the SP read from the record; IDOK or IDCANCEL.
    int DoModal();
    void ShowValues();
    void OnEntry(PIDEntry entry);

    CPIDFaceplatePanel& Panel() const { return *m_panel; }
    // The field a click enters the setting through.
    QLineEdit& EntryField(PIDEntry entry) const { return *m_fields.at(entry); }
    QLineEdit& AlarmAreaValueEdit() const { return *m_alarmAreaPV; }
    CFaceplatePaintArea& AlarmAreaGraph() const { return *m_alarmAreaGraph; }
    QLabel& Heading() const { return *m_heading; }
    QCheckBox& BumplessCheck() const { return *m_bumpless; }
    QCheckBox& RampOffCheck() const { return *m_rampOff; }

private:
    CPIDControllerDlg& m_compact;
    CPIDFaceplateValues& m_values;
    CPIDFaceplatePanel* m_panel;
    QLabel* m_heading;
    std::map<PIDEntry, QLineEdit*> m_fields;
    QLineEdit* m_alarmAreaPV;
    CFaceplatePaintArea* m_alarmAreaGraph;
    QCheckBox* m_bumpless;
    QCheckBox* m_rampOff;
};
