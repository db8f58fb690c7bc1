#pragma once

// CSLPlugInPortModule: the data source block (type 701). Each tick it reads
// one process data item of the project's data center and puts its value on
// its output links. Unconfigured (no item), its links are invalid; an item
// that has gone keeps the last value.

#include "controllogic/SLBaseSourceModule.h"

class CSLPlugInPortModule : public CSLBaseSourceModule {
public:
    CSLPlugInPortModule() = default;

    // Execute; the value onto the output links when it succeeded.
    bool Calculate() override;
    // Unconfigured: outputs invalid, false. Else the item's value (the last
    // one when the data center has no such item); true.
    bool GetInputData() override;
    // Every link on the port is an output; an unconfigured block tells the
    // user so. True.
    bool InitConnections() override;
    // The base part, item ID, a spare text (always empty), caption.
    void Serialize(CArchive& ar) override;

    // -1 while no item is chosen.
    // No item (-1) and no caption; the other settings stay.
    void UnbindItem() override;

    int GetItemID() const { return m_nItemID; }
    void SetItemID(int id) { m_nItemID = id; }
    // The item's caption, copied when it is chosen; shown above the block.
    const CString& GetCaption() const { return m_strCaption; }
    void SetCaption(const CString& caption) { m_strCaption = caption; }

private:
    int m_nItemID = -1;
    CString m_strSpare;
    CString m_strCaption;
};
