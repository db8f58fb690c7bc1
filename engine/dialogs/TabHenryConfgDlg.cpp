/*
 * Edits Henry coefficients one section at a time through a working copy. Choosing a section copies
 * its map into m_working; the tree and the coefficient box show that copy, and OnAdd, OnDelete and
 * Apply write it back to the section as a whole. OnAdd and OnDelete act on the picked pair
 * m_solute and m_solvent, which the picker sets and which also follows a pair selected in the
 * tree. They change map and tree separately, so the two must be kept in step. Where the code
 * itself moves the tree selection, it blocks the tree's signals and then calls
 * OnTreeSelectionChanged once.
 */
#include "engine/dialogs/TabHenryConfgDlg.h"

#include "engine/dialogs/HenryCoefficientBox.h"
#include "engine/dialogs/HenryTree.h"
#include "engine/dialogs/SimuMaterialSelectDlg.h"
#include "engine/thermo/HenryFunctor.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/ThermoLookup.h"
#include "platform/ui/QtText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The coefficients the solute's own functor holds for the solvent; zeros
// when it holds none.
HenryRegressionCoefs OwnCoefficients(const CSimuMaterial& solute, UINT solventID)
{
    HenryCoefficientMap own;
    if (const CHenryFunctor* functor = solute.GetHenryFunctor())
        functor->GetCoefficients(own);
    // find rather than operator[] tells a solvent without data from one whose coefficients are
    // entered.
    const auto found = own.find(solventID);
    return found != own.end() ? found->second : HenryRegressionCoefs{};
}

} // namespace

