#pragma once

// What a user reads in list widgets and drop-down lists, and typing (over
// a line edit's text).

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>
#include <QTest>

// The texts of a list widget's rows, top to bottom.
inline QStringList ListTexts(const QListWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

// The texts of a drop-down list's items, in order.
inline QStringList ComboTexts(const QComboBox& combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

// Types the text key by key; a character without a key of its own (the
// Chinese ones) arrives as the text of its key event, as an input method
// delivers it.
inline void TypeText(QWidget& widget, const QString& text)
{
    for (const QChar character : text) {
        if (character.unicode() < 0x80) {
            QTest::keyClick(&widget, character.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, &widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, &widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
    }
}

// Selects the whole text, deletes it and types the new one key by key.
inline void RetypeText(QLineEdit& edit, const QString& text)
{
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_Delete);
    TypeText(edit, text);
}
