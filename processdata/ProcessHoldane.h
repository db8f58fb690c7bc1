#pragma once

// The data center: finds process values by ID, lists them, lets the user
// pick one, returns the model to its cold state, and counts simulation ticks.
// The tick counter is the only data it holds itself.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/Object.h"

#include <atomic>
#include <vector>

class CProcessDataItem;

class CProcessHoldane : public CObject {
    DECLARE_SERIAL(CProcessHoldane)

public:
    CProcessHoldane() = default;

    void Serialize(CArchive& ar) override;

    // The order of these operations is part of the interface between the
    // libraries.
    virtual CProcessDataItem* GetProcessDataItemByID(DWORD id);
    // The chosen item, or null when the user cancels.
    virtual CProcessDataItem* DoSelectDataSourceItem();
    virtual CProcessDataItem* DoSelectDataSinkItem();
    virtual void GetProcessDataItems(std::vector<CProcessDataItem*>& measured,
                                     std::vector<CProcessDataItem*>& operated);
    virtual void ResetSystemCoolCondition();

    // A number no other data center of this run has: item IDs of different
    // centers name unrelated items.
    unsigned GetSerial() const { return m_nSerial; }

    void ResetTicks() { m_ticks = 0; }
    void AddTickBySelf() { ++m_ticks; }
    LONG GetNowTicks() const { return m_ticks; }

protected:
    // The data-center part of an archive: version and tick counter. Loading
    // returns the counter without storing it, so a subclass can commit it
    // only once its whole part has been read.
    static LONG ReadHoldanePart(CArchive& ar);
    void WriteHoldanePart(CArchive& ar) const;
    void SetTicks(LONG ticks) { m_ticks = ticks; }

private:
    inline static std::atomic<unsigned> m_nLastSerial = 0;
    unsigned m_nSerial = ++m_nLastSerial;
    LONG m_ticks = 0;
};
