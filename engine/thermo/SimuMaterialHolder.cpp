/*
 * Keeps one composition keyed by component pointer and leaves reading, writing and normalizing to
 * the free composition functions; an empty composition is not normalized.
 */
#include "engine/thermo/SimuMaterialHolder.h"

void CSimuMaterialHolder::LoadMaterialSet(CArchive& ar)
{
    ReadMaterialSet(ar, &m_materialSet);
}

void CSimuMaterialHolder::SaveMaterialSet(CArchive& ar)
{
    WriteMaterialSet(m_materialSet, ar);
}

double* CSimuMaterialHolder::SetMaterialFraction(CSimuMaterial* material, double value)
{
    return &m_materialSet.insert_or_assign(material, value).first->second;
}

void CSimuMaterialHolder::NormalizeMaterialSet()
{
    if (!m_materialSet.empty()) {
        ::NormalizeMaterialSet(&m_materialSet);
    }
}
