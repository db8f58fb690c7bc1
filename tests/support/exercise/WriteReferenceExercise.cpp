// Writes the reference exercise to the file named on the command line
// (tests/data/reference-exercise.vrex when it is regenerated), offscreen.

#include "tests/support/exercise/ReferenceExercise.h"

#include "platform/ui/QtText.h"
#include "workbench/VelmoraApp.h"

#include <QApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <project file>\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    // The recent-file list of this run stays out of the user's settings.
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    CVelmoraApp app({"velmora"});
    app.SetPlatformLogin([](QWidget*) { return true; });
    if (!app.InitInstance())
        return 1;
    try {
        BuildReferenceExercise(app, ToCString(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath()));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    app.CloseProject();
    return 0;
}
