#pragma once

// The built-in components of the component bank and their default Henry
// coefficient sets.

#include "engine/thermo/CoefficientRecords.h"

#include <map>
#include <memory>

class CSimuMaterial;

constexpr UINT kBuiltInMaterialCount = 23;

// A fresh built-in component (IDs 1 to 23) with an empty Henry solvent map;
// null for any other ID.
std::unique_ptr<CSimuMaterial> MakeBuiltInMaterial(UINT materialID);

// Solute material ID -> (solvent material ID -> coefficients).
std::map<UINT, HenryCoefficientMap> MakeDefaultHenrySets();
