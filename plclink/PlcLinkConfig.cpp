/*
 * Stores and loads the PLC link's configuration and tells whether a link could use it. Serialize
 * runs both directions over the same member order, kStoredInts and then the four lists, so the
 * saving and loading branches have to change together. CheckForLink tests the values one after the
 * other and ends with the two area sizes, which WriteAreaSize and ReadAreaSize work out from the
 * tag lists.
 */
#include "plclink/PlcLinkConfig.h"

#include "platform/afx/Archive.h"
#include "plclink/DataAreaCodec.h"

#include <arpa/inet.h>

#include <cstdint>

namespace {

// Two empty texts, three doubles and the ID.
constexpr std::uint64_t kMinStoredPointSize = 1 + 1 + 3 * 8 + 4;

void SaveIODataList(CArchive& ar, const CDataSourceList& list)
{
    ar << static_cast<std::int32_t>(list.size());
    for (const CDataSource& point : list) {
        ar << point.m_strTagName << point.m_strDescription << point.m_dValue << point.m_dHighLimit
           << point.m_dLowLimit << point.m_nDataID;
    }
}

// Appends to the list without clearing it; Serialize passes the empty lists of a fresh
// configuration.
void LoadIODataList(CArchive& ar, CDataSourceList& list)
{
    std::int32_t count = 0;
    ar >> count;
    // The count comes from the archive, so it is checked against the smallest point, 30 bytes,
    // before a point is read: 10 points need at least 300 bytes.
    ar.CheckCount(count, kMinStoredPointSize);
    for (std::int32_t index = 0; index < count; ++index) {
        CDataSource point;
        ar >> point.m_strTagName >> point.m_strDescription >> point.m_dValue >> point.m_dHighLimit >>
            point.m_dLowLimit >> point.m_nDataID;
        list.push_back(point);
    }
}

// The ints of the part, in their stored order.
constexpr int CPlcLinkConfig::*kStoredInts[] = {
    &CPlcLinkConfig::m_nRack,
    &CPlcLinkConfig::m_nSlot,
    &CPlcLinkConfig::m_nConnectionType,
    &CPlcLinkConfig::m_nAsyncMode,
    &CPlcLinkConfig::m_nDBToPlc,
    &CPlcLinkConfig::m_nDBFromPlc,
    &CPlcLinkConfig::m_nStartOffsetToPlc,
    &CPlcLinkConfig::m_nStartOffsetFromPlc,
    &CPlcLinkConfig::m_nDigitalCountToPlc,
    &CPlcLinkConfig::m_nAnalogCountToPlc,
    &CPlcLinkConfig::m_nDigitalCountFromPlc,
    &CPlcLinkConfig::m_nAnalogCountFromPlc,
    &CPlcLinkConfig::m_nDataFormat,
    &CPlcLinkConfig::m_nPlcType,
};

CString OutOfRange(const char* what, int value, int low, int high)
{
    CString text;
    text.Format("%s %d 不在 %d..%d 之内", what, value, low, high);
    return text;
}

} // namespace

void CPlcLinkConfig::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strIP;
        for (const auto member : kStoredInts)
            ar << static_cast<std::int32_t>(this->*member);
        for (const CDataSourceList* list : {&m_DigitalToPlc, &m_AnalogToPlc, &m_DigitalFromPlc, &m_AnalogFromPlc})
            SaveIODataList(ar, *list);
        return;
    }
    CPlcLinkConfig loaded;
    ar >> loaded.m_strIP;
    for (const auto member : kStoredInts) {
        // Storing casts to 32 bits, so loading reads 32 bits too and the format does not follow
        // the width of int.
        std::int32_t value = 0;
        ar >> value;
        loaded.*member = value;
    }
    for (CDataSourceList* list : {&loaded.m_DigitalToPlc, &loaded.m_AnalogToPlc, &loaded.m_DigitalFromPlc,
                                  &loaded.m_AnalogFromPlc})
        LoadIODataList(ar, *list);
    *this = std::move(loaded);
}

// Counts the lists, not the stored count members, so a count that differs from its list has no
// effect here.
int CPlcLinkConfig::WriteAreaSize() const
{
    return CalcDataSize(m_nDataFormat, static_cast<int>(m_DigitalToPlc.size()), static_cast<int>(m_AnalogToPlc.size()));
}

int CPlcLinkConfig::ReadAreaSize() const
{
    return CalcDataSize(m_nDataFormat, static_cast<int>(m_DigitalFromPlc.size()),
                        static_cast<int>(m_AnalogFromPlc.size()));
}

CString CPlcLinkConfig::CheckForLink() const
{
    in_addr address{};
    // inet_pton takes dotted decimal alone, so a host name fails here.
    if (inet_pton(AF_INET, m_strIP.GetString(), &address) != 1)
        return "\"" + m_strIP + "\" 不是 IPv4 地址";
    // Rack and slot share one TSAP byte, 3 bits and 5 bits, hence 7 and 31 as the highest values.
    if (m_nRack < 0 || m_nRack > 7)
        return OutOfRange("机架号", m_nRack, 0, 7);
    if (m_nSlot < 0 || m_nSlot > 31)
        return OutOfRange("槽号", m_nSlot, 0, 31);
    if (m_nConnectionType < 1 || m_nConnectionType > 3)
        return OutOfRange("连接类型", m_nConnectionType, 1, 3);
    if (m_nDBToPlc < 1 || m_nDBToPlc > 255)
        return OutOfRange("DB 块号（写入 PLC）", m_nDBToPlc, 1, 255);
    if (m_nDBFromPlc < 1 || m_nDBFromPlc > 255)
        return OutOfRange("DB 块号（读自 PLC）", m_nDBFromPlc, 1, 255);
    if (m_nStartOffsetToPlc < 0 || m_nStartOffsetFromPlc < 0)
        return "起始偏移量为负数";
    // An area of exactly kDataAreaSize bytes still passes.
    if (WriteAreaSize() > kDataAreaSize)
        return "写入 PLC 的位号表超过 400 字节";
    if (ReadAreaSize() > kDataAreaSize)
        return "读自 PLC 的位号表超过 400 字节";
    return CString();
}

CString DescribePlcTarget(const CPlcLinkConfig& config)
{
    CString text;
    text.Format("%s (Rack=%d, Slot=%d)", config.m_strIP.GetString(), config.m_nRack, config.m_nSlot);
    return text;
}
