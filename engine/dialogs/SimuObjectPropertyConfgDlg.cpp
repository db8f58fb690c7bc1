/*
 * Edits an object's properties and those of its child objects through a tree on the left and one
 * shared group of editors on the right. Tree items carry raw model pointers, so a property is
 * looked up again in its owner's list before an editor reads or writes it. A selection change
 * picks the editor by the property's class, and applying writes the value and then shows the
 * property anew. Collection properties go through m_collection, which works on the shared grid.
 * Closing normalizes the material holders the dialog was given.
 */
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"

#include "engine/core/BaseSimuObject.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuPropertyBool.h"
#include "engine/core/SimuPropertyComboBox.h"
#include "engine/core/SimuPropertyCompositionSet.h"
#include "engine/core/SimuPropertyDouble.h"
#include "engine/core/SimuPropertyDoubleSet.h"
#include "engine/core/SimuPropertyEnum.h"
#include "engine/core/SimuPropertyNumber.h"
#include "engine/core/SimuPropertyString.h"
#include "engine/dialogs/PropertyValueRange.h"
#include "engine/dialogs/SimuMaterialSelectDlg.h"
#include "engine/dialogs/SimuParameterSelectDlg.h"
#include "engine/thermo/SimuMaterialHolder.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"
#include "platform/afx/PromptService.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DialogInputChecks.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// Both roles are stored in column 0. Root items get a kind but no pointer, so the kind has to be
// tested before the pointer is used.
enum ItemRole { kKindRole = Qt::UserRole, kPointerRole };
enum class ItemKind { Root, Property, Object };

const char* const kSwitchOffText = "关";
const char* const kSwitchOnText = "开";
// Phase states 0..6 in stored-value order.
const char* const kPhaseStates[] = {"液", "气", "固", "气液混合", "气固混合", "液固混合", "气液固混合"};
// The phases a component can be added to (index = phase 0..2).
const char* const kAddPhases[] = {"液", "气", "固"};

// An item without the role reads as 0, which is Root, so it is taken for neither a property nor an
// object.
ItemKind KindOf(const QTreeWidgetItem* item)
{
    return static_cast<ItemKind>(item->data(0, kKindRole).toInt());
}

// T must be the very type the pointer had when NewItem stored it, CSimuProperty for Property items
// and CBaseSimuObject for Object items, since the cast goes through an integer and nothing checks
// it.
template <typename T>
T* PointerOf(const QTreeWidgetItem* item)
{
    return reinterpret_cast<T*>(item->data(0, kPointerRole).value<quintptr>());
}

// The item already hangs in the tree when its roles are set, so each setData would raise
// itemChanged. BuildTree and RefreshChildItems block the tree's signals for that reason; otherwise
// OnItemRenamed would run on a half-filled item.
QTreeWidgetItem* NewItem(QTreeWidgetItem* parent, const CString& text, ItemKind kind, const void* pointer)
{
    auto* item = new QTreeWidgetItem(parent, QStringList(ToQString(text)));
    item->setData(0, kKindRole, static_cast<int>(kind));
    item->setData(0, kPointerRole, QVariant::fromValue(reinterpret_cast<quintptr>(pointer)));
    return item;
}

// Searches the list depth first, nested child sets included. The wanted pointer is only compared
// and never dereferenced, so it may belong to a property that has since been deleted; the entries
// of the list itself must be alive.
bool ListsProperty(const std::vector<CSimuProperty*>& properties, const CSimuProperty* wanted)
{
    for (CSimuProperty* property : properties) {
        if (property == wanted || (property->hasChildProperty() && ListsProperty(property->GetChildPropertySet(), wanted)))
            return true;
    }
    return false;
}

} // namespace

