#pragma once

// "ISE计算": the figures of the current curve over the stretch between the
// two value lines against a set value the user types: ISE, overshoot,
// settling time and peak time ("计算ISE等"), decay ratio and oscillation
// period ("计算衰减比振荡周期"). The dialog only computes and shows; it
// changes nothing in the graph. Escape computes too (its button is the
// cancel button); the close box ends the dialog.

#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"
#include "trend/IseFigures.h"

#include <vector>

class QLineEdit;
class QPushButton;

class CISECalculateDlg : public CDialog {
public:
    CISECalculateDlg(std::vector<double> samples, const CString& variableName, QWidget* parent = nullptr);

    // IDOK once closed.
    int DoModal();

    void OnCalculateIse();
    void OnCalculateDecay();

    double GetSetValue() const { return m_setValue; }
    const IseFigures& GetFigures() const { return m_figures; }
    const std::vector<double>& GetSamples() const { return m_samples; }
    QLineEdit& SetValueEdit() const { return *m_setValueEdit; }
    // The read-only field of a figure, by its control id (7001 ISE, 7002
    // overshoot, 7004 settling time, 7005 variable, 7007 peak time, 7009
    // decay ratio, 7011 period).
    QLineEdit& Field(int id) const;
    QPushButton& IseButton() const { return *m_iseButton; }
    QPushButton& DecayButton() const { return *m_decayButton; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The set value from its field; a text that is no number is reported
    // and the previous value stays.
    void ReadSetValue();
    void ShowFields();

    double m_setValue = 0.0;
    std::vector<double> m_samples;
    CString m_variableName;
    IseFigures m_figures;
    QLineEdit* m_setValueEdit;
    std::vector<std::pair<int, QLineEdit*>> m_fields;
    QPushButton* m_iseButton;
    QPushButton* m_decayButton;
};
