/*
 * Shows the stored pair of constants of a material as the single number K and stores an edited K
 * as a pair again. The overrides work on m_constants, whose entries decide which materials are
 * listed when the page is built.
 */
#include "engine/dialogs/TabExtractionConfgDlg.h"

#include "engine/thermo/PhaseEquilibriumFunctor.h"
#include "engine/thermo/SimuMaterial.h"

#include <algorithm>

CTabExtractionConfgDlg::CTabExtractionConfgDlg(PhaseEquilFacSet& constants, QWidget* parent)
    : CMaterialCoefficientPage({{"相平衡系数", {"K="}}}, parent), m_constants(constants)
{
    std::vector<CSimuMaterial*> materials;
    for (const auto& entry : m_constants)
        materials.push_back(entry.first);
    ListMaterials(materials);
}

std::vector<double> CTabExtractionConfgDlg::ValuesOf(CSimuMaterial& material) const
{
    const auto found = m_constants.find(&material);
    if (found == m_constants.end())
        return {0.0};
    const PhaseEquilFacs& k = found->second;
    // A pair (2, 4) shows 0.5; StoreValues turns that into (0.5, 1), which shows 0.5 again.
    return {k.b == 0.0 ? kAbsentValue : k.a / k.b};
}

void CTabExtractionConfgDlg::AddEntries(CSimuMaterial& material)
{
    // Equal halves give K = 1 to a material without a functor.
    PhaseEquilFacs own{1.0, 1.0};
    if (const CPhaseEquilibriumFunctor* functor = material.GetPhaseEquilibriumFunctor())
        functor->GetCoefficients(own);
    m_constants[&material] = own;
}

void CTabExtractionConfgDlg::RemoveEntries(CSimuMaterial& material)
{
    m_constants.erase(&material);
}

void CTabExtractionConfgDlg::StoreValues(CSimuMaterial& material, const std::vector<double>& values)
{
    m_constants[&material] = {std::max(values[0], 0.0), 1.0};
}
