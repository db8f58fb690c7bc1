#pragma once

// The tests that set a scene worth showing save it for docs/screenshots when
// VELMORA_SCREENSHOTS names a folder, e.g.
//   VELMORA_SCREENSHOTS=docs/screenshots QT_QPA_PLATFORM=offscreen
//   build/dev/bin/workbench_tests --gtest_filter=<the test>

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdlib>

// Saves the widget as drawn under the file name in that folder; true when
// no folder is named or the file is written.
inline bool SaveScreenshotWhenAsked(QWidget& widget, const char* fileName)
{
    const char* folder = std::getenv("VELMORA_SCREENSHOTS");
    if (folder == nullptr || *folder == '\0')
        return true;
    return widget.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QString::fromUtf8(fileName)));
}
