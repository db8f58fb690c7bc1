#pragma once

// The dialog that shows what the program waits for, with a running bar and
// "取消": modal while it is open, so nothing else is started meanwhile.

#include "platform/ui/Dialog.h"

#include <functional>

class QLabel;
class QPushButton;

class CWaitDialog : public CDialog {
public:
    CWaitDialog(const QString& text, std::function<void()> cancel, QWidget* parent = nullptr);

    // Shows the dialog while work runs off the user-interface thread;
    // returns, with the dialog hidden, once the work has ended.
    void Run(const std::function<void()>& work);

    QLabel* TextLabel() const { return m_text; }
    QPushButton* CancelButton() const { return m_cancelButton; }

    // "取消", Esc and closing the window ask the work to end; the dialog
    // stays until it has.
    void reject() override;

private:
    QLabel* m_text;
    QPushButton* m_cancelButton;
    std::function<void()> m_cancel;
};
