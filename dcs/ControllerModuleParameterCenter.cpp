/*
 * Maps each tag to a borrowed record pointer, with tags that differ only in case sharing one key.
 * The key is a copy of the tag made at filing, so a record has to be refiled after its tag
 * changes. Lookups hand out the stored pointer itself, so a record must be taken out before it is
 * destroyed.
 */
#include "dcs/ControllerModuleParameterCenter.h"

#include "dcs/HaldrinState.h"


IMPLEMENT_SERIAL(CControllerModuleParameterCenter, CObject, 0 | VERSIONABLE_SCHEMA)

void CControllerModuleParameterCenter::AddModuleParameter(PIDModuleParameters* record)
{
    if (!record || record->Tag.IsEmpty())
        return;
    // An existing key keeps its spelling: a record tagged "fic1" filed over "FIC1" replaces the
    // pointer, but the key still reads "FIC1".
    m_records.insert_or_assign(record->Tag, record);
}

PIDModuleParameters* CControllerModuleParameterCenter::GetPIDModuleParameterFromDCS(const CString& tag) const
{
    const auto found = m_records.find(tag);
    return found == m_records.end() ? nullptr : found->second;
}

void CControllerModuleParameterCenter::UpdateModuleParameterWithDCSName(const CString& oldTag,
                                                                        PIDModuleParameters* record)
{
    // A change of case alone also finds the record's own entry here, and erasing it first lets the
    // new spelling become the key.
    if (const auto old = m_records.find(oldTag); old != m_records.end() && old->second == record)
        m_records.erase(old);
    AddModuleParameter(record);
}

void CControllerModuleParameterCenter::RemoveModuleParameter(const CString& tag)
{
    m_records.erase(tag);
}

void CControllerModuleParameterCenter::RemoveModuleParameterRecord(const PIDModuleParameters* record)
{
    // Searches by pointer rather than by tag, so an entry whose key no longer matches the record's
    // tag is found too.
    std::erase_if(m_records, [record](const auto& entry) { return entry.second == record; });
}

std::vector<PIDModuleParameters*> CControllerModuleParameterCenter::GetRecords() const
{
    std::vector<PIDModuleParameters*> records;
    records.reserve(m_records.size());
    for (const auto& [tag, record] : m_records)
        records.push_back(record);
    return records;
}

void CControllerModuleParameterCenter::Serialize(CArchive&)
{
}

CControllerModuleParameterCenter* GetModuleParameterCenter()
{
    return CHaldrinState::GetParameterCenter();
}
