/*
 * Converts between tag lists and the raw bytes of a data area. Each assemble or handle function
 * first makes sure that the buffer covers the whole layout, then treats the digital bits, then
 * walks the analog points at the offsets AnalogOffset gives. Nothing is kept between calls: the
 * layout follows from the format and the two list lengths alone, so writer and reader agree as
 * long as both use the same size functions.
 */
#include "plclink/DataAreaCodec.h"

#include <bit>
#include <cmath>

namespace {

constexpr double kWordScale = 27648.0;

int AnalogSize(int format)
{
    switch (format) {
    case kFormatWord: return 2;
    case kFormatReal: return 4;
    default: return 0;
    }
}

int Count(const CDataSourceList& list)
{
    return static_cast<int>(list.size());
}

bool Holds(std::size_t areaSize, int format, const CDataSourceList& digital, const CDataSourceList& analog)
{
    return static_cast<std::size_t>(CalcDataSize(format, Count(digital), Count(analog))) <= areaSize;
}

void PackDigital(const CDataSourceList& digital, std::span<BYTE> area)
{
    // The loop below only sets bits, so without this clearing a point that went back to 0 would
    // keep its old 1.
    for (int byte = 0; byte * 8 < Count(digital); ++byte)
        area[static_cast<std::size_t>(byte)] = 0;
    for (int point = 0; point < Count(digital); ++point) {
        // Point 10 lands in byte 1, bit 2. A value above 0 counts as set, so 0.5 sends 1, while a
        // negative value sends 0.
        if (digital[static_cast<std::size_t>(point)].m_dValue > 0.0)
            area[static_cast<std::size_t>(point / 8)] |= static_cast<BYTE>(1u << (point % 8));
    }
}

void UnpackDigital(std::span<const BYTE> area, CDataSourceList& digital)
{
    for (int point = 0; point < Count(digital); ++point) {
        const bool set = (area[static_cast<std::size_t>(point / 8)] >> (point % 8)) & 1u;
        digital[static_cast<std::size_t>(point)].m_dValue = set ? 1.0 : 0.0;
    }
}

void PutBigEndian(std::span<BYTE> area, int offset, std::uint32_t value, int size)
{
    // Highest byte first: for size 2 the shifts are 8 and 0, so 0x1234 is stored as 12 34.
    for (int byte = 0; byte < size; ++byte)
        area[static_cast<std::size_t>(offset + byte)] = static_cast<BYTE>(value >> (8 * (size - 1 - byte)));
}

std::uint32_t GetBigEndian(std::span<const BYTE> area, int offset, int size)
{
    std::uint32_t value = 0;
    for (int byte = 0; byte < size; ++byte)
        value = (value << 8) | area[static_cast<std::size_t>(offset + byte)];
    return value;
}

} // namespace

int DigitalPartSize(int digitalCount)
{
    // Rounds up to whole 16-bit words: 0 points take no bytes, 1 to 16 take 2, and 17 take 4.
    return 2 * ((digitalCount + 15) / 16);
}

int CalcDataSize(int format, int digitalCount, int analogCount)
{
    const int analogSize = AnalogSize(format);
    return analogSize == 0 ? 0 : DigitalPartSize(digitalCount) + analogSize * analogCount;
}

int AnalogOffset(int format, int digitalCount, int index)
{
    const int analogSize = AnalogSize(format);
    // In WORD format with 17 digital points, index 3 gives 4 + 2 * 3 = 10.
    return analogSize == 0 ? -1 : DigitalPartSize(digitalCount) + analogSize * index;
}

bool FitsDataArea(int format, int digitalCount, int analogCount)
{
    return CalcDataSize(format, digitalCount, analogCount) <= kDataAreaSize;
}

std::int16_t EncodeScaledWord(double value, double low, double high)
{
    if (high == low)
        return 0;
    // On a 0..100 range, 25 gives 6912 + 0.5, which is cut to 6912.
    const double raw = std::trunc((value - low) / (high - low) * kWordScale + 0.5);
    // NaN would slip through both comparisons below and reach the cast, whose result is then
    // undefined.
    if (std::isnan(raw))
        return 0;
    // The clamps come before the cast because converting an out-of-range double is undefined. On
    // 0..100, 150 scales to 41472 and is sent as 32767.
    if (raw <= -32768.0)
        return -32768;
    if (raw >= 32767.0)
        return 32767;
    return static_cast<std::int16_t>(raw);
}

double DecodeScaledWord(std::int16_t raw, double low, double high)
{
    return (high - low) * (raw / kWordScale) + low;
}

void AssembleDatatoPlc_WORD(const CDataSourceList& digital, const CDataSourceList& analog, std::span<BYTE> area)
{
    if (!Holds(area.size(), kFormatWord, digital, analog))
        return;
    PackDigital(digital, area);
    for (int point = 0; point < Count(analog); ++point) {
        const CDataSource& source = analog[static_cast<std::size_t>(point)];
        // The unsigned step keeps the two's complement bits, so -1 goes out as FF FF.
        const auto raw = static_cast<std::uint16_t>(EncodeScaledWord(source.m_dValue, source.m_dLowLimit, source.m_dHighLimit));
        PutBigEndian(area, AnalogOffset(kFormatWord, Count(digital), point), raw, 2);
    }
}

void AssembleDatatoPlc_IEEE754(const CDataSourceList& digital, const CDataSourceList& analog, std::span<BYTE> area)
{
    if (!Holds(area.size(), kFormatReal, digital, analog))
        return;
    PackDigital(digital, area);
    for (int point = 0; point < Count(analog); ++point) {
        const auto single = static_cast<float>(analog[static_cast<std::size_t>(point)].m_dValue);
        PutBigEndian(area, AnalogOffset(kFormatReal, Count(digital), point), std::bit_cast<std::uint32_t>(single), 4);
    }
}

void HandleDatafromPlc_WORD(std::span<const BYTE> area, CDataSourceList& digital, CDataSourceList& analog)
{
    if (!Holds(area.size(), kFormatWord, digital, analog))
        return;
    UnpackDigital(area, digital);
    for (int point = 0; point < Count(analog); ++point) {
        CDataSource& source = analog[static_cast<std::size_t>(point)];
        // The cast to a signed word restores the sign: FF FF arrives as 65535 and becomes -1.
        const auto raw = static_cast<std::int16_t>(GetBigEndian(area, AnalogOffset(kFormatWord, Count(digital), point), 2));
        source.m_dValue = DecodeScaledWord(raw, source.m_dLowLimit, source.m_dHighLimit);
    }
}

void HandleDatafromPlc_IEEE754(std::span<const BYTE> area, CDataSourceList& digital, CDataSourceList& analog)
{
    if (!Holds(area.size(), kFormatReal, digital, analog))
        return;
    UnpackDigital(area, digital);
    for (int point = 0; point < Count(analog); ++point) {
        const std::uint32_t bits = GetBigEndian(area, AnalogOffset(kFormatReal, Count(digital), point), 4);
        analog[static_cast<std::size_t>(point)].m_dValue = std::bit_cast<float>(bits);
    }
}
