#include "platform/ui/TextFaces.h"

#include "tests/support/qt/GlyphInk.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace {

// The fonts the program's texts are set in: the widgets' (dialogs, grids,
// property grids), and the faces its faceplates, trends, block labels and
// diagram shapes name.
std::vector<std::pair<QString, QFont>> ProgramFonts()
{
    UseTextFacesInWidgets();
    const QFont widgets = QLabel().font();
    QFont bold = widgets;
    bold.setBold(true);
    std::vector<std::pair<QString, QFont>> fonts = {{"widgets", widgets}, {"widgets, bold", bold}};
    for (const char* face : {"Arial", "Verdana", "宋体", "Calibri", kChineseFace}) {
        QFont font = FontOfFace(QString::fromUtf8(face));
        font.setPixelSize(14);
        fonts.emplace_back(QString::fromUtf8(face), font);
    }
    return fonts;
}

TEST(TextFacesTest, EveryShownUnitDrawsOnScreenInEveryFontOfTheProgram)
{
    for (const auto& [name, font] : ProgramFonts())
        EXPECT_EQ(BlankOnScreen(kShownUnitTexts, InFont(font)).toStdString(), "") << name.toStdString();
}

TEST(TextFacesTest, EveryShownUnitDrawsOnPaperInEveryFontOfTheProgram)
{
    // One row of cells per font on one page of a PDF file, read back as
    // poppler draws it at the resolution the page was written in.
    const std::vector<std::pair<QString, QFont>> fonts = ProgramFonts();
    const QString characters = ShownCharacters(kShownUnitTexts);
    QTemporaryDir folder;
    const QString path = folder.filePath("units.pdf");
    {
        QPdfWriter writer(path);
        writer.setResolution(96);
        writer.setPageSize(QPageSize(QSizeF(kGlyphCell * characters.size() * 0.75,
                                            kGlyphCell * static_cast<double>(fonts.size()) * 0.75),
                                     QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        for (const auto& [name, font] : fonts) {
            DrawCharacterRow(painter, characters, InFont(font));
            painter.translate(0, kGlyphCell);
        }
    }
    QProcess poppler;
    poppler.start("pdftoppm", {"-png", "-r", "96", "-singlefile", path, folder.filePath("units")});
    ASSERT_TRUE(poppler.waitForFinished(30000) && poppler.exitCode() == 0);
    const QImage page = QImage(folder.filePath("units.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_GE(page.height(), kGlyphCell * static_cast<int>(fonts.size()));
    for (std::size_t row = 0; row < fonts.size(); ++row) {
        EXPECT_EQ(CharactersWithoutInk(page, static_cast<int>(row) * kGlyphCell, characters).toStdString(), "")
            << fonts[row].first.toStdString();
    }
}

} // namespace
