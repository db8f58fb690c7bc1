#pragma once

// What a graph asks of the program it stands in: the process data items
// its curves record (picked by the user, named by ID) and word that the user
// changed the graph through its property sheet.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"
#include "trend/GraphProps.h"

class CGraphHost {
public:
    virtual ~CGraphHost() = default;

    // Lets the user pick a data source item; false when none was picked.
    virtual bool PickDataItem(DWORD& id, CString& caption) = 0;
    // The caption of the item with that ID, empty when there is none.
    virtual CString GetDataItemCaption(DWORD id) = 0;
    // The property sheet closed with OK.
    virtual void OnGraphChangedByUser() = 0;
    // The curve page of a stand-alone graph gave the curve of the slot a
    // title and colour, or deleted it: what the curve stands for follows.
    virtual void OnCurveEdited(int /*slot*/, const CString& /*title*/, COLORREF /*colour*/) {}
    virtual void OnCurveDeleted(int /*slot*/) {}
};
