/*
 * Files alarm and warning records per page and keeps a status for each page and kind in step with
 * them. Adding a record sets the status directly, acknowledging moves it to 2 once nothing is
 * pending, and removing or loading recounts it from the records. The sequence number serves as map
 * key and as age, so walks over a page run from oldest to newest. Record pointers handed out
 * remain owned by the maps and become invalid when the record is removed or the store is loaded.
 */
#include "dcs/DCSAlarmReacordManager.h"

#include "dcs/DCSTimeTexts.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <cstdint>
#include <limits>

IMPLEMENT_SERIAL(CDCSAlarmReacordManager, CObject, 1 | VERSIONABLE_SCHEMA)

namespace {

constexpr std::int32_t kStoreVersion = 1;
constexpr int kAlarmRecordOldPageCount = 10;

bool IsAlarmKind(int kind) { return kind == kDCSAlarmKind || kind == kDCSWarningKind; }

} // namespace

CDCSAlarmReacordManager::CDCSAlarmReacordManager() = default;

CDCSAlarmReacordManager::~CDCSAlarmReacordManager() = default;

// Gives a reference into m_status, for reading and writing. The page indexes the array directly,
// so callers check it first; a kind other than the alarm kind selects the warning status.
int& CDCSAlarmReacordManager::StatusOf(int page, int kind)
{
    DCSPageStatus& status = m_status[static_cast<std::size_t>(page)];
    return kind == kDCSAlarmKind ? status.alarm : status.warning;
}

CDCSAlarmRecord* CDCSAlarmReacordManager::AddAlarmRecord(int page, const CString& tag, const CString& pageName,
                                                         int kind)
{
    if (!IsDCSPageKey(page) || !IsAlarmKind(kind))
        return nullptr;
    const DCSLocalTime now = DCSLocalTimeNow();
    auto record = std::make_unique<CDCSAlarmRecord>();
    record->m_nSequence = m_nextSequence;
    record->m_nPage = page;
    record->m_strTag = tag;
    record->m_strPageName = pageName;
    record->m_nKind = kind;
    record->m_strDate = FormatAlarmDate(now);
    record->m_strTime = FormatAlarmTime(now);
    // Taken before the move empties the unique_ptr; the object itself does not change its address,
    // so the pointer stays good once the map owns it.
    CDCSAlarmRecord* added = record.get();
    InsertRecord(std::move(record));
    // Advanced only after filing, so an exception on the way uses up no number.
    ++m_nextSequence;
    // One unacknowledged record is enough for status 1 whatever the others are, so no recount is
    // needed.
    StatusOf(page, kind) = 1;
    return added;
}

// Leaves the page status and m_nextSequence alone; AddAlarmRecord and Serialize bring both up to
// date themselves.
void CDCSAlarmReacordManager::InsertRecord(std::unique_ptr<CDCSAlarmRecord> record)
{
    if (!record)
        return;
    const int sequence = record->m_nSequence;
    m_pages[static_cast<std::size_t>(PageIndexOf(record->m_nPage))].insert_or_assign(sequence, std::move(record));
}

CDCSAlarmRecord* CDCSAlarmReacordManager::FindAlarmRecord(int page, const CString& tag, int kind) const
{
    if (!IsDCSPageKey(page))
        return nullptr;
    // Acknowledged records match as well.
    for (const auto& [sequence, record] : m_pages[static_cast<std::size_t>(page)]) {
        if (record->m_strTag == tag && record->m_nKind == kind)
            return record.get();
    }
    return nullptr;
}

void CDCSAlarmReacordManager::RemoveAlarmRecord(CDCSAlarmRecord* record)
{
    if (!record)
        return;
    // The same mapping as in InsertRecord, so a record naming a page out of range is found again
    // on page 0.
    const int page = PageIndexOf(record->m_nPage);
    PageMap& records = m_pages[static_cast<std::size_t>(page)];
    const auto found = records.find(record->m_nSequence);
    // The number alone is not enough: unless the entry holds this very object, a different record
    // with the same number would be deleted. The record is read before this check, so the pointer
    // must still be live.
    if (found == records.end() || found->second.get() != record)
        return;
    // Keeps the record alive until the function ends, because the recount needs its kind after the
    // entry is gone.
    const std::unique_ptr<CDCSAlarmRecord> removed = std::move(found->second);
    records.erase(found);
    RecomputePageStatus(page, removed->m_nKind);
}

void CDCSAlarmReacordManager::RecomputePageStatus(int page, int kind)
{
    if (!IsDCSPageKey(page) || !IsAlarmKind(kind))
        return;
    // A pending record settles the result at 1 and ends the loop, while an acknowledged one sets 2
    // only provisionally. Acknowledged then pending gives 1, two acknowledged give 2, and no
    // record of the kind gives 0.
    int status = 0;
    for (const auto& [sequence, record] : m_pages[static_cast<std::size_t>(page)]) {
        if (record->m_nKind != kind)
            continue;
        if (!record->m_bAcknowledged) {
            status = 1;
            break;
        }
        status = 2;
    }
    StatusOf(page, kind) = status;
}

