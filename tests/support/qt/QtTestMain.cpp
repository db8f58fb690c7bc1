// The main of the test programs that need a Qt application: widgets are
// made offscreen, in the program's locale and faces, and settings go to a
// folder of their own that is removed afterwards.

#include "platform/ui/ChineseLocale.h"
#include "platform/ui/TextFaces.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    UseChineseLocale();
    QApplication application(argc, argv);
    UseTextFacesInWidgets();
    QTemporaryDir settingsFolder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