// Members are initialised in the order the class declares them, not in the order written here, so
// m_group has to be declared before the controls that take it as parent, and m_grid before
// m_collection, which is handed *m_grid.
CSimuObjectPropertyConfgDlg::CSimuObjectPropertyConfgDlg(CBaseSimuObject& object,
                                                         CSimuMixPhaseMaterialHolder* mixedHolder,
                                                         CSimuMaterialHolder* singleHolder, QWidget* parent)
    : CDialog(parent), m_object(object), m_mixedHolder(mixedHolder), m_singleHolder(singleHolder),
      m_tree(new QTreeWidget(this)), m_group(new QGroupBox(this)), m_value(new CNumberEdit(m_group)),
      m_unit(new QLabel(m_group)), m_option(new QComboBox(m_group)), m_phaseState(new QComboBox(m_group)),
      m_addPhase(new QComboBox(m_group)), m_grid(new CDataGrid(m_group)),
      m_apply(new QPushButton(QStringLiteral("应用"), m_group)),
      m_add(new QPushButton(QStringLiteral("增加"), m_group)),
      m_delete(new QPushButton(QStringLiteral("删除"), m_group)),
      m_readOnly(new QCheckBox(QStringLiteral("只读属性"), m_group)),
      m_close(new QPushButton(QStringLiteral("关闭"), this)), m_collection(*m_grid, mixedHolder, singleHolder)
{
    setWindowTitle(QStringLiteral("属性配置"));

    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    // A click on the selected item or the edit key starts a rename. Double click is left out
    // because it opens the nested dialog for child objects.
    m_tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    m_tree->setMinimumWidth(220);
    m_grid->SetExtendLastCol(true);
    for (const char* state : kPhaseStates)
        m_phaseState->addItem(QString::fromUtf8(state));
    for (const char* phase : kAddPhases)
        m_addPhase->addItem(QString::fromUtf8(phase));
    // No phase is chosen until a phase list grid is first shown; ShowEditor then selects the first
    // entry and later keeps whatever the user picked.
    m_addPhase->setCurrentIndex(-1);

    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(m_value, 1);
    valueRow->addWidget(m_unit);
    auto* gridButtons = new QHBoxLayout;
    gridButtons->addWidget(m_addPhase);
    gridButtons->addWidget(m_add);
    gridButtons->addWidget(m_delete);
    gridButtons->addStretch();
    auto* applyRow = new QHBoxLayout;
    applyRow->addWidget(m_readOnly);
    applyRow->addStretch();
    applyRow->addWidget(m_apply);
    auto* editor = new QVBoxLayout(m_group);
    editor->addLayout(valueRow);
    editor->addWidget(m_option);
    editor->addWidget(m_phaseState);
    editor->addWidget(m_grid, 1);
    // Takes the room the grid leaves while it is hidden.
    editor->addStretch(0);
    editor->addLayout(gridButtons);
    editor->addLayout(applyRow);

    auto* panes = new QHBoxLayout;
    panes->addWidget(m_tree, 2);
    panes->addWidget(m_group, 3);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addLayout(closeRow);
    resize(640, 440);

    // Enter in the value edit applies; the dialog ends only through "关闭".
    m_close->setAutoDefault(false);
    m_apply->setDefault(true);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { OnSelectionChanged(); });
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { OnItemRenamed(item); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { OnItemDoubleClicked(item); });
    // activated, like clicked on the check box below, fires for user input only. ShowEditor can
    // therefore fill the combo and set the check mark without writing anything back to the
    // property.
    connect(m_option, &QComboBox::activated, this, [this] { OnOptionChosen(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_readOnly, &QCheckBox::clicked, this, [this] { OnReadOnlyClicked(); });
    connect(m_close, &QPushButton::clicked, this, &CSimuObjectPropertyConfgDlg::accept);
    connect(m_grid, &CDataGrid::beforeEdit, this,
            [this](int row, int col, bool* cancel) { *cancel = !m_collection.IsEditableCell(row, col); });

    // Runs after the connections, because the selection it makes at its end has to reach
    // OnSelectionChanged for the first editor to appear.
    BuildTree();
}

CSimuObjectPropertyConfgDlg::~CSimuObjectPropertyConfgDlg() = default;

// Discards every item and lists the model again. Item pointers held from before the call are dead
// afterwards, which is why the two root members are set anew and the selection returns to the
// first property.
void CSimuObjectPropertyConfgDlg::BuildTree()
{
    // Clearing and filling would raise selection and item changes that the handlers would answer
    // on a partly built tree.
    QSignalBlocker blocker(m_tree);
    m_tree->clear();
    m_collection.Reset();
    m_propertyRoot = new QTreeWidgetItem(m_tree, QStringList(QStringLiteral("属性")));
    m_propertyRoot->setData(0, kKindRole, static_cast<int>(ItemKind::Root));
    for (CSimuProperty* property : m_object.GetPropertySet())
        AddPropertyItem(m_propertyRoot, property);
    m_childRoot = nullptr;
    if (m_object.hasChild()) {
        m_childRoot = new QTreeWidgetItem(m_tree, QStringList(QStringLiteral("子部件")));
        m_childRoot->setData(0, kKindRole, static_cast<int>(ItemKind::Root));
        AddObjectItems(m_childRoot, m_object);
        m_childRoot->setExpanded(true);
    }
    m_propertyRoot->setExpanded(true);
    // Signals must be live again before setCurrentItem, or the group would stay empty after a
    // rebuild.
    blocker.unblock();
    HideEditors();
    // Shows the first property's editor through the selection change.
    m_tree->setCurrentItem(m_propertyRoot->childCount() > 0 ? m_propertyRoot->child(0) : m_propertyRoot);
}

// Adds the property and, recursively, its child properties. The editable flag is what permits
// renaming in place; root and object items do not get it.
void CSimuObjectPropertyConfgDlg::AddPropertyItem(QTreeWidgetItem* parent, CSimuProperty* property)
{
    QTreeWidgetItem* item = NewItem(parent, property->GetName(), ItemKind::Property, property);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    if (property->hasChildProperty()) {
        for (CSimuProperty* child : property->GetChildPropertySet())
            AddPropertyItem(item, child);
        item->setExpanded(true);
    }
}

// Puts each child object's own properties first and its child objects after them, to any depth.
// The edited object itself gets no Object item; its properties sit under the property root, and
// LiveProperty relies on that when it finds no object above an item.
void CSimuObjectPropertyConfgDlg::AddObjectItems(QTreeWidgetItem* parent, CBaseSimuObject& object)
{
    for (CBaseSimuObject* child : object.GetChildSimuObjectSet()) {
        QTreeWidgetItem* item = NewItem(parent, child->GetCaption(), ItemKind::Object, child);
        for (CSimuProperty* property : child->GetPropertySet())
            AddPropertyItem(item, property);
        AddObjectItems(item, *child);
    }
}

// Replaces only the items below this one, so the item and the selection on it survive. The item
// must be the one that stands for the given property.
void CSimuObjectPropertyConfgDlg::RefreshChildItems(QTreeWidgetItem* item, CSimuProperty& property)
{
    const QSignalBlocker blocker(m_tree);
    qDeleteAll(item->takeChildren());
    for (CSimuProperty* child : property.GetChildPropertySet())
        AddPropertyItem(item, child);
    item->setExpanded(true);
}

// Compares addresses without touching the property, and covers nested properties and those of
// child objects; null when no item carries it.
QTreeWidgetItem* CSimuObjectPropertyConfgDlg::FindItem(const CSimuProperty* property) const
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if (KindOf(*it) == ItemKind::Property && PointerOf<CSimuProperty>(*it) == property)
            return *it;
    }
    return nullptr;
}

