#pragma once

// "转接符配置": the label of a connector sink ("TO", "SINK") or source
// ("FROM", "SOURCE"); its index is shown, never changed.

#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CAdapterConfigDlg : public CDialog {
public:
    static constexpr int IDD = 10035;

    CAdapterConfigDlg(int index, bool sink, const CString& label, QWidget* parent = nullptr);

    // The label on "确定"; a text the project file cannot hold is refused.
    void accept() override;
    CString GetLabel() const { return m_acceptedLabel; }

    QLineEdit& IndexEdit() const { return *m_index; }
    QLineEdit& LabelEdit() const { return *m_label; }
    QLabel& DirectionText() const { return *m_direction; }
    QGroupBox& Group() const { return *m_group; }
    QPushButton& OkButton() const { return *m_ok; }

private:
    QGroupBox* m_group;
    QLineEdit* m_index;
    QLineEdit* m_label;
    QLabel* m_direction;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    CString m_acceptedLabel;
};
