/*
 * Keeps a list of watched tags and a bounded history of values for each, fed from the data
 * center's items. RefreshTagValues appends one sample to each tag whose item is found by ID, and
 * the getters read those histories by list index. SelectTag lets the user pick an item and passes
 * it to RegisterTag, while Serialize stores just the tag list. Without a data center, refreshing
 * and selecting do nothing, but stored tags can still be loaded and read.
 */
#include "workbench/EvalutionSystemAgent.h"

#include "platform/afx/Archive.h"
#include "processdata/ProcessDataItem.h"
#include "processdata/ProcessHoldane.h"

#include <algorithm>
#include <cstdint>

namespace {

// The smallest stored tag: two empty texts and the ID.
constexpr std::uint64_t kMinStoredTagSize = 1 + 4 + 1;

} // namespace

CEvalutionSystemAgent::CEvalutionSystemAgent(CProcessHoldane* dataCenter) : m_dataCenter(dataCenter) {}

void CEvalutionSystemAgent::DoTagInitialize() {}

void CEvalutionSystemAgent::RefreshTagValues()
{
    if (!m_dataCenter)
        return;
    for (Tag& tag : m_tags) {
        CProcessDataItem* item = m_dataCenter->GetProcessDataItemByID(tag.id);
        if (!item) {
            // Its device deleted: the tag holds no values, as after reopening.
            tag.samples.clear();
            continue;
        }
        // Dropping the oldest sample first keeps the history at kMaxSamples at most: the 14401st
        // value pushes out the first.
        if (tag.samples.size() >= kMaxSamples)
            tag.samples.pop_front();
        tag.samples.push_back(item->GetData());
    }
}

void CEvalutionSystemAgent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(m_tags.size());
        for (const Tag& tag : m_tags)
            ar << tag.name << tag.id << tag.text;
        return;
    }
    std::int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, kMinStoredTagSize);
    // The tags are read into a separate list, so a read that throws part-way leaves m_tags as it
    // was.
    std::vector<Tag> loaded(static_cast<std::size_t>(count));
    for (Tag& tag : loaded)
        ar >> tag.name >> tag.id >> tag.text;
    m_tags.insert(m_tags.end(), loaded.begin(), loaded.end());
}

const CEvalutionSystemAgent::Tag* CEvalutionSystemAgent::FindTag(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_tags.size()))
        return nullptr;
    return &m_tags[static_cast<std::size_t>(index)];
}

double CEvalutionSystemAgent::GetTagValue(int index)
{
    const Tag* tag = FindTag(index);
    return tag && !tag->samples.empty() ? tag->samples.back() : 0.0;
}

std::vector<double> CEvalutionSystemAgent::GetTagValues(int index, int count)
{
    const Tag* tag = FindTag(index);
    if (!tag || count <= 0)
        return {};
    // With 10 samples, a count of 3 gives the last three, oldest first; a count of 20 gives all
    // 10.
    const std::size_t taken = std::min(tag->samples.size(), static_cast<std::size_t>(count));
    return std::vector<double>(tag->samples.end() - static_cast<std::ptrdiff_t>(taken), tag->samples.end());
}

int CEvalutionSystemAgent::GetTagIndex(CString name)
{
    // The search runs from the end, so of two tags with the same name, which loading can produce,
    // the later one is found.
    for (int index = static_cast<int>(m_tags.size()) - 1; index >= 0; --index) {
        if (m_tags[static_cast<std::size_t>(index)].name == name)
            return index;
    }
    return -1;
}

CString CEvalutionSystemAgent::SelectTag()
{
    if (!m_dataCenter)
        return CString();
    CProcessDataItem* item = m_dataCenter->DoSelectDataSourceItem();
    if (!item)
        return CString();
    Tag tag;
    tag.id = item->GetID();
    tag.name = item->GetCaption();
    RegisterTag(tag);
    return tag.name;
}

void CEvalutionSystemAgent::RegisterTag(Tag tag)
{
    const auto same = std::find_if(m_tags.begin(), m_tags.end(),
                                   [&tag](const Tag& held) { return held.name == tag.name; });
    // Only the ID is taken over; the held tag keeps its index and its text.
    if (same != m_tags.end())
        same->id = tag.id;
    else
        m_tags.push_back(std::move(tag));
}
