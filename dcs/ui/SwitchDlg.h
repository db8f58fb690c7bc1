#pragma once

// "开关": the faceplate of a switch shape. A press on the command list
// asks for "On" or "Off" in the choice dialog; its OK writes 1 or 0 into
// the switch's item as the simulated DCS, and the output shows what the
// item holds afterwards (an item another writer controls keeps its value).
// The wheel never changes the command.

#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

#include <QPoint>

class CSwitchShape;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class CSwitchDlg : public CDialog {
public:
    static constexpr int IDD = 2063;

    // The dialog stands at the screen point (kept inside the screen); the
    // page name goes into the heading.
    CSwitchDlg(const QPoint& point, CSwitchShape* shape, const CString& pageName, QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();
    // The command through the choice dialog.
    void EnterCommand();

    QLabel& Heading() const { return *m_heading; }
    QComboBox& CommandList() const { return *m_command; }
    QLineEdit& OutputField() const { return *m_output; }
    QCheckBox& BumplessCheck() const { return *m_bumpless; }

private:
    // Command and output from the switch's value.
    void ShowState();

    QPoint m_point;
    CSwitchShape* m_shape;
    QLabel* m_heading;
    QComboBox* m_command;
    QLineEdit* m_output;
    QCheckBox* m_bumpless;
};
