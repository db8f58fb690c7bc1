/*
 * Edits the dialog's own copy of a Henry set, keyed by solute ID and then solvent ID, through a
 * tree, a coefficient box and a combo of the bank's components. The tree's current item steers it:
 * OnTreeSelectionChanged shows the matching buttons and coefficients, and OnAdd, OnDelete and
 * OnApply act on that item. OnAdd and OnDelete change m_henry and the tree together, which keeps
 * the two in step. The caller sets the copy before DoModal and fetches it afterwards.
 */
#include "engine/dialogs/SimuHenryRegressionConfgDlg.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/dialogs/HenryCoefficientBox.h"
#include "engine/dialogs/HenryTree.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/ListedEntry.h"
#include "platform/ui/QtText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

CSimuMaterialBank* Bank()
{
    // Null without an engine, so callers test the result; the combo then stays empty and no
    // solvent is found.
    return GetSimuEngine() ? GetSimuEngine()->GetSimuMaterialBank() : nullptr;
}

// The first component of the bank, in ascending ID, with that caption.
CSimuMaterial* BankMaterialCaptioned(const CString& caption)
{
    if (CSimuMaterialBank* bank = Bank()) {
        for (const auto& entry : bank->GetMaterials()) {
            if (entry.second->GetCaption() == caption)
                return entry.second.get();
        }
    }
    return nullptr;
}

} // namespace

CSimuHenryRegressionConfgDlg::CSimuHenryRegressionConfgDlg(QWidget* parent)
    : CDialog(parent), m_tree(new CHenryTree(this)), m_coefficients(new CHenryCoefficientBox(this)),
      m_solventLabel(new QLabel(QStringLiteral("溶剂："), this)), m_solvents(new QComboBox(this)),
      m_add(new QPushButton(QStringLiteral("增加"), this)), m_delete(new QPushButton(QStringLiteral("删除"), this)),
      m_apply(new QPushButton(QStringLiteral("应用"), this)), m_close(new QPushButton(QStringLiteral("关闭"), this))
{
    setWindowTitle(QStringLiteral("亨利系数设置"));
    m_solvents->setEditable(true);
    // Enter in the editable field must not add the typed text as an entry, since the list stands
    // for the bank's components.
    m_solvents->setInsertPolicy(QComboBox::NoInsert);
    m_solvents->setMinimumContentsLength(12);

    auto* solventRow = new QHBoxLayout;
    // Keeps 删除 at its width while the combo is hidden.
    solventRow->addStretch();
    solventRow->addWidget(m_solventLabel);
    solventRow->addWidget(m_solvents, 1);
    // 增加 and 删除 share one place: only one of them is shown.
    solventRow->addWidget(m_add);
    solventRow->addWidget(m_delete);
    auto* right = new QVBoxLayout;
    right->addWidget(m_coefficients, 1);
    right->addLayout(solventRow);
    auto* top = new QHBoxLayout;
    top->addWidget(m_tree, 2);
    top->addLayout(right, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_apply);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(560, 320);

    m_close->setDefault(true);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { OnTreeSelectionChanged(); });
    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
}

int CSimuHenryRegressionConfgDlg::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CSimuHenryRegressionConfgDlg::OnInitDialog()
{
    {
        // With the tree's signals blocked, filling and selecting cause no updates, and the single
        // call after this block brings buttons and coefficients in line. The first solute is
        // selected, or the root when it has no children.
        const QSignalBlocker quiet(m_tree);
        m_tree->Fill(m_henry);
        QTreeWidgetItem* root = m_tree->Root();
        m_tree->setCurrentItem(root->childCount() > 0 ? root->child(0) : root);
    }
    OnTreeSelectionChanged();
    m_solvents->clear();
    if (CSimuMaterialBank* bank = Bank()) {
        for (const auto& entry : bank->GetMaterials())
            m_solvents->addItem(ToQString(entry.second->GetCaption()));
    }
    m_solvents->setCurrentIndex(m_solvents->count() > 0 ? 0 : -1);
}

void CSimuHenryRegressionConfgDlg::OnTreeSelectionChanged()
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    // The root has no parent and counts as neither solute nor solvent, so 增加 and 删除 are both
    // hidden there.
    const bool solute = item && item->parent() && !CHenryTree::IsSolvent(*item);
    const bool solvent = item && CHenryTree::IsSolvent(*item);
    m_add->setVisible(solute);
    m_solventLabel->setVisible(solute);
    m_solvents->setVisible(solute);
    m_delete->setVisible(solvent);
    if (item)
        m_coefficients->setTitle(ToQString(CHenryTree::TitleOf(*item)));
    const auto [soluteID, solventID] = CHenryTree::PairOf(item);
    m_coefficients->ShowPair(m_henry, soluteID, solventID);
}

void CSimuHenryRegressionConfgDlg::OnAdd()
{
    QTreeWidgetItem* soluteItem = m_tree->currentItem();
    if (!soluteItem || !soluteItem->parent() || CHenryTree::IsSolvent(*soluteItem))
        return;
    // Coefficients and solvent are both settled before m_henry is touched, because its operator[]
    // would otherwise leave an empty solute entry after a refused input.
    const std::optional<HenryRegressionCoefs> coefs = m_coefficients->Read();
    if (!coefs)
        return;
    const std::optional<int> listed = AcceptListedEntry("溶剂", *m_solvents);
    CSimuMaterial* solvent = listed ? BankMaterialCaptioned(ToCString(m_solvents->itemText(*listed))) : nullptr;
    if (!solvent)
        return;
    HenryCoefficientMap& solvents = m_henry[CHenryTree::MaterialIdOf(*soluteItem)];
    // emplace does not overwrite: if solvent 9 is already under this solute, its stored
    // coefficients stay and the tree gets no second item. OnApply is the way to change them.
    if (!solvents.emplace(solvent->GetID(), *coefs).second)
        return;
    CHenryTree::AddChild(*soluteItem, *solvent);
    soluteItem->setExpanded(true);
}

void CSimuHenryRegressionConfgDlg::OnDelete()
{
    QTreeWidgetItem* solventItem = m_tree->currentItem();
    const auto [soluteID, solventID] = CHenryTree::PairOf(solventItem);
    // ID 0 means here that no solvent is selected.
    if (solventID == 0)
        return;
    const auto solute = m_henry.find(soluteID);
    if (solute != m_henry.end())
        solute->second.erase(solventID);
    // Fetched before the delete below, after which the item can no longer be asked for its parent.
    QTreeWidgetItem* soluteItem = solventItem->parent();
    {
        // Deleting the current item would make the tree pick another and signal it midway. With
        // signals blocked, the solute becomes current first and the view is refreshed once.
        const QSignalBlocker quiet(m_tree);
        delete solventItem;
        m_tree->setCurrentItem(soluteItem);
    }
    OnTreeSelectionChanged();
}

void CSimuHenryRegressionConfgDlg::OnApply()
{
    const auto [soluteID, solventID] = CHenryTree::PairOf(m_tree->currentItem());
    const auto solute = m_henry.find(soluteID);
    // Only a pair already in the set is stored, so the assignment below replaces a value and
    // cannot create an entry.
    if (solute == m_henry.end() || !solute->second.contains(solventID))
        return;
    if (const std::optional<HenryRegressionCoefs> coefs = m_coefficients->Read()) {
        solute->second[solventID] = *coefs;
        m_coefficients->Show(*coefs);
    }
}
