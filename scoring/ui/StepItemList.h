#pragma once

// The list group of the step editors ("当前的条件", "当前的动作", ...): one
// line per item and "删除", which removes the selected line.

#include <QGroupBox>

#include <functional>

class QListWidget;
class QPushButton;

class CStepItemList : public QGroupBox {
public:
    // noSelection is what "删除" says while no line is selected.
    CStepItemList(const char* title, const char* noSelection, QWidget* parent);

    // The line's position is the item's; after "删除" removed a line its
    // position goes to the handler.
    void SetDeleteHandler(std::function<void(int row)> handler) { m_onDelete = std::move(handler); }
    void SetSelectHandler(std::function<void(int row)> handler) { m_onSelect = std::move(handler); }
    void AddLine(const QString& text);

    QListWidget& List() const { return *m_list; }
    QPushButton& DeleteButton() const { return *m_delete; }

private:
    void DeleteSelected();

    const char* m_noSelection;
    QListWidget* m_list;
    QPushButton* m_delete;
    std::function<void(int row)> m_onDelete;
    std::function<void(int row)> m_onSelect;
};
