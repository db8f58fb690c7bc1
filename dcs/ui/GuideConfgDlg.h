#pragma once

// "操作步骤配置": the steps of a step list in a grid. "添加" inserts the text
// under the number given (numbers from there on move down by one; a number
// past the end appends), "删除" removes the current row, "应用" writes the
// grid into the list as steps 1..n with every done mark cleared (and tells
// the page console, for a page's list, to show it afresh); "关闭" drops what
// was not applied.

#include "dcs/StepGuideList.h"
#include "platform/ui/Dialog.h"

#include <QPoint>

#include <optional>

class CDataGrid;
class QLineEdit;
class QPushButton;

class CGuideConfgDlg : public CDialog {
public:
    static constexpr int IDD = 2014;

    // The list is not owned (null: nothing to apply to); pageKey is the
    // DCS page whose list it is, -1 for a guide shape's.
    CGuideConfgDlg(StepGuideList* steps, int pageKey, QWidget* parent = nullptr);

    // The screen point the dialog stands at (kept inside the screen).
    void SetPosition(const QPoint& point) { m_position = point; }
    int DoModal();

    void OnAdd();
    void OnDelete();
    void OnApply();

    // Rows of the grid, the header row included.
    int GetRowCount() const { return m_nRowCount; }
    CDataGrid& Grid() const { return *m_grid; }
    QLineEdit& NumberEdit() const { return *m_number; }
    QLineEdit& TextEdit() const { return *m_text; }
    QPushButton& AddButton() const { return *m_add; }
    QPushButton& DeleteButton() const { return *m_delete; }
    QPushButton& ApplyButton() const { return *m_apply; }
    QPushButton& CloseButton() const { return *m_close; }

private:
    // The number field as an integer 0..1000; the user is told otherwise.
    std::optional<int> ReadNumber();
    void Renumber(int fromRow);

    StepGuideList* m_steps;
    int m_nPageKey;
    std::optional<QPoint> m_position;
    int m_nRowCount = 1;
    CDataGrid* m_grid;
    QLineEdit* m_number;
    QLineEdit* m_text;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_apply;
    QPushButton* m_close;
};
