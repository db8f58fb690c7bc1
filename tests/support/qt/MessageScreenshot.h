#pragma once

// A message as the user meets it, saved for docs/screenshots when
// VELMORA_SCREENSHOTS names a folder: the program's own message box
// (CQtPromptHandler) over the window it stands over. Run on an X server
// with a window manager that draws UTF-8 titles (QT_QPA_PLATFORM=xcb under
// xvfb-run with openbox; twm garbles Chinese ones) to see the box and the
// captions; the offscreen platform shows the window alone.

#include "platform/afx/PromptService.h"
#include "platform/ui/QtPromptHandler.h"
#include "tests/support/qt/Screenshot.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

// When a screenshot is asked for: runs what shows the message with the
// program's message box, saves the screen area of the window and the box
// while the box is up, and answers the box as its Enter key does. Without
// one, runs nothing; true unless a screenshot was asked for and not saved.
inline bool SaveMessageOverWindowWhenAsked(QWidget& window, const char* fileName,
                                           const std::function<void()>& showMessage)
{
    if (!ScreenshotPath(fileName))
        return true;
    CQtPromptHandler onScreen;
    CPromptHandler* previous = AfxGetPromptHandler();
    AfxSetPromptHandler(&onScreen);
    bool saved = false;
    QTimer::singleShot(700, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr)
            return;
        const QRect area = window.frameGeometry().united(box->frameGeometry());
        saved = SaveScreenArea(window, area, *ScreenshotPath(fileName));
        QTest::keyClick(box, Qt::Key_Return);
    });
    showMessage();
    AfxSetPromptHandler(previous);
    return saved;
}
