// The faceplate's value box: Return tells its parent and hides the box.

#include "controllogic/ui/HelpInputTextBox.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks that Return in the value box reaches the parent as an event and hides the box. Receiver
// plays the parent: it counts these events and reads the box's text while handling them, so its
// box pointer must be set before the first one arrives.
class Receiver : public QWidget {
public:
    int messages = 0;
    QString textWhenTold;
    CHelpInputTextBox* box = nullptr;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != CHelpInputReturnEvent::EventType()) return QWidget::event(event);
        ++messages;
        textWhenTold = box->text();
        return true;
    }
};

TEST(HelpInputTextBox, ReturnSendsMessage2024ToTheParentAndHidesTheBox)
{
    Receiver parent;
    CHelpInputTextBox box(&parent);
    parent.box = &box;
    parent.show();
    box.show();
    box.setFocus();
    QTest::keyClicks(&box, "42.5");
    // Typing alone must tell the parent nothing.
    EXPECT_EQ(parent.messages, 0);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(parent.messages, 1);
    EXPECT_EQ(parent.textWhenTold, QStringLiteral("42.5"));
    EXPECT_TRUE(box.isHidden());
    EXPECT_EQ(CHelpInputReturnEvent::EventType(), QEvent::User + 2024);
}

} // namespace
