#pragma once

// The number entry of the DCS faceplates: one value with the limits it
// belongs to shown beside it. Any number is accepted (the caller clamps;
// beyond what a project file stores it is kept at that); a text that is no
// number keeps the dialog open with a message naming the limits.

#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class CSetDoubleValueDlg : public CDialog {
public:
    static constexpr int IDD = 2009;

    explicit CSetDoubleValueDlg(QWidget* parent = nullptr);

    void SetTitle(const CString& title) { m_strTitle = title; }
    void SetUnit(const CString& unit) { m_strUnit = unit; }
    double GetValue() const { return m_dValue; }

    // IDOK or IDCANCEL.
    int DoModal();
    void accept() override;

    CString m_strTitle = "标题";
    double m_dHighLimit = 100;
    double m_dLowLimit = 0;
    CString m_strUnit;
    double m_dValue = 0;

    QLineEdit& ValueEdit() const { return *m_value; }
    QLabel& HighLimitLabel() const { return *m_high; }
    QLabel& LowLimitLabel() const { return *m_low; }
    QPushButton& ExecButton() const { return *m_exec; }

private:
    QLineEdit* m_value;
    QLabel* m_high;
    QLabel* m_low;
    QLabel* m_unit;
    QPushButton* m_exec;
    QPushButton* m_cancel;
};
