#pragma once

// CSpinButtonCtrl: an up-down control beside an edit field (its buddy): its
// arrows, and the Up and Down keys in the edit, step the integer the edit
// holds by one within the range and write the new position into the edit.
// A number between two integers steps to the next one (37.5 up to 38, down
// to 37); a text that is no number counts as the lower end.

#include <QWidget>

class QLineEdit;
class QToolButton;

class CSpinButtonCtrl : public QWidget {
public:
    explicit CSpinButtonCtrl(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* buddy);
    void SetRange(int lower, int upper);
    // One step up (+1) or down (-1) from the buddy's number.
    void Step(int direction);

    QToolButton& UpButton() const { return *m_up; }
    QToolButton& DownButton() const { return *m_down; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* m_buddy = nullptr;
    int m_lower = 0;
    int m_upper = 100;
    QToolButton* m_up;
    QToolButton* m_down;
};
