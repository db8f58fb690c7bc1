#pragma once

// The tree both Henry editors show: the root "物料", under it the solutes of
// a Henry set and under each solute its solvents. Every item keeps its
// material ID (the root 0); solutes and solvents the bank does not know are
// left out.

#include "engine/thermo/CoefficientRecords.h"
#include "platform/afx/String.h"

#include <QTreeWidget>

#include <utility>

class CSimuMaterial;

class CHenryTree : public QTreeWidget {
public:
    explicit CHenryTree(QWidget* parent = nullptr);

    // Replaces the items with the root and the set's solutes and solvents,
    // each solute expanded, the root too; selects nothing.
    void Fill(const SectionHenryMap& henry);

    QTreeWidgetItem* Root() const { return topLevelItem(0); }
    // The child of the parent that keeps the material ID; null when none.
    static QTreeWidgetItem* FindChild(const QTreeWidgetItem& parent, UINT materialID);
    // Appends an item for the material under the parent.
    static QTreeWidgetItem* AddChild(QTreeWidgetItem& parent, CSimuMaterial& material);
    static UINT MaterialIdOf(const QTreeWidgetItem& item);
    static bool IsSolvent(const QTreeWidgetItem& item);

    // (solute ID, solvent ID) for a solvent item; (0, 0) for any other item
    // and for none.
    static std::pair<UINT, UINT> PairOf(const QTreeWidgetItem* item);
    // What the coefficient box is titled after the item: "溶质—溶剂:" for a
    // solvent, "溶质:" for a solute, "物料:" for the root.
    static CString TitleOf(const QTreeWidgetItem& item);
};
