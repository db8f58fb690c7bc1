#pragma once

// CHelpInputTextBox: the value box of a faceplate. Return hides it and
// sends message 2024 (wParam 0, lParam 0) to its parent widget, which reads
// the value; every other key goes to the box as usual.

#include "platform/afx/AfxTypes.h"

#include <QEvent>
#include <QLineEdit>

// The message a value box sends its parent when Return is pressed.
constexpr UINT WM_HELPINPUT_RETURN = 2024;

// The event that carries message 2024 to the parent.
class CHelpInputReturnEvent : public QEvent {
public:
    CHelpInputReturnEvent() : QEvent(EventType()) {}

    static QEvent::Type EventType() { return static_cast<QEvent::Type>(QEvent::User + WM_HELPINPUT_RETURN); }
    UINT GetWParam() const { return 0; }
    UINT GetLParam() const { return 0; }
};

class CHelpInputTextBox : public QLineEdit {
public:
    explicit CHelpInputTextBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
