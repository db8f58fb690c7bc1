/*
 * Lets the user keep a set of numbers per material, leaving the data itself to the subclass
 * through ValuesOf, AddEntries, RemoveEntries and StoreValues. Each list entry carries a material
 * pointer, and a change of the current row makes the page fetch that material's values and show
 * them. Adding and deleting change the subclass's data at once, while typed numbers reach it only
 * through Apply. The fields and their labels run in parallel, in group order, and that order is
 * also the order of the value vectors.
 */
#include "engine/dialogs/MaterialCoefficientPage.h"

#include "engine/dialogs/SimuMaterialSelectDlg.h"
#include "engine/thermo/SimuMaterial.h"
#include "platform/afx/PromptService.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// Fields side by side in a group box.
constexpr int kFieldsPerLine = 2;

CSimuMaterial* EntryMaterial(const QListWidgetItem* item)
{
    // The pointer was stored as void* by AppendEntry and must be cast back to the same type; the
    // list does not own the material.
    return item ? static_cast<CSimuMaterial*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

} // namespace

CMaterialCoefficientPage::CMaterialCoefficientPage(const std::vector<FieldGroup>& groups, QWidget* parent)
    : CDeviceSettingPage(parent), m_list(new QListWidget(this)), m_add(new QPushButton(QStringLiteral("增加"), this)),
      m_delete(new QPushButton(QStringLiteral("删除"), this))
{
    auto* left = new QVBoxLayout;
    left->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    left->addLayout(buttons);
    auto* right = new QVBoxLayout;
    for (const FieldGroup& group : groups) {
        auto* box = new QGroupBox(QString::fromUtf8(group.title), this);
        auto* grid = new QGridLayout(box);
        for (std::size_t n = 0; n < group.labels.size(); ++n) {
            const int line = static_cast<int>(n) / kFieldsPerLine;
            const int place = static_cast<int>(n) % kFieldsPerLine * 2;
            auto* edit = new CNumberEdit(QStringLiteral("0"), box);
            grid->addWidget(new QLabel(QString::fromUtf8(group.labels[n]), box), line, place);
            grid->addWidget(edit, line, place + 1);
            // Both vectors grow together, so index n names the same field in each; Apply relies on
            // this for its messages. Only the label pointer is kept, so its text must outlive the
            // page.
            m_fields.push_back(edit);
            m_labels.push_back(group.labels[n]);
        }
        right->addWidget(box);
    }
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);

    connect(m_list, &QListWidget::currentRowChanged, this, [this] { OnSelectionChanged(); });
    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
}

void CMaterialCoefficientPage::ListMaterials(const std::vector<CSimuMaterial*>& materials)
{
    // Filling the list must not trigger OnSelectionChanged, which would ask the subclass for
    // values while its constructor is still running.
    const QSignalBlocker quiet(m_list);
    for (CSimuMaterial* material : materials)
        AppendEntry(*material);
    m_list->setCurrentRow(-1);
}

void CMaterialCoefficientPage::AppendEntry(CSimuMaterial& material)
{
    auto* item = new QListWidgetItem(ToQString(material.GetCaption()), m_list);
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(&material)));
}

CSimuMaterial* CMaterialCoefficientPage::SelectedMaterial() const
{
    return EntryMaterial(m_list->currentItem());
}

void CMaterialCoefficientPage::ShowValues(const std::vector<double>& values)
{
    // Fields beyond the end of the vector show 0, so an empty vector clears the whole page.
    for (std::size_t n = 0; n < m_fields.size(); ++n)
        m_fields[n]->setText(ToQString(DecimalText(n < values.size() ? values[n] : 0.0)));
}

void CMaterialCoefficientPage::OnSelectionChanged()
{
    ShowStored();
}

void CMaterialCoefficientPage::ShowStored()
{
    CSimuMaterial* material = SelectedMaterial();
    ShowValues(material ? ValuesOf(*material) : std::vector<double>{});
}

void CMaterialCoefficientPage::OnAdd()
{
    CSimuMaterialSelectDlg picker(this);
    if (picker.DoModal() != IDOK || !picker.GetMaterial())
        return;
    CSimuMaterial& material = *picker.GetMaterial();
    for (int row = 0; row < m_list->count(); ++row) {
        // Materials are compared by address, not by caption, so two materials with equal captions
        // can both be listed.
        if (EntryMaterial(m_list->item(row)) == &material) {
            m_list->setCurrentRow(row);
            return;
        }
    }
    // The entries must exist before the row is selected, because selecting it calls ValuesOf to
    // fill the fields.
    AddEntries(material);
    AppendEntry(material);
    m_list->setCurrentRow(m_list->count() - 1);
}

void CMaterialCoefficientPage::OnDelete()
{
    const int row = m_list->currentRow();
    CSimuMaterial* material = SelectedMaterial();
    if (!material)
        return;
    RemoveEntries(*material);
    {
        // With signals blocked, the row is removed and the selection cleared without showing a
        // neighbour's values in between. Starting from -1, the later setCurrentRow is a real
        // change and so refreshes the fields.
        const QSignalBlocker quiet(m_list);
        delete m_list->takeItem(row);
        m_list->setCurrentRow(-1);
    }
    // With no rows left, no row change follows to refresh the fields, so they are cleared here.
    if (m_list->count() == 0) {
        ShowValues({});
        return;
    }
    // The entry that moved up is selected, or the new last one. With three rows, deleting row 1
    // selects row 1, and deleting row 2 gives min(2, 1) = 1.
    m_list->setCurrentRow(std::min(row, m_list->count() - 1));
}

bool CMaterialCoefficientPage::Apply()
{
    CSimuMaterial* material = SelectedMaterial();
    // Without a selection there is nothing to store, which counts as success.
    if (!material)
        return true;
    std::vector<double> values;
    for (std::size_t n = 0; n < m_fields.size(); ++n) {
        const CString name = material->GetCaption() + "的" + FieldNameOfLabel(m_labels[n]);
        const std::optional<double> value = AcceptNumber(name, ToCString(m_fields[n]->text()));
        if (!value) {
            m_fields[n]->setFocus();
            return false;
        }
        values.push_back(*value);
    }
    // Reached only after all fields have parsed, so a bad field cannot leave a material half
    // updated.
    StoreValues(*material, values);
    return true;
}
