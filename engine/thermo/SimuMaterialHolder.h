#pragma once

// A single-phase holder: one composition.

#include "engine/thermo/MaterialSet.h"

class CArchive;

class CSimuMaterialHolder {
public:
    CSimuMaterialHolder() = default;
    virtual ~CSimuMaterialHolder() = default;
    CSimuMaterialHolder(const CSimuMaterialHolder&) = delete;
    CSimuMaterialHolder& operator=(const CSimuMaterialHolder&) = delete;

    // The composition record; loading adds to what the holder holds.
    virtual void LoadMaterialSet(CArchive& ar);
    virtual void SaveMaterialSet(CArchive& ar);

    // Stores the value (adding the entry) and returns its address.
    double* SetMaterialFraction(CSimuMaterial* material, double value);
    void NormalizeMaterialSet();

    MaterialSet* GetComposition() { return &m_materialSet; }
    const MaterialSet* GetComposition() const { return &m_materialSet; }

protected:
    MaterialSet m_materialSet;
};
