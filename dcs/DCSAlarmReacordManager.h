#pragma once

// The alarm records of the DCS pages: one map per page key, from sequence
// number to record (so in order of creation), and per page an alarm status
// and a warning status for the page console's lamps: 0 no record of the
// kind, 1 at least one unacknowledged, 2 all acknowledged. The store owns
// its records and numbers them: a new store (a new project's) from 1, a
// loaded one on from the number its file stores.

#include "dcs/DCSAlarmRecord.h"
#include "dcs/DCSPageKey.h"
#include "platform/afx/Object.h"
#include "platform/afx/String.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

struct DCSPageStatus {
    int alarm = 0;
    int warning = 0;

    friend bool operator==(const DCSPageStatus&, const DCSPageStatus&) = default;
};

class CDCSAlarmReacordManager : public CObject {
    DECLARE_SERIAL(CDCSAlarmReacordManager)

public:
    CDCSAlarmReacordManager();
    ~CDCSAlarmReacordManager() override;
    CDCSAlarmReacordManager(const CDCSAlarmReacordManager&) = delete;
    CDCSAlarmReacordManager& operator=(const CDCSAlarmReacordManager&) = delete;

    // A new unacknowledged record stamped with the local time, and the
    // page's status of its kind becomes 1. Null (nothing filed) for a page
    // outside 0..59 or a kind that is neither alarm nor warning.
    CDCSAlarmRecord* AddAlarmRecord(int page, const CString& tag, const CString& pageName, int kind);
    // Files the record under its page (outside 0..59: page 0) and sequence
    // number, replacing a record with that number; null is ignored.
    void InsertRecord(std::unique_ptr<CDCSAlarmRecord> record);
    // The first record of the page, in sequence order, with this tag (exact)
    // and kind; null for none or a page outside 0..59.
    CDCSAlarmRecord* FindAlarmRecord(int page, const CString& tag, int kind) const;
    // Takes the record out, recomputes its page's status of its kind and
    // deletes it; null is ignored.
    void RemoveAlarmRecord(CDCSAlarmRecord* record);
    void RecomputePageStatus(int page, int kind);
    // Marks the page's record with that number acknowledged; nothing for a
    // number the page does not hold.
    void AcknowledgeAlarmRecord(int sequence, int page);
    // The status of the kind becomes 2 unless an unacknowledged record of it
    // remains.
    void RefreshAcknowledgedStatus(int page, int kind);
    void AcknowledgeAllAlarmRecords(int page);
    // Each of the page's statuses that is 1 becomes 2.
    void MarkPageAcknowledged(int page);

    std::array<DCSPageStatus, kDCSPageCount> GetPageStatusList() const { return m_status; }
    // The page's records in sequence order; none for a page outside 0..59.
    std::vector<const CDCSAlarmRecord*> GetPageRecords(int page) const;
    // The record with the highest sequence number not yet acknowledged.
    const CDCSAlarmRecord* GetNewestPendingRecord(int page) const;

    // The number the next record added gets.
    int GetNextSequence() const { return m_nextSequence; }

    // Version 1, the next sequence number, then per page (10 pages in a
    // version 0 store) the count and the records. A record is filed under
    // the page and number it names itself. Loading replaces the store and
    // recomputes every page status only when the whole record was read.
    void Serialize(CArchive& ar) override;

private:
    using PageMap = std::map<int, std::unique_ptr<CDCSAlarmRecord>>;
    static int PageIndexOf(int page) { return IsDCSPageKey(page) ? page : 0; }
    int& StatusOf(int page, int kind);
    void RecomputeAllStatuses();

    std::array<PageMap, kDCSPageCount> m_pages;
    std::array<DCSPageStatus, kDCSPageCount> m_status{};
    int m_nextSequence = 1;
};