CSimuProperty* CSimuObjectPropertyConfgDlg::PropertyOf(const QTreeWidgetItem* item) const
{
    return item && KindOf(item) == ItemKind::Property ? PointerOf<CSimuProperty>(item) : nullptr;
}

CSimuProperty* CSimuObjectPropertyConfgDlg::CurrentProperty()
{
    return LiveProperty(m_tree->currentItem());
}

// Returns the item's property only if its owner still lists it. A null result tells the caller to
// stop: either the item is no property, or its pointer is stale and a rebuild of the tree has been
// queued.
CSimuProperty* CSimuObjectPropertyConfgDlg::LiveProperty(QTreeWidgetItem* item)
{
    CSimuProperty* property = PropertyOf(item);
    if (!property)
        return nullptr;
    // The model may have rebuilt a collection's children since the tree
    // was filled (a running simulation does so for stream contents).
    CBaseSimuObject* owner = &m_object;
    // The nearest Object item above names the owner. For a nested property the walk passes its
    // parent properties first; reaching the top without an Object item leaves m_object as the
    // owner.
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) {
        if (KindOf(up) == ItemKind::Object) {
            owner = PointerOf<CBaseSimuObject>(up);
            break;
        }
    }
    if (ListsProperty(owner->GetPropertySet(), property))
        return property;
    // Not from inside the tree's own notification: once it has returned.
    QMetaObject::invokeMethod(this, [this] { BuildTree(); }, Qt::QueuedConnection);
    return nullptr;
}

