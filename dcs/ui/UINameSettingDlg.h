#pragma once

// "界面名称设置": one name, of a page or a section. The caller sets the
// name and the title before showing it and reads the name after OK. An
// empty name is kept; a name a project file cannot hold is refused.

#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

class QLineEdit;
class QPushButton;

class CUINameSettingDlg : public CDialog {
public:
    static constexpr int IDD = 2071;

    explicit CUINameSettingDlg(QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();
    void accept() override;

    CString m_strName;
    CString m_strTitle = "界面名称设置";

    QLineEdit& NameEdit() const { return *m_name; }
    QPushButton& OkButton() const { return *m_ok; }

private:
    QLineEdit* m_name;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
