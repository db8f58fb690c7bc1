#pragma once

// The faceplates' click-to-enter controls: a left press on the control
// opens an entry dialog instead of acting on the control, and the mouse
// wheel never changes it. The filter is owned by the control.

#include <QObject>

#include <functional>

class QWidget;

class CClickToEnter : public QObject {
public:
    // onPress runs for every left press on the control (or its viewport).
    static CClickToEnter* Install(QWidget& control, std::function<void()> onPress);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CClickToEnter(QWidget& control, std::function<void()> onPress);

    std::function<void()> m_onPress;
};
