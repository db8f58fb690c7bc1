/*
 * Stores and restores one alarm record as a plain run of fields, whose order both branches must
 * share.
 */
#include "dcs/DCSAlarmRecord.h"

#include "platform/afx/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CDCSAlarmRecord, CObject, 0 | VERSIONABLE_SCHEMA)

void CDCSAlarmRecord::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Four 32-bit numbers, one byte and four strings of at least one byte each make up the 21
        // bytes of kMinStoredSize, so a change of layout affects both.
        ar << std::int32_t{0} << std::int32_t{m_nSequence} << std::int32_t{m_nPage} << m_strTag << m_strPageName
           << std::int32_t{m_nKind} << m_strTime << BYTE{m_bAcknowledged ? BYTE{1} : BYTE{0}} << m_strDate;
        return;
    }
    std::int32_t version = 0;
    std::int32_t sequence = 0;
    std::int32_t page = 0;
    std::int32_t kind = 0;
    BYTE acknowledged = 0;
    // Read into a temporary so that an exception midway leaves this record unchanged.
    CDCSAlarmRecord read;
    ar >> version >> sequence >> page >> read.m_strTag >> read.m_strPageName >> kind >> read.m_strTime >>
        acknowledged >> read.m_strDate;
    read.m_nSequence = sequence;
    read.m_nPage = page;
    read.m_nKind = kind;
    read.m_bAcknowledged = acknowledged != 0;
    *this = read;
}
