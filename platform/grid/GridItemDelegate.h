#pragma once

// Draws and edits the cells of a data grid: a drop-down list where the
// column has a combo list, a text editor with a "..." button where the
// column asks for a cell button, a plain text editor otherwise. An edit
// starts only when the model allows it (fixed cells, editing switched off,
// or refused by the program's filter).

#include <QStyledItemDelegate>

#include <functional>

class CGridItemModel;

class CGridItemDelegate : public QStyledItemDelegate {
public:
    using ButtonHandler = std::function<void(int row, int col)>;

    // onButton gets the grid cell whose "..." button was clicked, after the
    // text typed so far was stored and the editor closed.
    CGridItemDelegate(CGridItemModel& model, ButtonHandler onButton, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Puts a text into an editor this delegate made, all of it selected (a
    // refused text given back for correction).
    static void ShowText(QWidget& editor, const QString& text);

private:
    CGridItemModel& m_model;
    ButtonHandler m_onButton;
};
