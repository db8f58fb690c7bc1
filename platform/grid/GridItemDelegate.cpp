/*
 * Creates an editor to suit the cell's column, fills it and hands its text back to the model.
 * createEditor picks the widget from the parsed combo list, and the later calls recognise it by
 * dynamic_cast, so a new kind of editor needs its own branch in setEditorData, setModelData and
 * ShowText. Values pass both ways through the model's EditRole, where percent conversion and
 * refusals happen.
 */
#include "platform/grid/GridItemDelegate.h"

#include "platform/grid/GridComboList.h"
#include "platform/grid/GridItemModel.h"
#include "platform/ui/QtText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QToolButton>

namespace {

// A text editor with a "..." button at its right.
class CGridButtonEditor : public QWidget {
public:
    explicit CGridButtonEditor(QWidget* parent)
        : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this))
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        m_edit->setFrame(false);
        m_button->setText("...");
        layout->addWidget(m_edit, 1);
        layout->addWidget(m_button);
        // Focus given to the editor goes on to the line edit, so the user can type at once.
        setFocusProxy(m_edit);
        setAutoFillBackground(true);
    }

    QLineEdit* Edit() const { return m_edit; }
    QToolButton* Button() const { return m_button; }

private:
    QLineEdit* m_edit;
    QToolButton* m_button;
};

} // namespace

CGridItemDelegate::CGridItemDelegate(CGridItemModel& model, ButtonHandler onButton, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model), m_onButton(std::move(onButton))
{
}

QWidget* CGridItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    const int row = m_model.GridRow(index);
    const int col = index.column();
    if (!m_model.MayEdit(row, col))
        return nullptr;
    const CGridComboList list = CGridComboList::Parse(m_model.Table().ColumnAt(col).comboList);
    switch (list.kind) {
    case CGridComboList::Kind::List: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(list.typingAllowed);
        for (const CString& item : list.items)
            combo->addItem(ToQString(item));
        return combo;
    }
    case CGridComboList::Kind::Button: {
        auto* editor = new CGridButtonEditor(parent);
        auto* self = const_cast<CGridItemDelegate*>(this);
        // Storing the text can make the program insert or remove rows. The persistent index
        // follows its cell and turns invalid once the row is gone, and then the handler is not
        // called.
        const QPersistentModelIndex cell(index);
        connect(editor->Button(), &QToolButton::clicked, self, [self, editor, cell] {
            // Storing must come first, as the typed text lives only in the editor; NoHint keeps
            // the view from opening another cell's editor.
            emit self->commitData(editor);
            emit self->closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (cell.isValid() && self->m_onButton)
                self->m_onButton(self->m_model.GridRow(cell), cell.column());
        });
        return editor;
    }
    case CGridComboList::Kind::Text:
        break;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void CGridItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = dynamic_cast<QComboBox*>(editor)) {
        // A text missing from the items goes into the edit field of a list that takes typing. In
        // any other list nothing is chosen, which setModelData takes as leaving the cell alone.
        const int found = combo->findText(text);
        if (found >= 0)
            combo->setCurrentIndex(found);
        else if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(-1);
        return;
    }
    if (auto* withButton = dynamic_cast<CGridButtonEditor*>(editor)) {
        withButton->Edit()->setText(text);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

// A list the user can only choose from stays as it is, since it cannot hold a text outside its
// items.
void CGridItemDelegate::ShowText(QWidget& editor, const QString& text)
{
    if (auto* combo = dynamic_cast<QComboBox*>(&editor)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
            combo->lineEdit()->selectAll();
        }
        return;
    }
    auto* edit = dynamic_cast<QLineEdit*>(&editor);
    if (auto* withButton = dynamic_cast<CGridButtonEditor*>(&editor))
        edit = withButton->Edit();
    if (edit) {
        edit->setText(text);
        edit->selectAll();
    }
}

void CGridItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = dynamic_cast<QComboBox*>(editor)) {
        // A list the user only chooses from keeps the cell when nothing was chosen.
        if (combo->isEditable() || combo->currentIndex() >= 0)
            model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    if (auto* withButton = dynamic_cast<CGridButtonEditor*>(editor)) {
        model->setData(index, withButton->Edit()->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
