#pragma once

// Compositions: component -> mole fraction (or amount while mixing), ordered
// by material ID. The map is node based, so an entry keeps its address for
// as long as it exists; composition properties bind to those addresses.

#include "engine/thermo/MaterialPhaseState.h"
#include "engine/thermo/SimuMaterial.h"

#include <map>
#include <vector>

class CArchive;

// Orders components by material ID, never by address.
struct CMaterialSortFunctor {
    bool operator()(const CSimuMaterial* a, const CSimuMaterial* b) const { return a->GetID() < b->GetID(); }
};

using MaterialSet = std::map<CSimuMaterial*, double, CMaterialSortFunctor>;

// One phase of a mixed-phase composition. Inside a holder the composition
// points at that holder's own composition of the phase.
struct PhaseMaterialSet {
    int phase = MATERIAL_PHASE_LIQUID;
    MaterialSet* composition = nullptr;
    double fraction = 0.0;
};

// Phase entries in the order they were added.
using MixPMaterialSet = std::vector<PhaseMaterialSet>;

// Components by pointer, not owned (for instance a condenser's
// non-condensable components).
using MaterialList = std::vector<CSimuMaterial*>;

// Divides every value by the sum unless the sum lies within 1e-5 of 1 or 0.
void NormalizeMaterialSet(MaterialSet* set);
// Divides every value by the sum unless the sum is exactly 1 or exactly 0.
void NormalizeMaterialFractions(MaterialSet* set);

MaterialPhaseState GetMixPMaterialPhaseState(const MixPMaterialSet* list);

// int32 count, then per entry in ascending ID: uint32 material ID, float64.
void WriteMaterialSet(const MaterialSet& set, CArchive& ar);
// The same bytes, as the column and separator records write them; like
// every write, a loading archive raises the read-only archive exception.
void StoreMaterialSet(CArchive& ar, const MaterialSet* set);
// Adds to the target (replacing values of components present); IDs that the
// component bank does not hold are skipped.
void ReadMaterialSet(CArchive& ar, MaterialSet* set);

// int32 count, then the uint32 material IDs in list order.
void WriteMaterialList(CArchive& ar, const MaterialList* list);
// Appends the components the bank holds; other IDs are skipped.
void ReadMaterialList(MaterialList* list, CArchive& ar);
