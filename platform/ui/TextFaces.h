#pragma once

// The faces the workbench draws its texts in. The Chinese face the set-up
// installs lists "℃" among its characters but draws it blank, and under the
// Chinese locale the system also gives that face for every face the machine
// lacks (Arial, 宋体, Verdana, the default "Sans Serif"). So a text takes its
// letters, digits and symbols from the face asked for where the machine has
// it and it is not the Chinese face, else from DejaVu Sans, and only what
// those lack (the Chinese characters) from the Chinese face.

#include <QFont>
#include <QString>
#include <QStringList>

inline constexpr const char* kChineseFace = "WenQuanYi Micro Hei";
inline constexpr const char* kSymbolFace = "DejaVu Sans";

// The faces, in the order they are asked for each character, of a text
// set in the named face.
QStringList TextFacesFor(const QString& face);

// A font of the named face at the application's default size.
QFont FontOfFace(const QString& face);

// Every widget's font takes the faces of the application's default face.
// Called once the QApplication exists.
void UseTextFacesInWidgets();
