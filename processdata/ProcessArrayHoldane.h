#pragma once

// The plain data center of a project stored without a simulation engine: a
// list of measured (PV) and a list of operated (MV) items, filled by loading.

#include "processdata/ProcessArrayItemPicker.h"
#include "processdata/ProcessDataItem.h"
#include "processdata/ProcessHoldane.h"

#include <deque>
#include <memory>

class CProcessArrayHoldane : public CProcessHoldane {
    DECLARE_SERIAL(CProcessArrayHoldane)

public:
    CProcessArrayHoldane() = default;
    ~CProcessArrayHoldane() override;

    // Loading appends the stored items to the lists; a damaged archive
    // throws and leaves the center as it was.
    void Serialize(CArchive& ar) override;

    CProcessDataItem* GetProcessDataItemByID(DWORD id) override;
    CProcessDataItem* DoSelectDataSourceItem() override;
    CProcessDataItem* DoSelectDataSinkItem() override;
    // Clears both vectors, then fills them in list order.
    void GetProcessDataItems(std::vector<CProcessDataItem*>& measured,
                             std::vector<CProcessDataItem*>& operated) override;
    void ResetSystemCoolCondition() override;

    // The user interface installs the pick dialog; not owned.
    static void SetItemPicker(CProcessArrayItemPicker* picker);

private:
    using ItemList = std::deque<std::unique_ptr<CProcessDataItem>>;

    CProcessDataItem* Pick(ArrayPickMode mode);
    static void ReadItems(CArchive& ar, std::int32_t count, ItemList& into);

    ItemList m_measured;
    ItemList m_operated;
};
