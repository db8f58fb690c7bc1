// The Velmora workbench program.

#include "platform/ui/ChineseLocale.h"
#include "platform/ui/TextFaces.h"
#include "workbench/VelmoraApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    UseChineseLocale();
    QApplication application(argc, argv);
    UseTextFacesInWidgets();
    // QCoreApplication::arguments() needs the QApplication object to exist already. When
    // InitInstance fails, ExitInstance still runs before the program ends with status 1.
    CVelmoraApp app(QCoreApplication::arguments());
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    return app.Run();
}
