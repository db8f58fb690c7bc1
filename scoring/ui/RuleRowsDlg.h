#pragma once

// The rule dialogs whose grid rows all watch one variable (the safety and
// accumulation rules): the dialog's own fields above a rule grid, the
// notes, then "添加", "删除", "确定" and "取消". A variable picked with the
// "..." of any row goes into every row and into the rows added later.

#include "platform/afx/String.h"
#include "platform/ui/Dialog.h"

#include <initializer_list>

class CDataGrid;
class QLayout;
class QPushButton;
struct RuleGridColumn;

class CRuleRowsDlg : public CDialog {
public:
    static constexpr int kTagCol = 1;

    // "添加": a numbered row with the variable.
    virtual void OnAddRow();
    // "删除": asks, then removes the current row.
    void OnDeleteRow();

    CDataGrid& Grid() const { return *m_grid; }
    QPushButton& AddButton() const { return *m_add; }
    QPushButton& DeleteButton() const { return *m_delete; }
    QPushButton& OkButton() const { return *m_ok; }

protected:
    CRuleRowsDlg(const CString& tagName, std::initializer_list<RuleGridColumn> columns, QWidget* parent);

    // Places the fields, the grid, the notes and the buttons.
    void LayOut(QLayout* fields, const QString& notes);
    // False, after telling the user, while there is no row or a row lacks
    // its variable.
    bool EveryRowHasAVariable() const;
    // The variable of the last row (the rule's).
    CString LastRowsVariable() const;

private:
    CString m_tagName;
    CDataGrid* m_grid;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
