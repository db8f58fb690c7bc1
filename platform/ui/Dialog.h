#pragma once

// A dialog of the program. Run modally (exec, and so every DoModal), it hands
// the keyboard back when it ends, however it ends (OK, Escape, the close
// box): the window it was opened over is active again with the keyboard in
// its view (DialogFocus.h), so the frame's keys work at once.
//
// Escape and the close box cancel a dialog, which drops what was entered.
// A dialog without a cancel button must not drop it silently: it answers
// ClosingWithoutOk, and such a close either ends it as its OK does or,
// where its OK may be refused or acts on the running process, first asks
// "是否保留所做的修改？": 是 ends it as OK does (a refused OK keeps it open),
// 否 drops the entries, 取消 returns to the dialog.

#include <QDialog>

class CDialog : public QDialog {
public:
    explicit CDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    int exec() override;
    // Shown, it first makes room for its number fields (NumberFieldRoom.h).
    void setVisible(bool visible) override;
    // Escape, the close box (and a cancel button where there is one).
    void reject() override;

protected:
    enum class Closing {
        // Drops what was entered: a cancel.
        Cancels,
        // Keeps it: the dialog ends as its OK does.
        EndsAsOk,
        // Asks first, as above.
        AsksFirst,
    };
    // What Escape and the close box do; a dialog with a cancel button
    // keeps the default.
    virtual Closing ClosingWithoutOk() const { return Closing::Cancels; }
};
