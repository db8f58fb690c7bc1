#pragma once

// What a Henry tree shows, one line per item in tree order: "物料", a
// solute's caption, "solute/solvent" for a solvent; and the coefficient
// box's edits as texts.

#include "engine/dialogs/HenryCoefficientBox.h"
#include "engine/dialogs/HenryTree.h"

#include <QLineEdit>
#include <QStringList>

inline QStringList HenryTreeLines(const CHenryTree& tree)
{
    QStringList lines;
    const QTreeWidgetItem* root = tree.Root();
    if (!root)
        return lines;
    lines << root->text(0);
    for (int s = 0; s < root->childCount(); ++s) {
        const QTreeWidgetItem* solute = root->child(s);
        lines << solute->text(0);
        for (int n = 0; n < solute->childCount(); ++n)
            lines << solute->text(0) + "/" + solute->child(n)->text(0);
    }
    return lines;
}

// The item of the line ("solute" or "solute/solvent"); null when none.
inline QTreeWidgetItem* HenryTreeItem(const CHenryTree& tree, const QString& line)
{
    const QStringList names = line.split('/');
    QTreeWidgetItem* item = tree.Root();
    for (const QString& name : names) {
        QTreeWidgetItem* next = nullptr;
        for (int n = 0; item && n < item->childCount() && !next; ++n) {
            if (item->child(n)->text(0) == name)
                next = item->child(n);
        }
        item = next;
    }
    return item;
}

inline QStringList CoefficientTexts(const CHenryCoefficientBox& box)
{
    QStringList texts;
    for (const QLineEdit* edit : box.Edits())
        texts << edit->text();
    return texts;
}
