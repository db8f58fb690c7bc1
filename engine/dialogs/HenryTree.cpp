/*
 * Builds a tree of root, solutes and solvents whose items carry material IDs, and tells the kinds
 * apart by depth. Fill deletes and recreates the items, so item pointers kept from before it must
 * not be used afterwards. PairOf and TitleOf rely on IsSolvent, so another level in the tree would
 * change their answers.
 */
#include "engine/dialogs/HenryTree.h"

#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/ThermoLookup.h"
#include "platform/ui/QtText.h"

namespace {

constexpr int kMaterialIdRole = Qt::UserRole;

} // namespace

CHenryTree::CHenryTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setItemsExpandable(true);
    // Beside the wide coefficient fields the tree keeps room for its names.
    setMinimumWidth(sizeHint().width());
}

void CHenryTree::Fill(const SectionHenryMap& henry)
{
    // Holds back repainting while the items are replaced; it must be switched on again at the end.
    setUpdatesEnabled(false);
    clear();
    auto* root = new QTreeWidgetItem(this, QStringList(QStringLiteral("物料")));
    root->setData(0, kMaterialIdRole, 0u);
    for (const auto& [soluteID, solvents] : henry) {
        // An unknown solute is skipped together with its solvents, even those the bank knows.
        CSimuMaterial* solute = LookupSimuMaterial(soluteID);
        if (!solute)
            continue;
        QTreeWidgetItem* soluteItem = AddChild(*root, *solute);
        for (const auto& entry : solvents) {
            if (CSimuMaterial* solvent = LookupSimuMaterial(entry.first))
                AddChild(*soluteItem, *solvent);
        }
        soluteItem->setExpanded(true);
    }
    root->setExpanded(true);
    setUpdatesEnabled(true);
}

QTreeWidgetItem* CHenryTree::FindChild(const QTreeWidgetItem& parent, UINT materialID)
{
    // Searches direct children only, and the first match wins.
    for (int n = 0; n < parent.childCount(); ++n) {
        if (MaterialIdOf(*parent.child(n)) == materialID)
            return parent.child(n);
    }
    return nullptr;
}

QTreeWidgetItem* CHenryTree::AddChild(QTreeWidgetItem& parent, CSimuMaterial& material)
{
    // Constructing the item with its parent appends it there and makes the parent its owner.
    auto* item = new QTreeWidgetItem(&parent, QStringList(ToQString(material.GetCaption())));
    item->setData(0, kMaterialIdRole, static_cast<UINT>(material.GetID()));
    return item;
}

UINT CHenryTree::MaterialIdOf(const QTreeWidgetItem& item)
{
    return item.data(0, kMaterialIdRole).toUInt();
}

bool CHenryTree::IsSolvent(const QTreeWidgetItem& item)
{
    // The root has no parent and a solute has no grandparent, so only items below a solute pass.
    return item.parent() && item.parent()->parent();
}

std::pair<UINT, UINT> CHenryTree::PairOf(const QTreeWidgetItem* item)
{
    if (!item || !IsSolvent(*item))
        return {0, 0};
    return {MaterialIdOf(*item->parent()), MaterialIdOf(*item)};
}

CString CHenryTree::TitleOf(const QTreeWidgetItem& item)
{
    const CString caption = ToCString(item.text(0));
    if (IsSolvent(item))
        return ToCString(item.parent()->text(0)) + "—" + caption + ":";
    return caption + ":";
}
