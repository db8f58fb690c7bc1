#pragma once

// Picks an item of the array data center with the modal pick dialog. The
// user interface installs one with CProcessArrayHoldane::SetItemPicker.

#include "processdata/ProcessArrayItemPicker.h"

class QWidget;

class CProcessArrayDialogPicker : public CProcessArrayItemPicker {
public:
    // The dialogs open over parent (null: a top-level dialog).
    explicit CProcessArrayDialogPicker(QWidget* parent = nullptr) : m_parent(parent) {}

    // The very item of the row the user chose, also when another item has
    // the same ID; null on cancel.
    CProcessDataItem* PickItem(CProcessArrayHoldane& center, ArrayPickMode mode) override;

private:
    QWidget* m_parent;
};
