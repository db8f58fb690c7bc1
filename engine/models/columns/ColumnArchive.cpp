/*
 * Stores and loads the pieces that a tray column's record is put together from. Each writer puts a
 * 32-bit count before its entries and the matching reader takes the fields back in the same order,
 * so the two must change together. Every entry count read goes through ReadCount, which holds it
 * against the bytes left before it sizes a vector or drives a loop. The tray counts have to be
 * loaded before the children, which are built from them and only then filled.
 */
#include "engine/models/columns/ColumnArchive.h"

#include "engine/core/SimuConnDevice.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>

namespace {

// The fewest bytes a stored tray or pool can take: its device part and its
// numbers alone exceed this.
constexpr std::uint64_t kMinChildRecordSize = 64;
// A solute without solvents still takes its ID and a solvent count of 0, 4 + 4 bytes.
constexpr std::uint64_t kMinSoluteRecordSize = 8;
// An int ID and six doubles, 52 bytes; it has to follow the fields WriteSectionHenryMap puts out
// per solvent.
constexpr std::uint64_t kMinSolventRecordSize = 4 + 6 * 8;
constexpr std::uint64_t kMinLocationRecordSize = 12;
constexpr std::uint64_t kMinCountSize = 4;

// A damaged count has to fail here, before anything is allocated for it: 1000 solvents pass only
// with 52000 bytes left.
std::int32_t ReadCount(CArchive& ar, std::uint64_t minRecordSize)
{
    std::int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, minRecordSize);
    return count;
}

} // namespace

// Versions from 0 up to and including newest pass: with newest at 2, a 3 or a -1 raises badSchema.
std::int32_t ReadRecordVersion(CArchive& ar, std::int32_t newest, const char* record)
{
    std::int32_t version = 0;
    ar >> version;
    if (version < 0 || version > newest)
        throw CArchiveException(CArchiveException::badSchema, std::string(record) + " of an unknown version");
    return version;
}

bool AreValidSectionTrayCounts(const SectionTrayCounts& counts)
{
    return !counts.empty() && std::ranges::all_of(counts, [](int count) { return count >= 2; });
}

void WriteSectionTrayCounts(CArchive& ar, const SectionTrayCounts& counts)
{
    ar << static_cast<std::int32_t>(counts.size());
    for (int count : counts)
        ar << static_cast<std::int32_t>(count);
}

// Fills a local set and moves it over last, so the caller's counts stay as they were when a check
// throws.
void ReadSectionTrayCounts(CArchive& ar, SectionTrayCounts& counts)
{
    SectionTrayCounts read(static_cast<std::size_t>(ReadCount(ar, kMinCountSize)));
    for (int& count : read) {
        std::int32_t value = 0;
        ar >> value;
        count = value;
    }
    if (!AreValidSectionTrayCounts(read))
        throw CArchiveException(CArchiveException::badIndex, "a column section holds fewer than two trays");
    // Each section has one pool besides its trays: sections of 5 and 3 trays make 8 + 2 = 10
    // children, at least 640 bytes. The sum is 64-bit because large stored counts could overflow
    // an int.
    const std::int64_t children =
        std::accumulate(read.begin(), read.end(), std::int64_t{0}) + static_cast<std::int64_t>(read.size());
    ar.CheckCount(children, kMinChildRecordSize);
    counts = std::move(read);
}

void WriteChildDevices(CArchive& ar, std::span<CSimuConnDevice* const> children)
{
    ar << static_cast<std::int32_t>(children.size());
    for (CSimuConnDevice* child : children)
        child->Serialize(ar);
}

// The children must stand in the order they were written in, as each reads on from where the one
// before it stopped.
void ReadChildDevices(CArchive& ar, std::span<CSimuConnDevice* const> children)
{
    const std::int32_t count = ReadCount(ar, kMinChildRecordSize);
    if (static_cast<std::size_t>(count) != children.size())
        throw CArchiveException(CArchiveException::badIndex, "a column's stored children do not match its sections");
    for (CSimuConnDevice* child : children)
        child->Serialize(ar);
}

void WriteSectionHenryMap(CArchive& ar, const SectionHenryMap& henry)
{
    ar << static_cast<std::int32_t>(henry.size());
    for (const auto& [solute, solvents] : henry) {
        ar << static_cast<std::int32_t>(solute) << static_cast<std::int32_t>(solvents.size());
        for (const auto& [solvent, c] : solvents)
            ar << static_cast<std::int32_t>(solvent) << c.A << c.B << c.C << c.D << c.Tmax << c.Tmin;
    }
}

void ReadSectionHenryMap(CArchive& ar, SectionHenryMap& henry)
{
    const std::int32_t solutes = ReadCount(ar, kMinSoluteRecordSize);
    for (std::int32_t i = 0; i < solutes; ++i) {
        std::int32_t solute = 0;
        ar >> solute;
        const std::int32_t solvents = ReadCount(ar, kMinSolventRecordSize);
        // Made even where no solvent follows, so a solute stored with an empty map comes back with
        // one.
        HenryCoefficientMap& entries = henry[static_cast<UINT>(solute)];
        for (std::int32_t j = 0; j < solvents; ++j) {
            std::int32_t solvent = 0;
            HenryRegressionCoefs c;
            ar >> solvent >> c.A >> c.B >> c.C >> c.D >> c.Tmax >> c.Tmin;
            entries[static_cast<UINT>(solvent)] = c;
        }
    }
}

void WriteHenrySectionSet(CArchive& ar, const HenrySectionSet& sections)
{
    ar << static_cast<std::int32_t>(sections.size());
    for (const SectionHenryMap& section : sections)
        WriteSectionHenryMap(ar, section);
}

void ReadHenrySectionSet(CArchive& ar, HenrySectionSet& sections)
{
    const std::int32_t count = ReadCount(ar, kMinCountSize);
    for (std::int32_t i = 0; i < count; ++i)
        ReadSectionHenryMap(ar, sections.emplace_back());
}

void ReadConnPointLocationSet(CArchive& ar, CSimuConnDevice& device, ConnPointLocationSet& locations)
{
    const std::int32_t count = ReadCount(ar, kMinLocationRecordSize);
    for (std::int32_t i = 0; i < count; ++i) {
        DWORD id = 0;
        std::int32_t number = 0;
        std::int32_t kind = 0;
        ar >> id >> number >> kind;
        // All three fields are read before the lookup, so an entry without a point still leaves
        // the archive at the next one. The device's points must have their IDs by now.
        if (CSimuConnPoint* point = device.GetConnPointByID(id))
            locations[point] = {number, kind};
    }
}
