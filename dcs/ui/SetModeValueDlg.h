#pragma once

// The choice between two labelled options of the DCS faceplates and of the
// page's edit state: 0 the first option, 1 the second.

#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

class QPushButton;
class QRadioButton;

class CSetModeValueDlg : public CDialog {
public:
    static constexpr int IDD = 2008;

    explicit CSetModeValueDlg(QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();
    void accept() override;

    CString m_strTitle = "标题";
    int m_nChoice = 0;
    CString m_strFirstOption;
    CString m_strSecondOption;

    QRadioButton& FirstOption() const { return *m_first; }
    QRadioButton& SecondOption() const { return *m_second; }
    QPushButton& ExecButton() const { return *m_exec; }

private:
    QRadioButton* m_first;
    QRadioButton* m_second;
    QPushButton* m_exec;
    QPushButton* m_cancel;
};
