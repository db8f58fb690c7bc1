// The Velmora workbench program.

#include "workbench/VelmoraApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    CVelmoraApp app(QCoreApplication::arguments());
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    return app.Run();
}
