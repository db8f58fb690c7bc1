#pragma once

// The ways a user ends a dialog: its OK, Escape to the widget that has the
// keyboard, or the window's close box.

#include <QApplication>
#include <QDialog>
#include <QTest>

enum class DialogEnding { Ok, Escape, CloseBox };

constexpr DialogEnding kEveryDialogEnding[] = {DialogEnding::Ok, DialogEnding::Escape, DialogEnding::CloseBox};

inline const char* NameOf(DialogEnding ending)
{
    switch (ending) {
    case DialogEnding::Ok: return "OK";
    case DialogEnding::Escape: return "Escape";
    case DialogEnding::CloseBox: return "close box";
    }
    return "";
}

// OK ends the dialog as accepted (past any check of its entries).
inline void EndDialog(QDialog& dialog, DialogEnding ending)
{
    switch (ending) {
    case DialogEnding::Ok:
        dialog.done(QDialog::Accepted);
        return;
    case DialogEnding::Escape: {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == &dialog ? focus : &dialog, Qt::Key_Escape);
        return;
    }
    case DialogEnding::CloseBox:
        dialog.close();
        return;
    }
}
