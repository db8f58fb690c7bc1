#pragma once

// Drives the next modal dialog a test opens: once the dialog's event loop
// runs, the handler gets it (the test fails and the dialog is rejected when
// the modal window is of another class). The handler must close it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

template <typename Dialog>
void WhenNextModalOpens(std::function<void(Dialog&)> handle)
{
    QTimer::singleShot(0, [handle = std::move(handle)] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the expected modal dialog is not open";
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                other->reject();
            return;
        }
        handle(*dialog);
    });
}
