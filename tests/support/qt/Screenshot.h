#pragma once

// The tests that set a scene worth showing save it for docs/screenshots when
// VELMORA_SCREENSHOTS names a folder, e.g.
//   VELMORA_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=offscreen
//   build/dev/bin/workbench_tests --gtest_filter=<the test>

#include <QDir>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QString>
#include <QWidget>

#include <cstdlib>
#include <optional>

// Where a screenshot of that name goes, or nothing when none is asked for.
inline std::optional<QString> ScreenshotPath(const char* fileName)
{
    const char* folder = std::getenv("VELMORA_SCREENSHOTS");
    if (folder == nullptr || *folder == '\0')
        return std::nullopt;
    return QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromUtf8(fileName));
}

// Saves the widget as drawn under the file name in that folder; true when
// no folder is named or the file is written.
inline bool SaveScreenshotWhenAsked(QWidget& widget, const char* fileName)
{
    const std::optional<QString> path = ScreenshotPath(fileName);
    return !path || widget.grab().save(*path);
}

// Saves that area of the window's screen as the screen shows it now, the
// windows over it included; false when the file is not written.
inline bool SaveScreenArea(const QWidget& window, const QRect& area, const QString& path)
{
    return window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path);
}

// Saves the part of the screen the window's inside covers, the windows over
// it included, as the screen shows it: tool windows with their captions
// appear on an X server with a window manager that draws UTF-8 titles
// (QT_QPA_PLATFORM=xcb under xvfb-run with openbox); the offscreen platform
// shows the window alone.
inline bool SaveScreenAreaWhenAsked(QWidget& window, const char* fileName)
{
    const std::optional<QString> path = ScreenshotPath(fileName);
    return !path || SaveScreenArea(window, window.geometry(), *path);
}

// Saves the window with its frame as the screen shows it, once it is
// exposed; true when no folder is named or the file is written.
inline bool SaveFrameWhenAsked(QWidget& window, const char* fileName)
{
    const std::optional<QString> path = ScreenshotPath(fileName);
    if (!path)
        return true;
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QTest::qWait(500);
    return SaveScreenArea(window, window.frameGeometry(), *path);
}
