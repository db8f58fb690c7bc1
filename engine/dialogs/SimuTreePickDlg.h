#pragma once

// The frame of the engine's tree pickers: a row of filter radio buttons (the
// first, "全部", checked at start), a tree of the engine's objects under one
// root item, OK and Cancel. Every item carries the engine object or property
// it stands for. A click on a radio button sets the filter (1 for the first
// button, 2 for the next...) and fills the tree again. OK asks the subclass
// to take the selected item; an item it refuses shows "请选择数据源！" and
// the dialog stays open.

#include "platform/afx/PromptService.h"
#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

#include <vector>

class CBaseSimuObject;
class CObject;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

class CSimuTreePickDlg : public CDialog {
public:
    static constexpr const char* kNothingChosen = "请选择数据源！";

    // The engine's objects in registration order (a copy of its list).
    void SetObjects(std::vector<CBaseSimuObject*> objects) { m_objects = std::move(objects); }

    // Checks "全部", fills the tree, then runs modally: IDOK or IDCANCEL.
    int DoModal();

    int GetFilter() const { return m_filter; }
    // Checks the filter's radio button (1 is the first) and fills the tree.
    void SetFilter(int filter);

    QTreeWidget& Tree() const { return *m_tree; }
    QTreeWidgetItem& Root() const { return *m_root; }
    // The radio button of the filter (1 is the first).
    QRadioButton& FilterButton(int filter) const;
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& CancelButton() const { return *m_cancel; }

    // The engine object or property an item stands for; null for the root.
    static CObject* ItemData(const QTreeWidgetItem& item);

    void accept() override;

protected:
    CSimuTreePickDlg(const char* title, const char* rootText, const std::vector<const char*>& filterTexts,
                     QWidget* parent);

    // Puts the subclass's items under the (emptied) root.
    virtual void FillTree() = 0;
    // Takes the item as the result; false refuses it (null: no selection).
    virtual bool TakeChoice(QTreeWidgetItem* selected) = 0;

    const std::vector<CBaseSimuObject*>& Objects() const { return m_objects; }
    // A new last child of parent with that text and data.
    static QTreeWidgetItem* AppendItem(QTreeWidgetItem& parent, const CString& text, CObject* data);

private:
    void RefillTree();

    std::vector<CBaseSimuObject*> m_objects;
    QTreeWidget* m_tree;
    QTreeWidgetItem* m_root;
    std::vector<QRadioButton*> m_filterButtons;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    int m_filter = 1;
};
