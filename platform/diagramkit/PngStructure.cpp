/*
 * Walks the chunks of a PNG held in memory, from the signature on, and stops at the first one that
 * breaks a rule. The check sum table is built at compile time and serves each critical chunk.
 */
#include "platform/diagramkit/PngStructure.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
// The header chunk's data: width, height, bit depth, colour type,
// compression, filter and interlace method.
constexpr std::uint32_t kHeaderLength = 13;

// The CRC-32 of ISO 3309 that PNG chunks carry, by table.
constexpr std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

std::uint32_t Crc32(const unsigned char* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        crc = kCrcTable[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t BigEndian32(const unsigned char* bytes)
{
    // Widened before the shift: a byte of 0x80 or more would not fit a signed int once moved up by
    // 24 bits.
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

} // namespace

bool IsWholePng(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto size = static_cast<std::size_t>(bytes.size());
    if (size < kSignature.size() || std::string_view(bytes.constData(), kSignature.size()) != kSignature)
        return false;
    bool imageData = false;
    // A chunk takes 12 bytes besides its data: length, type and check sum, 4 each. "at" stays
    // within size, so the subtraction cannot wrap.
    for (std::size_t at = kSignature.size(); size - at >= 12;) {
        const std::uint32_t length = BigEndian32(data + at);
        if (length > size - at - 12)
            return false;
        const std::string_view type(bytes.constData() + at + 4, 4);
        const unsigned char* chunkData = data + at + 8;
        // A critical type starts with a capital: "I" (0x49) has bit 0x20 clear, "t" (0x74) has it
        // set.
        const bool critical = (static_cast<unsigned char>(type[0]) & 0x20u) == 0;
        // The sum covers the type and the data but not the length field.
        if (critical && Crc32(data + at + 4, length + 4) != BigEndian32(chunkData + length))
            return false;
        const bool first = at == kSignature.size();
        // Refuses both a first chunk other than the header and a second header later on.
        if (first != (type == "IHDR"))
            return false;
        if (first && (length != kHeaderLength || BigEndian32(chunkData) == 0 || BigEndian32(chunkData + 4) == 0))
            return false;
        if (type == "IDAT")
            imageData = true;
        if (type == "IEND")
            return imageData;
        at += 12 + std::size_t{length};
    }
    return false;
}
