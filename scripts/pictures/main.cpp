// Draws the equipment pictures into <data>/pmdres, the tool-box icons into
// <data>/Shapes/icons and the control-logic block icons into
// <data>/Models/system/icons; with --sheet, also a contact sheet of the
// pictures and icons at the sizes the diagram shows them.

#include "BlockIcons.h"
#include "BlockPagePictures.h"
#include "ContactSheet.h"
#include "DCSPictures.h"
#include "NozzlePlacement.h"
#include "PictureCatalog.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

// Reports a failed write and returns false instead of ending the program, so the caller can go on
// with the other images. Qt chooses the file format from the suffix of the path.
bool Save(const QImage& image, const QString& path)
{
    if (image.save(path)) return true;
    std::fprintf(stderr, "draw-pictures: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to exist before any text is painted, because Qt's fonts depend on it. It also takes Qt's
    // own options, such as -platform, out of the arguments counted below.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && !(args.size() == 4 && args[2] == "--sheet")) {
        std::fprintf(stderr, "usage: draw-pictures <data folder> [--sheet <contact sheet.png>]\n");
        return 2;
    }
    const QDir data(args[1]);
    // mkpath makes missing parent folders too and succeeds when a folder already exists, so
    // repeated runs into the same data folder work.
    if (!data.mkpath("pmdres/DCSController/Background") || !data.mkpath("pmdres/DCSController/Console") ||
        !data.mkpath("Shapes/icons") || !data.mkpath("Models/system/icons") || !data.mkpath("Models/system/pictures")) {
        std::fprintf(stderr, "draw-pictures: cannot make the folders in %s\n", qPrintable(args[1]));
        return 1;
    }
    // The &= below always evaluates its right side, so one failed write does not skip later
    // images; it only turns the exit code into 1.
    bool saved = true;
    try {
        for (const EquipmentPicture& picture : EquipmentPictures())
            saved &= Save(RenderPicture(picture), data.filePath(QString("pmdres/") + picture.file));
        for (const ToolBoxIcon& icon : ToolBoxIcons())
            saved &= Save(RenderIcon(icon, kToolBoxIconSide), data.filePath(QString("Shapes/icons/") + icon.file));
        // These file names are joined directly to the data folder, without the subfolder prefix
        // the other loops add.
        for (const DCSPicture& picture : DCSPictures())
            saved &= Save(RenderDCSPicture(picture), data.filePath(picture.file));
        for (const DCSToolBoxIcon& icon : DCSToolBoxIcons())
            saved &= Save(RenderDCSToolBoxIcon(icon, kToolBoxIconSide), data.filePath(QString("Shapes/icons/") + icon.file));
        for (const ToolBoxIcon& icon : BlockIcons())
            saved &= Save(RenderIcon(icon, kToolBoxIconSide), data.filePath(QString("Models/system/icons/") + icon.file));
        for (const BlockPagePicture& picture : BlockPagePictures())
            saved &= Save(RenderBlockPagePicture(picture), data.filePath(QString("Models/system/pictures/") + picture.file));
        // The sheet's path is used as given, relative to the working directory and not to the data
        // folder.
        if (args.size() == 4) saved &= Save(DrawContactSheet(), args[3]);
    } catch (const NozzlePlacementError& error) {
        // The exception ends the drawing at once: images saved before it stay on disk, and the
        // remaining ones are not written.
        std::fprintf(stderr, "draw-pictures: %s\n", error.what());
        return 1;
    }
    return saved ? 0 : 1;
}
