#include "engine/thermo/LiquidRange.h"

#include "engine/thermo/CompositionArithmetic.h"
#include "engine/thermo/EnthalpyFunctor.h"
#include "engine/thermo/SimuMaterial.h"

bool CannotStayLiquid(CSimuMaterial* material, double T, double P)
{
    const auto* law = material ? dynamic_cast<const CEnthalpyRegressionFunctor*>(material->GetEnthalpyFunctor())
                               : nullptr;
    return law && T > law->m_liquidTmax && material->GetEquilP(T) > P;
}

GasInLiquid WhatCannotStayLiquid(const MaterialSet& liquid, double T, double P)
{
    GasInLiquid gas;
    for (const auto& [component, fraction] : liquid) {
        if (fraction > 0.0 && CannotStayLiquid(component, T, P)) {
            gas.composition[component] = fraction;
            gas.share += fraction;
        }
    }
    if (gas.share > 0.0)
        gas.composition = GetNormalizedMaterialSet(std::move(gas.composition));
    return gas;
}