// The first match wins, and IsKindOf accepts derived classes too, so the order of the tests
// decides which editor a property gets. Moving a test can change the editor of a class that
// satisfies two of them.
CSimuObjectPropertyConfgDlg::EditorKind CSimuObjectPropertyConfgDlg::EditorKindOf(CSimuProperty& property)
{
    if (property.IsKindOf(RUNTIME_CLASS(CSimuPropertyDouble)))
        return EditorKind::Edit;
    // The option list is a text property with choices: tested before texts.
    if (property.IsKindOf(RUNTIME_CLASS(CSimuPropertyComboBox)))
        return EditorKind::Option;
    if (property.IsKindOf(RUNTIME_CLASS(CSimuPropertyString)) || property.IsKindOf(RUNTIME_CLASS(CSimuPropertyNumber)))
        return EditorKind::Edit;
    if (property.IsKindOf(RUNTIME_CLASS(CSimuPropertyBool)))
        return EditorKind::Bool;
    if (CCollectionPropertyEditor::ModeOf(&property) != CCollectionPropertyEditor::kNone)
        return EditorKind::Grid;
    if (property.IsKindOf(RUNTIME_CLASS(CSimuPropertyEnum)))
        return EditorKind::PhaseState;
    return EditorKind::None;
}

void CSimuObjectPropertyConfgDlg::HideEditors()
{
    for (QWidget* control : std::initializer_list<QWidget*>{m_value, m_grid, m_option, m_unit, m_apply, m_add, m_delete,
                                                            m_readOnly, m_phaseState, m_addPhase})
        control->hide();
}

// Roots and child objects only set the title and leave the editors hidden. The collection editor
// is reset before the new item is looked at, so it does not stay on the property that was selected
// before.
void CSimuObjectPropertyConfgDlg::OnSelectionChanged()
{
    HideEditors();
    m_collection.Reset();
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item)
        return;
    m_group->setTitle(item->text(0) + QStringLiteral(":"));
    if (CSimuProperty* property = CurrentProperty())
        ShowEditor(*property);
}

// Fills and shows the controls for one kind of property, after hiding those of the previous one.
// It is also called after a successful apply and after a read-only change, so the user then sees
// what the property holds and not what was typed.
void CSimuObjectPropertyConfgDlg::ShowEditor(CSimuProperty& property)
{
    HideEditors();
    const EditorKind kind = EditorKindOf(property);
    if (kind == EditorKind::None)
        return;
    bool writable = !property.isReadOnly();
    switch (kind) {
    case EditorKind::Edit:
        m_value->setText(ToQString(property.GetValue()));
        m_unit->setText(ToQString(property.GetUnitString()));
        m_value->show();
        m_unit->show();
        break;
    case EditorKind::Bool:
        m_option->clear();
        m_option->addItem(QString::fromUtf8(kSwitchOffText));
        m_option->addItem(QString::fromUtf8(kSwitchOnText));
        // The position in the list is the value: OnApply passes the index to SetData, so 关 must
        // stay entry 0 and 开 entry 1.
        m_option->setCurrentIndex(static_cast<CSimuPropertyBool&>(property).GetBoolData() ? 1 : 0);
        m_option->show();
        break;
    case EditorKind::PhaseState: {
        const double stored = property.GetData();
        const int count = m_phaseState->count();
        // With the seven states, 3.0 selects entry 3, 气液混合, while -1.0, 7.0 or NaN selects
        // nothing. OnApply writes nothing while no entry is selected.
        m_phaseState->setCurrentIndex(stored >= 0.0 && stored < count ? static_cast<int>(stored) : -1);
        m_phaseState->show();
        break;
    }
    case EditorKind::Option: {
        m_option->clear();
        for (const CString& option : static_cast<CSimuPropertyComboBox&>(property).GetOptionList())
            m_option->addItem(ToQString(option));
        // A value that matches no option exactly, case included, leaves the combo without a
        // selection instead of showing a wrong choice.
        m_option->setCurrentIndex(
            m_option->findText(ToQString(property.GetValue()), Qt::MatchExactly | Qt::MatchCaseSensitive));
        m_option->show();
        break;
    }
    case EditorKind::Grid:
        m_collection.Show(&property);
        // For collections the collection editor decides, not the read-only flag alone, and this
        // result then governs the add, delete and apply buttons.
        writable = m_collection.IsEditable();
        m_grid->show();
        m_add->setVisible(writable);
        m_delete->setVisible(writable);
        if (writable && m_collection.GetMode() == CCollectionPropertyEditor::kListComposition) {
            if (m_addPhase->currentIndex() < 0)
                m_addPhase->setCurrentIndex(0);
            m_addPhase->show();
        }
        break;
    case EditorKind::None:
        break;
    }
    // A read-only property shows its value without offering an edit that
    // nothing would take; an option list writes its choice itself, and
    // one whose owner switches on it does so even while read-only.
    m_value->setReadOnly(!writable);
    m_option->setEnabled(writable || IsSwitchableWhenReadOnly(property));
    m_phaseState->setEnabled(writable);
    m_readOnly->setChecked(property.isReadOnly());
    m_readOnly->show();
    m_apply->setVisible(writable);
}

