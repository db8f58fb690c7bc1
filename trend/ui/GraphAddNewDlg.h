#pragma once

// "曲线属性": asks for a tag name ("位号名称") for a curve of the stand-alone
// graph's curve page.

#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

class QLineEdit;

class CGraphAddNewDlg : public CDialog {
public:
    static constexpr int kTagEditId = 1000;

    explicit CGraphAddNewDlg(QWidget* parent = nullptr);

    // IDOK or IDCANCEL once closed.
    int DoModal();
    // The name typed, taken when the dialog closed with "确定".
    const CString& GetTagName() const { return m_tagName; }

    QLineEdit& TagEdit() const { return *m_tagEdit; }

private:
    QLineEdit* m_tagEdit;
    CString m_tagName;
};
