#pragma once

// What a graph asks of the program it stands in: the process data items
// its curves record (picked by the user, named by ID) and word that the user
// changed the graph through its property sheet.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"

class CGraphHost {
public:
    virtual ~CGraphHost() = default;

    // Lets the user pick a data source item; false when none was picked.
    virtual bool PickDataItem(DWORD& id, CString& caption) = 0;
    // The caption of the item with that ID, empty when there is none.
    virtual CString GetDataItemCaption(DWORD id) = 0;
    // The property sheet closed with OK.
    virtual void OnGraphChangedByUser() = 0;
};
