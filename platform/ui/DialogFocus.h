#pragma once

// Where the keyboard goes when a modal dialog ends: back to the window that
// was active when it opened (else its owner's window, else the main window),
// which is made active again, with the keyboard in the active child's view
// when that window is the main frame and in the widget that had it in any
// other window. So the frame's keys (Ctrl+S, Ctrl+P) and the view's (Ctrl+Z)
// work at once after the dialog. A window manager gives the owner its
// activation back; on a display without one, or when the dialog's
// activation got lost, no window would take a key until a click.

#include <QPointer>

class QDialog;
class QWidget;

class CKeyboardReturn {
public:
    // Taken just before the dialog shows.
    explicit CKeyboardReturn(const QDialog& dialog);
    // Hands the keyboard back.
    ~CKeyboardReturn();

    CKeyboardReturn(const CKeyboardReturn&) = delete;
    CKeyboardReturn& operator=(const CKeyboardReturn&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

// Runs one of Qt's own dialogs (files, printing, colours, message boxes)
// modally, handing the keyboard back as the program's own dialogs do
// (CDialog).
int ExecReturningFocus(QDialog& dialog);