CTabHenryConfgDlg::CTabHenryConfgDlg(HenrySectionSet& sections, QWidget* parent)
    : CDeviceSettingPage(parent), m_sections(sections), m_sectionList(new QListWidget(this)),
      m_tree(new CHenryTree(this)), m_soluteField(new QLineEdit(this)), m_solventField(new QLineEdit(this)),
      m_add(new QPushButton(QStringLiteral("增加"), this)), m_delete(new QPushButton(QStringLiteral("删除"), this)),
      m_coefficients(new CHenryCoefficientBox(this))
{
    auto* left = new QVBoxLayout;
    left->addWidget(m_sectionList, 1);
    left->addWidget(m_tree, 3);

    auto* pair = new QGroupBox(QStringLiteral("溶解设置"), this);
    auto* pairGrid = new QGridLayout(pair);
    pairGrid->addWidget(new QLabel(QStringLiteral("溶质(气体)："), pair), 0, 0);
    pairGrid->addWidget(m_soluteField, 0, 1);
    pairGrid->addWidget(new QLabel(QStringLiteral("溶剂(液体)："), pair), 1, 0);
    pairGrid->addWidget(m_solventField, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    pairGrid->addLayout(buttons, 2, 0, 1, 2);
    // The fields take no typing; a click reaches eventFilter, which opens the picker, so the text
    // shown belongs to a picked material.
    for (QLineEdit* field : {m_soluteField, m_solventField}) {
        field->setReadOnly(true);
        field->setToolTip(QStringLiteral("单击选择物料"));
        field->installEventFilter(this);
    }

    auto* right = new QVBoxLayout;
    right->addWidget(pair);
    right->addWidget(m_coefficients, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);

    connect(m_sectionList, &QListWidget::currentRowChanged, this, [this] { OnSectionChanged(); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { OnTreeSelectionChanged(); });
    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    RefreshSectionList();
}

void CTabHenryConfgDlg::RefreshSectionList()
{
    {
        // clear and setCurrentRow would otherwise emit currentRowChanged and run OnSectionChanged
        // while the list is still being built.
        const QSignalBlocker quiet(m_sectionList);
        m_sectionList->clear();
        // Captions count from 1, while list rows and places in m_sections count from 0.
        for (std::size_t n = 1; n <= m_sections.size(); ++n)
            m_sectionList->addItem(QStringLiteral("第%1段").arg(n));
        if (!m_sections.empty()) {
            m_sectionList->setCurrentRow(0);
            // With the signals blocked OnSectionChanged does not run, so the first section is
            // copied here.
            m_working = m_sections.front();
        }
    }
    RefreshTree();
}

void CTabHenryConfgDlg::RefreshTree()
{
    {
        // Filling the tree moves its current item; the handler should see only the finished tree,
        // with the root selected.
        const QSignalBlocker quiet(m_tree);
        m_tree->Fill(m_working);
        m_tree->setCurrentItem(m_tree->Root());
    }
    OnTreeSelectionChanged();
}

int CTabHenryConfgDlg::SelectedSection() const
{
    const int row = m_sectionList->currentRow();
    // The row is checked against the vector as well, because the list can still show more rows
    // than there are sections until it is refreshed.
    return row >= 0 && row < static_cast<int>(m_sections.size()) ? row : -1;
}

void CTabHenryConfgDlg::OnSectionChanged()
{
    const int section = SelectedSection();
    if (section < 0)
        m_working.clear();
    else
        m_working = m_sections[static_cast<std::size_t>(section)];
    // Coefficients typed but not applied are lost here, since they enter m_working only in Apply.
    RefreshTree();
}

void CTabHenryConfgDlg::OnTreeSelectionChanged()
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    if (item)
        m_coefficients->setTitle(ToQString(CHenryTree::TitleOf(*item)));
    const auto [soluteID, solventID] = CHenryTree::PairOf(item);
    m_coefficients->SetEditable(solventID != 0);
    // An ID of 0 means the item names no such material. The picks change only for a complete pair,
    // so selecting the root or a solute keeps the last pair ready for OnAdd and OnDelete.
    if (soluteID != 0 && solventID != 0) {
        m_solute = LookupSimuMaterial(soluteID);
        m_solvent = LookupSimuMaterial(solventID);
        ShowPicked(m_solute, *m_soluteField);
        ShowPicked(m_solvent, *m_solventField);
    }
    m_coefficients->ShowPair(m_working, soluteID, solventID);
}

void CTabHenryConfgDlg::OnAdd()
{
    const int section = SelectedSection();
    if (section < 0 || !m_solute || !m_solvent)
        return;
    const UINT soluteID = m_solute->GetID();
    const UINT solventID = m_solvent->GetID();
    // For a new solute this makes an empty map, which does not stay empty: the solvent is then
    // missing too and is entered below.
    HenryCoefficientMap& solvents = m_working[soluteID];
    // A pair already present keeps its edited coefficients; the rest of the method just selects
    // it.
    if (!solvents.contains(solventID)) {
        solvents[solventID] = OwnCoefficients(*m_solute, solventID);
        m_sections[static_cast<std::size_t>(section)] = m_working;
    }
    // Items are looked up before they are added, so entering a pair twice gives no second row.
    QTreeWidgetItem* soluteItem = CHenryTree::FindChild(*m_tree->Root(), soluteID);
    if (!soluteItem)
        soluteItem = CHenryTree::AddChild(*m_tree->Root(), *m_solute);
    QTreeWidgetItem* solventItem = CHenryTree::FindChild(*soluteItem, solventID);
    if (!solventItem)
        solventItem = CHenryTree::AddChild(*soluteItem, *m_solvent);
    soluteItem->setExpanded(true);
    {
        const QSignalBlocker quiet(m_tree);
        m_tree->setCurrentItem(solventItem);
    }
    // Called directly because selecting an item that is already current emits no signal, and the
    // box must still show the pair.
    OnTreeSelectionChanged();
}

void CTabHenryConfgDlg::OnDelete()
{
    const int section = SelectedSection();
    if (section < 0 || !m_solute || !m_solvent)
        return;
    const UINT soluteID = m_solute->GetID();
    QTreeWidgetItem* soluteItem = CHenryTree::FindChild(*m_tree->Root(), soluteID);
    // The picked pair decides what goes, not the tree selection; a pair without a row in this
    // section leaves everything as it is.
    QTreeWidgetItem* solventItem = soluteItem ? CHenryTree::FindChild(*soluteItem, m_solvent->GetID()) : nullptr;
    if (!solventItem)
        return;
    const auto solute = m_working.find(soluteID);
    if (solute != m_working.end()) {
        solute->second.erase(m_solvent->GetID());
        // A solute leaves the map with its last solvent, just as its row leaves the tree below.
        if (solute->second.empty())
            m_working.erase(solute);
    }
    m_sections[static_cast<std::size_t>(section)] = m_working;
    {
        const QSignalBlocker quiet(m_tree);
        // Deleting an item takes it out of the tree. The solvent goes first, so that childCount
        // then tells whether the solute has others left.
        delete solventItem;
        if (soluteItem->childCount() == 0) {
            delete soluteItem;
            m_tree->setCurrentItem(m_tree->Root());
        } else {
            m_tree->setCurrentItem(soluteItem);
        }
    }
    OnTreeSelectionChanged();
}

bool CTabHenryConfgDlg::Apply()
{
    const int section = SelectedSection();
    if (section < 0)
        return true;
    const auto [soluteID, solventID] = CHenryTree::PairOf(m_tree->currentItem());
    const auto solute = m_working.find(soluteID);
    // The box is read only when the current item is a pair of the map; with the root or a solute
    // selected there is nothing to read, and Apply still succeeds.
    if (solute != m_working.end() && solute->second.contains(solventID)) {
        const std::optional<HenryRegressionCoefs> coefs = m_coefficients->Read();
        // Unreadable input ends Apply before m_working or the section is touched.
        if (!coefs)
            return false;
        solute->second[solventID] = *coefs;
    }
    m_sections[static_cast<std::size_t>(section)] = m_working;
    return true;
}

void CTabHenryConfgDlg::ShowStored()
{
    const auto [soluteID, solventID] = CHenryTree::PairOf(m_tree->currentItem());
    // m_working lacks what was typed since the last Apply, so showing it again undoes that typing.
    m_coefficients->ShowPair(m_working, soluteID, solventID);
}

void CTabHenryConfgDlg::OnPickSolute()
{
    PickInto(m_solute, *m_soluteField);
}

void CTabHenryConfgDlg::OnPickSolvent()
{
    PickInto(m_solvent, *m_solventField);
}

void CTabHenryConfgDlg::PickInto(CSimuMaterial*& picked, QLineEdit& field)
{
    CSimuMaterialSelectDlg picker(this);
    // Closing the picker without OK keeps the earlier pick and its text.
    if (picker.DoModal() != IDOK)
        return;
    picked = picker.GetMaterial();
    ShowPicked(picked, field);
}

void CTabHenryConfgDlg::ShowPicked(CSimuMaterial* picked, QLineEdit& field)
{
    field.setText(picked ? ToQString(picked->GetCaption()) : QString());
}

bool CTabHenryConfgDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested first, since only then may the event be cast to QMouseEvent.
    // Returning true keeps the press from the field itself.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == m_soluteField) {
            OnPickSolute();
            return true;
        }
        if (watched == m_solventField) {
            OnPickSolvent();
            return true;
        }
    }
    return CDeviceSettingPage::eventFilter(watched, event);
}