// The kind is tested first because the cast is valid only for the combo box class.
bool CSimuObjectPropertyConfgDlg::IsSwitchableWhenReadOnly(CSimuProperty& property)
{
    return EditorKindOf(property) == EditorKind::Option &&
           static_cast<CSimuPropertyComboBox&>(property).IsSwitchableWhenReadOnly();
}

// Writes the choice at once, without 应用. Switch properties share this combo, so the kind test
// keeps their 关 or 开 text from being written here; they wait for OnApply.
void CSimuObjectPropertyConfgDlg::OnOptionChosen()
{
    CSimuProperty* property = CurrentProperty();
    if (!property || EditorKindOf(*property) != EditorKind::Option || m_option->currentIndex() < 0)
        return;
    if (!property->isReadOnly() || IsSwitchableWhenReadOnly(*property))
        property->SetValue(ToCString(m_option->currentText()));
}

// Writes the shown editor's content to the selected property. When the input is refused the editor
// is left alone, so the user can correct the entry; only a successful write shows the property
// again.
void CSimuObjectPropertyConfgDlg::OnApply()
{
    QTreeWidgetItem* item = m_tree->currentItem();
    CSimuProperty* property = CurrentProperty();
    if (!property)
        return;
    // A read-only set still takes which entries it exposes; the grid
    // judges that.
    if (property->isReadOnly() && EditorKindOf(*property) != EditorKind::Grid)
        return;
    bool applied = true;
    switch (EditorKindOf(*property)) {
    case EditorKind::Edit:
        applied = ApplyEditText(*property);
        break;
    case EditorKind::Bool:
    case EditorKind::PhaseState: {
        // Both kinds store the entry's index as a number, so one branch serves them: 开 is written
        // as 1, 气固混合 as 4.
        const QComboBox* combo = EditorKindOf(*property) == EditorKind::Bool ? m_option : m_phaseState;
        applied = combo->currentIndex() >= 0;
        if (applied)
            property->SetData(combo->currentIndex());
        break;
    }
    case EditorKind::Option:
        applied = m_option->currentIndex() >= 0;
        if (applied)
            property->SetValue(ToCString(m_option->currentText()));
        break;
    case EditorKind::Grid:
        applied = ApplyGrid(item, *property);
        break;
    case EditorKind::None:
        applied = false;
        break;
    }
    if (applied)
        ShowEditor(*property);
}

// Checks the typed text and writes it. Texts only have to be storable, while any other property
// needs a number within its usable range. On refusal the focus returns to the edit and the
// property keeps its value.
bool CSimuObjectPropertyConfgDlg::ApplyEditText(CSimuProperty& property)
{
    CString text = ToCString(m_value->text());
    const bool isText = property.IsKindOf(RUNTIME_CLASS(CSimuPropertyString));
    bool accepted = false;
    if (isText) {
        accepted = AcceptStorableText(property.GetName(), text);
    } else {
        const PropertyValueRange usable = UsableRangeOf(property);
        accepted = AcceptNumberWithin(property.GetName(), text, usable.lowest, usable.highest).has_value();
    }
    if (!accepted) {
        m_value->setFocus();
        return false;
    }
    // Blanks around a number are dropped, but in a text property they belong to the value and are
    // kept.
    if (!isText)
        text.Trim();
    property.SetValue(text);
    return true;
}

// Every row is checked before Apply is called, so one bad value keeps the whole grid from being
// written.
bool CSimuObjectPropertyConfgDlg::ApplyGrid(QTreeWidgetItem* item, CSimuProperty& property)
{
    if (!m_collection.IsEditable())
        return false;
    // Row 0 means that no bad row was found; a result of 3 names row 3 in the message.
    if (const int row = m_collection.FindInvalidValueRow()) {
        CString message;
        message.Format("第%d行的数值无效，请输入数字！", row);
        AfxMessageBox(message);
        return false;
    }
    m_collection.Apply();
    // The property's children were made afresh: list those.
    RefreshChildItems(item, property);
    return true;
}

