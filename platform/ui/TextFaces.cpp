/*
 * Builds the ordered face list for a text and puts it on a new font or on the application's own.
 */
#include "platform/ui/TextFaces.h"

#include <QApplication>

QStringList TextFacesFor(const QString& face)
{
    const QString chinese = QString::fromLatin1(kChineseFace);
    const QString symbols = QString::fromLatin1(kSymbolFace);
    // The Chinese face is not listed first even when asked for by name, in whatever case.
    if (face.compare(chinese, Qt::CaseInsensitive) == 0)
        return {symbols, chinese};
    return {face, symbols, chinese};
}

QFont FontOfFace(const QString& face)
{
    QFont font;
    font.setFamilies(TextFacesFor(face));
    return font;
}

void UseTextFacesInWidgets()
{
    QFont font = QApplication::font();
    font.setFamilies(TextFacesFor(font.family()));
    QApplication::setFont(font);
}
