#pragma once

// The pick dialog of the array data center, installed by the user interface.
// Model code only knows this interface; with none installed nothing is picked.

class CProcessArrayHoldane;
class CProcessDataItem;

enum class ArrayPickMode : int {
    Source = 1, // every item a module may read: measured first, then operated
    Sink = 2,   // the items a module may write: operated only
};

class CProcessArrayItemPicker {
public:
    virtual ~CProcessArrayItemPicker() = default;
    // The item the user chose, or null when the dialog was cancelled.
    virtual CProcessDataItem* PickItem(CProcessArrayHoldane& center, ArrayPickMode mode) = 0;
};