// The grid's mode decides which picker opens: compositions take a component from the bank, the two
// set kinds take a named entry that the owner offers. The picker's result goes to the collection
// editor, not straight to the property.
void CSimuObjectPropertyConfgDlg::OnAdd()
{
    if (!m_collection.IsEditable())
        return;
    switch (m_collection.GetMode()) {
    case CCollectionPropertyEditor::kComposition:
    case CCollectionPropertyEditor::kListComposition: {
        CSimuMaterialSelectDlg picker(this);
        // OK can also be pressed with no component chosen, so the pointer is tested as well.
        if (picker.DoModal() == IDOK && picker.GetMaterial())
            m_collection.AddMaterial(*picker.GetMaterial(), m_addPhase->currentIndex());
        break;
    }
    case CCollectionPropertyEditor::kDoubleSet:
    case CCollectionPropertyEditor::kCompositionSet: {
        CSimuParameterSelectDlg picker(this);
        CSimuProperty* property = m_collection.GetProperty();
        picker.SetTitle(property->GetName());
        if (m_collection.GetMode() == CCollectionPropertyEditor::kDoubleSet) {
            // The casts here rest on the mode matching the property's class. An owner without
            // values gives null, and the picker then opens without being handed a list.
            if (const SimuNamedDoubles* offered = static_cast<CSimuPropertyDoubleSet*>(property)->GetOwnerValues())
                picker.SetDoubleMap(*offered);
        } else if (const SimuNamedCompositions* offered =
                       static_cast<CSimuPropertyCompositionSet*>(property)->GetOwnerCompositions()) {
            picker.SetCompositionMap(*offered);
        }
        if (picker.DoModal() == IDOK)
            m_collection.AddParameter(picker.GetChosenName());
        break;
    }
    case CCollectionPropertyEditor::kNone:
        break;
    }
}

int CSimuObjectPropertyConfgDlg::DoModal()
{
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CSimuObjectPropertyConfgDlg::OnDelete()
{
    m_collection.DeleteCurrentRow();
}

// The check box is shown only with a property's editor, so null here means the property has gone
// from the model. The editors stay hidden until the queued rebuild selects an item again.
void CSimuObjectPropertyConfgDlg::OnReadOnlyClicked()
{
    CSimuProperty* property = CurrentProperty();
    if (!property) {
        HideEditors();
        return;
    }
    property->SetReadOnly(m_readOnly->isChecked());
    // Shown again because the flag changes which controls accept input and whether 应用 is offered.
    ShowEditor(*property);
}

// Answers a change of an item's text. Only properties take a new name; roots and objects get their
// own text back.
void CSimuObjectPropertyConfgDlg::OnItemRenamed(QTreeWidgetItem* item)
{
    // setText below raises itemChanged as well, which would call this method again from within
    // itself.
    const QSignalBlocker blocker(m_tree);
    switch (KindOf(item)) {
    case ItemKind::Root:
        item->setText(0, item == m_propertyRoot ? QStringLiteral("属性") : QStringLiteral("子部件"));
        return;
    case ItemKind::Object:
        item->setText(0, ToQString(PointerOf<CBaseSimuObject>(item)->GetCaption()));
        return;
    case ItemKind::Property:
        break;
    }
    CSimuProperty* property = LiveProperty(item);
    if (!property)
        return;
    const QString text = item->text(0);
    // A blank name is put back silently, as the first test ends the condition before
    // AcceptStorableText runs. An accepted name is stored as typed, with its outer blanks.
    if (text.trimmed().isEmpty() || !AcceptStorableText(property->GetName(), ToCString(text))) {
        item->setText(0, ToQString(property->GetName()));
        return;
    }
    property->SetName(ToCString(text));
    if (item == m_tree->currentItem())
        m_group->setTitle(text + QStringLiteral(":"));
}

// Opens the same dialog on the child object. It gets no material holders, so closing the nested
// dialog normalizes nothing.
void CSimuObjectPropertyConfgDlg::OnItemDoubleClicked(QTreeWidgetItem* item)
{
    if (!item || KindOf(item) != ItemKind::Object)
        return;
    CSimuObjectPropertyConfgDlg nested(*PointerOf<CBaseSimuObject>(item), nullptr, nullptr, this);
    nested.DoModal();
}

// Normalizes whichever holders were given, either of which may be null, before the dialog ends and
// DoModal returns to the opener.
void CSimuObjectPropertyConfgDlg::accept()
{
    if (m_singleHolder)
        m_singleHolder->NormalizeMaterialSet();
    if (m_mixedHolder)
        m_mixedHolder->NormalizeMixPMaterialSet();
    CDialog::accept();
}
