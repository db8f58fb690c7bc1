#pragma once

// "PID控制输出点配置" (dialog 4327) of an output-to-DCS block: the PID tag,
// what to write (the set point, or the output in manual), the set point's
// mode (auto or external) and the values. OK needs a tag the DCS knows,
// then writes the settings and the label the block shows.

#include "platform/ui/Dialog.h"

class CSLPlugOutPortToDCSModule;
class QComboBox;
class QLineEdit;
class QPushButton;

class CSLPlugOutToDCSConfgDlg : public CDialog {
public:
    static constexpr int IDD = 4327;

    CSLPlugOutToDCSConfgDlg(CSLPlugOutPortToDCSModule& module, QWidget* parent = nullptr);

    void accept() override;

    QLineEdit& TagEdit() const { return *m_tag; }
    QComboBox& WriteModeCombo() const { return *m_writeMode; }
    QComboBox& SPModeCombo() const { return *m_spMode; }
    QLineEdit& SPEdit() const { return *m_sp; }
    QLineEdit& OPEdit() const { return *m_op; }
    QPushButton& OkButton() const { return *m_ok; }

private:
    CSLPlugOutPortToDCSModule& m_module;
    QLineEdit* m_tag;
    QComboBox* m_writeMode;
    QComboBox* m_spMode;
    QLineEdit* m_sp;
    QLineEdit* m_op;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