void CDCSAlarmReacordManager::AcknowledgeAlarmRecord(int sequence, int page)
{
    if (!IsDCSPageKey(page))
        return;
    PageMap& records = m_pages[static_cast<std::size_t>(page)];
    const auto found = records.find(sequence);
    if (found == records.end())
        return;
    // Must come before the refresh, which would otherwise still count this record as pending.
    found->second->m_bAcknowledged = true;
    RefreshAcknowledgedStatus(page, found->second->m_nKind);
}

void CDCSAlarmReacordManager::RefreshAcknowledgedStatus(int page, int kind)
{
    if (!IsDCSPageKey(page) || !IsAlarmKind(kind))
        return;
    const PageMap& records = m_pages[static_cast<std::size_t>(page)];
    const bool pending = std::any_of(records.begin(), records.end(), [kind](const auto& entry) {
        return entry.second->m_nKind == kind && !entry.second->m_bAcknowledged;
    });
    // Nothing pending includes no record at all, so the caller must know the page holds one of
    // this kind, as AcknowledgeAlarmRecord does; RecomputePageStatus gives 0 for that case.
    if (!pending)
        StatusOf(page, kind) = 2;
}

void CDCSAlarmReacordManager::AcknowledgeAllAlarmRecords(int page)
{
    if (!IsDCSPageKey(page))
        return;
    for (auto& [sequence, record] : m_pages[static_cast<std::size_t>(page)])
        record->m_bAcknowledged = true;
    MarkPageAcknowledged(page);
}

void CDCSAlarmReacordManager::MarkPageAcknowledged(int page)
{
    if (!IsDCSPageKey(page))
        return;
    for (const int kind : {kDCSAlarmKind, kDCSWarningKind}) {
        // Only 1 changes, so a kind without records stays at 0.
        if (StatusOf(page, kind) == 1)
            StatusOf(page, kind) = 2;
    }
}

std::vector<const CDCSAlarmRecord*> CDCSAlarmReacordManager::GetPageRecords(int page) const
{
    std::vector<const CDCSAlarmRecord*> records;
    if (!IsDCSPageKey(page))
        return records;
    for (const auto& [sequence, record] : m_pages[static_cast<std::size_t>(page)])
        records.push_back(record.get());
    return records;
}

const CDCSAlarmRecord* CDCSAlarmReacordManager::GetNewestPendingRecord(int page) const
{
    const std::vector<const CDCSAlarmRecord*> records = GetPageRecords(page);
    // The list runs in ascending numbers, so the first pending record met from the back is the
    // newest: with 3, 5 and 8 held and 8 acknowledged, the result is 5. A page out of range gives
    // an empty list and so null.
    const auto newest = std::find_if(records.rbegin(), records.rend(),
                                     [](const CDCSAlarmRecord* record) { return !record->m_bAcknowledged; });
    return newest == records.rend() ? nullptr : *newest;
}

void CDCSAlarmReacordManager::RecomputeAllStatuses()
{
    for (int page = 0; page < kDCSPageCount; ++page) {
        RecomputePageStatus(page, kDCSAlarmKind);
        RecomputePageStatus(page, kDCSWarningKind);
    }
}

void CDCSAlarmReacordManager::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kStoreVersion << std::int32_t{m_nextSequence};
        for (const PageMap& records : m_pages) {
            ar << static_cast<std::int32_t>(records.size());
            for (const auto& [sequence, record] : records)
                record->Serialize(ar);
        }
        return;
    }
    std::int32_t version = 0;
    std::int32_t nextSequence = 0;
    ar >> version >> nextSequence;
    // Held in 64 bits so that adding one to a record number of 2147483647 cannot overflow before
    // the range check below.
    std::int64_t next = nextSequence;
    // Everything is read into a local store, so an exception while reading leaves the present
    // records and statuses untouched.
    CDCSAlarmReacordManager loaded;
    // A block only tells how many records to read, since each record goes to the page it names
    // itself. After a version 0 load the pages past the tenth are therefore empty unless a record
    // names one.
    const int pageCount = version == 0 ? kAlarmRecordOldPageCount : kDCSPageCount;
    for (int block = 0; block < pageCount; ++block) {
        std::int32_t count = 0;
        ar >> count;
        ar.CheckCount(count, CDCSAlarmRecord::kMinStoredSize);
        for (std::int32_t i = 0; i < count; ++i) {
            auto record = std::make_unique<CDCSAlarmRecord>();
            record->Serialize(ar);
            // A damaged counter must not hand out a number a record holds.
            next = std::max(next, std::int64_t{record->m_nSequence} + 1);
            loaded.InsertRecord(std::move(record));
        }
    }
    // The largest int is refused too: the next record would take it, and the increment after that
    // would overflow.
    if (next >= std::numeric_limits<int>::max())
        throw CArchiveException(CArchiveException::genericException, "the alarm records' numbers are used up");
    // Only the maps are taken over; the local store's statuses were never computed, so they are
    // recounted here.
    m_pages = std::move(loaded.m_pages);
    RecomputeAllStatuses();
    m_nextSequence = static_cast<int>(next);
}
