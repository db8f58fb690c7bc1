#pragma once

// Qt's offscreen platform with one screen of the given size (its own is
// 800 x 800): the programs that show the workbench as a trainee sees it
// (benchmarks, frame writers) call it before the Qt application is made.
// The screen's description is written into the system's temporary folder.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

inline void UseOffscreenScreen(int width, int height)
{
    const QString path = QDir::temp().filePath(QString("velmora-offscreen-%1x%2.json").arg(width).arg(height));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QString(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,)"
                           R"( "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})")
                       .arg(width)
                       .arg(height)
                       .toUtf8());
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toUtf8());
}
