#include "controllogic/ui/HelpInputTextBox.h"

#include <QCoreApplication>
#include <QKeyEvent>

CHelpInputTextBox::CHelpInputTextBox(QWidget* parent) : QLineEdit(parent) {}

void CHelpInputTextBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    // Hidden first, so that a parent that refuses the text can show it again.
    hide();
    if (QWidget* parent = parentWidget()) {
        CHelpInputReturnEvent message;
        QCoreApplication::sendEvent(parent, &message);
    }
}
