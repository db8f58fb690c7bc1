#pragma once

// Whether every character of the units and symbols the program shows draws
// something: each character is drawn alone into a cell of its own on white,
// and a cell that stays white names its character.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <functional>

// The units and symbols the dialogs, grids, faceplates, block labels and
// trends show (the engine's units, the coefficient dialogs' formulas, the
// control blocks' symbols, the DCS units and limits), and the common unit
// symbols a modeller types into a unit field.
inline const QStringList kShownUnitTexts = {
    "℃", "°C", "%", "‰", "m²", "m³/h", "kg/m³", "μm", "Ω", "W/(m^2·℃)", "W/㎡·℃", "J/（mol·k)", "温度范围℃:",
    "摩尔比(%)", "ρ=AT^2+BT+C", "γ=A+BT", "+∞", "-∞", "×", "∑", "∫", "τ:", "ω:", "φ:", "Δ", "±", "≤", "≥",
    "−", "—", "↑", "↓", "…", "“”", "液相"};

// The side of the square cell one character is drawn in (fonts up to 20
// pixels high).
inline constexpr int kGlyphCell = 40;

// The characters of the texts, blanks left out, each once.
inline QString ShownCharacters(const QStringList& texts)
{
    QString characters;
    for (const QString& text : texts) {
        for (const QChar c : text) {
            if (!c.isSpace() && !characters.contains(c))
                characters += c;
        }
    }
    return characters;
}

// Draws one character into its cell.
using DrawCharacter = std::function<void(QPainter&, const QRect& cell, const QString& character)>;

// Draws the characters in a row of cells from the top left of the painter.
inline void DrawCharacterRow(QPainter& painter, const QString& characters, const DrawCharacter& draw)
{
    for (int n = 0; n < characters.size(); ++n)
        draw(painter, QRect(n * kGlyphCell, 0, kGlyphCell, kGlyphCell), QString(characters[n]));
}

// The characters whose cell in the row that starts at the image's line top
// holds nothing but white.
inline QString CharactersWithoutInk(const QImage& image, int top, const QString& characters)
{
    QString missing;
    for (int n = 0; n < characters.size(); ++n) {
        bool ink = false;
        for (int y = top; y < top + kGlyphCell && !ink; ++y) {
            for (int x = n * kGlyphCell; x < (n + 1) * kGlyphCell && !ink; ++x)
                ink = image.pixel(x, y) != qRgb(255, 255, 255);
        }
        if (!ink)
            missing += characters[n];
    }
    return missing;
}

// The bounds of the ink (pixels darker than the grey level) in the region.
inline QRect InkBoundsIn(const QImage& image, const QRect& region, int darkerThan = 200)
{
    QRect ink;
    const QRect inside = region & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < darkerThan)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Draws one character in the font.
inline DrawCharacter InFont(const QFont& font)
{
    return [font](QPainter& painter, const QRect& cell, const QString& character) {
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(cell, Qt::AlignCenter, character);
    };
}

// The characters of the texts that draw nothing on screen.
inline QString BlankOnScreen(const QStringList& texts, const DrawCharacter& draw)
{
    const QString characters = ShownCharacters(texts);
    QImage image(kGlyphCell * characters.size(), kGlyphCell, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawCharacterRow(painter, characters, draw);
    painter.end();
    return CharactersWithoutInk(image, 0, characters);
}
