#pragma once

// The record pieces of the tray columns: section tray counts, child
// devices, per-section Henry data and port locations. Ints are 32-bit,
// doubles 64-bit; a damaged piece raises the archive exception before
// anything is built from it.

#include "engine/thermo/CoefficientRecords.h"
#include "engine/thermo/ConnPointLocationSet.h"

#include <cstdint>
#include <span>

class CArchive;
class CSimuConnDevice;

// The int record version; one below 0 or above newest is damage, named
// after the record ("a distillation column record").
std::int32_t ReadRecordVersion(CArchive& ar, std::int32_t newest, const char* record);

// Whether a column can be built from the counts: at least one section, and
// at least two trays in every section (a tray links to the trays above and
// below it in its own section).
bool AreValidSectionTrayCounts(const SectionTrayCounts& counts);

// int count, then the counts.
void WriteSectionTrayCounts(CArchive& ar, const SectionTrayCounts& counts);
// Replaces the counts. Damage: counts no column can be built from, or more
// trays and pools than the bytes left could hold records of.
void ReadSectionTrayCounts(CArchive& ar, SectionTrayCounts& counts);

// int count, then each child's own record.
void WriteChildDevices(CArchive& ar, std::span<CSimuConnDevice* const> children);
// Loads the children already built; a stored count unlike theirs is damage.
void ReadChildDevices(CArchive& ar, std::span<CSimuConnDevice* const> children);

// int solute count; per solute int ID and int solvent count; per solvent
// int ID and A, B, C, D, Tmax, Tmin.
void WriteSectionHenryMap(CArchive& ar, const SectionHenryMap& henry);
// Adds or replaces the stored entries.
void ReadSectionHenryMap(CArchive& ar, SectionHenryMap& henry);
// int count, then each section's map.
void WriteHenrySectionSet(CArchive& ar, const HenrySectionSet& sections);
// Appends the stored maps.
void ReadHenrySectionSet(CArchive& ar, HenrySectionSet& sections);

// The form of WriteConnPointLocationSet; entries whose point ID matches no
// point of the device are read and dropped.
void ReadConnPointLocationSet(CArchive& ar, CSimuConnDevice& device, ConnPointLocationSet& locations);
