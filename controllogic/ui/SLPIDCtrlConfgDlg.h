#pragma once

// "PID控制器配置" (dialog 4006) of a PID block: tag, mode, action, the
// measuring range and set point, how a cascade set point is read, Kc, Ti,
// Td, the output range, the output and whether the block outputs
// increments. OK checks the fields in order, each refusal with its message
// and the focus on the field to change, and only then writes them all.

#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

#include <map>
#include <optional>

class CSLPIDCtrlModule;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CSLPIDCtrlConfgDlg : public CDialog {
public:
    static constexpr int IDD = 4006;

    CSLPIDCtrlConfgDlg(CSLPIDCtrlModule& module, QWidget* parent = nullptr);

    void accept() override;

    // The control of that id of the dialog's template (4002 ... 4030, 1 OK,
    // 2 Cancel).
    QWidget* GetDlgItem(int id) const;
    QLineEdit& Edit(int id) const;
    QRadioButton& Radio(int id) const;

private:
    QLineEdit* AddEdit(int id, const char* label, int x, int y, int labelWidth, int width);
    QRadioButton* AddRadio(int id, const char* text, QWidget* group, int x, int y);
    // The modes enable the output (manual) and the set point (not cascade).
    void ShowMode(int mode);
    // Shows the block's value in the field, short (ShortDecimalText).
    void ShowNumber(int id, double value);
    // The number in the field: the block's own value while the user left
    // the field as shown, else what was typed, or the standard message with
    // the focus there.
    std::optional<double> Number(int id, const char* name) const;
    // A refusal: the message, the focus on the field; false.
    bool Refuse(const char* message, int id) const;

    CSLPIDCtrlModule& m_module;
    std::map<int, QWidget*> m_items;
    // The values the number fields were opened with.
    std::map<int, double> m_shownNumbers;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
