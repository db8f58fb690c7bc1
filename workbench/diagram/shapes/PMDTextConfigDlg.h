#pragma once

// The text dialog of a static text ("文本指示配置", as the text indicator's):
// one field with the label's text. OK writes it, also when empty; Cancel
// changes nothing. A text a project file cannot hold is refused with a
// message and nothing is written.

#include "platform/ui/Dialog.h"

class CPMDStaticTextShape;
class QLineEdit;
class QPushButton;

class CPMDTextConfigDlg : public CDialog {
public:
    static constexpr int IDD = 306;

    explicit CPMDTextConfigDlg(QWidget* parent = nullptr);

    // Shows the shape's text.
    void SetShape(CPMDStaticTextShape* shape);
    void accept() override;

    QLineEdit& TextEdit() const { return *m_text; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& CancelButton() const { return *m_cancel; }

private:
    CPMDStaticTextShape* m_shape = nullptr;
    QLineEdit* m_text;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
