#pragma once

// "数据输出点配置" (dialog 4032) of a data output block: the item it writes,
// chosen with "BROWSE" from the data center's sink items, and whether it
// writes the value ("绝对量") or adds it ("增量"). The limits only show. OK
// stores the chosen item when the combo shows one, and always the output
// type and the limits as shown; Cancel changes nothing.

#include "controllogic/ui/SLDataPointDlg.h"

class CSLPlugOutPortModule;
class QLineEdit;
class QRadioButton;

class CSLPlugOutConfgDlg : public CSLDataPointDlg {
public:
    static constexpr int IDD = 4032;

    CSLPlugOutConfgDlg(CSLPlugOutPortModule& module, QWidget* parent = nullptr);

    void accept() override;

    QRadioButton& AbsoluteButton() const { return *m_absolute; }
    QRadioButton& IncrementButton() const { return *m_increment; }
    QLineEdit& UpperEdit() const { return *m_upper; }
    QLineEdit& LowerEdit() const { return *m_lower; }

private:
    CSLPlugOutPortModule& m_module;
    QRadioButton* m_absolute;
    QRadioButton* m_increment;
    QLineEdit* m_upper;
    QLineEdit* m_lower;
};
