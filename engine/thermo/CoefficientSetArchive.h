#pragma once

// Per-component coefficient maps that media agents and column models keep,
// and their archive forms: int32 count, then per entry in ascending material
// ID the uint32 material ID and the coefficients as float64. Readers add to
// the target and skip IDs that the component bank does not hold.

#include "engine/thermo/CoefficientRecords.h"
#include "engine/thermo/MaterialSet.h"

#include <map>

class CArchive;

using ActivitySet = std::map<CSimuMaterial*, Activityies, CMaterialSortFunctor>;
using EquilPFacSet = std::map<CSimuMaterial*, EquilPFacs, CMaterialSortFunctor>;
using PhaseEquilFacSet = std::map<CSimuMaterial*, PhaseEquilFacs, CMaterialSortFunctor>;

// a0 ... a6
void WriteActivitySet(CArchive& ar, const ActivitySet& set);
void ReadActivitySet(ActivitySet* set, CArchive& ar);
// A, B, C, Tmin, Tmax
void WriteEquilPFacSet(CArchive& ar, const EquilPFacSet& set);
void ReadEquilPFacSet(CArchive& ar, EquilPFacSet* set);
// a, b
void WritePhaseEquilFacSet(CArchive& ar, const PhaseEquilFacSet& set);
void ReadPhaseEquilFacSet(CArchive& ar, PhaseEquilFacSet* set);
