/*
 * Moves coefficients between per-device maps and the components of the shared bank, finding each
 * component by its material ID. One group of functions reads what the bank holds, PutIntoBank
 * writes, and the swap classes join the two: snapshot and write on construction, write back on
 * destruction. Swaps that overlap on a component must end in the reverse order of their start, or
 * the last one to end leaves another device's values in the bank.
 */
#include "engine/thermo/BankCoefficients.h"

#include "engine/core/BaseQuorvel.h"
#include "engine/core/SimuEngine.h"
#include "engine/thermo/SimuMaterialBank.h"

#include "engine/thermo/ActivtyFunctor.h"
#include "engine/thermo/EquilPFunctor.h"
#include "engine/thermo/HenryFunctor.h"
#include "engine/thermo/PhaseEquilibriumFunctor.h"
#include "engine/thermo/ThermoLookup.h"

namespace {

template <typename Set, typename Functor>
Set BankValuesOf(const Set& components, Functor* (CSimuMaterial::*functorOf)() const)
{
    Set held;
    for (const auto& [key, coefficients] : components) {
        // Value-initialised, so a component without the functor, or one whose GetCoefficients
        // writes nothing, is recorded as zeros.
        typename Set::mapped_type values{};
        const CSimuMaterial* material = LookupSimuMaterial(key->GetID());
        if (const Functor* functor = material ? (material->*functorOf)() : nullptr)
            functor->GetCoefficients(values);
        held.emplace_hint(held.end(), key, values);
    }
    return held;
}

template <typename Set, typename Functor>
void PutValues(const Set& coefficients, Functor* (CSimuMaterial::*functorOf)() const)
{
    for (const auto& [key, values] : coefficients) {
        const CSimuMaterial* material = LookupSimuMaterial(key->GetID());
        if (Functor* functor = material ? (material->*functorOf)() : nullptr)
            functor->SetCoefficients(values);
    }
}

} // namespace

ActivitySet BankActivityOf(const ActivitySet& components)
{
    return BankValuesOf(components, &CSimuMaterial::GetActivityFunctor);
}

EquilPFacSet BankEquilPFacOf(const EquilPFacSet& components)
{
    return BankValuesOf(components, &CSimuMaterial::GetEquilPFunctor);
}

PhaseEquilFacSet BankPhaseEquilFacOf(const PhaseEquilFacSet& components)
{
    return BankValuesOf(components, &CSimuMaterial::GetPhaseEquilibriumFunctor);
}

SectionHenryMap BankHenryOf(const SectionHenryMap& solutes)
{
    SectionHenryMap held;
    for (const auto& [id, solvents] : solutes) {
        const CSimuMaterial* material = LookupSimuMaterial(id);
        // Unlike BankValuesOf, an ID the bank lacks gets no entry here.
        if (material == nullptr)
            continue;
        HenryCoefficientMap own;
        if (const CHenryFunctor* functor = material->GetHenryFunctor())
            functor->GetCoefficients(own);
        // Entered even when empty, so that putting the snapshot back hands over the empty map and
        // lent data does not stay behind.
        held.emplace_hint(held.end(), id, std::move(own));
    }
    return held;
}

SectionHenryMap HenryOfOnly(const SectionHenryMap& henry)
{
    SectionHenryMap only;
    CBaseQuorvel* engine = GetSimuEngine();
    if (engine == nullptr)
        return only;
    // Walks the bank and not the argument. With 1, 3 and 10 in the bank and data for 10 and 99,
    // the result has 1 and 3 empty, 10 with its data, and no 99.
    for (const auto& [id, material] : engine->GetSimuMaterialBank()->GetMaterials()) {
        const auto own = henry.find(id);
        only.emplace_hint(only.end(), id, own != henry.end() ? own->second : HenryCoefficientMap{});
    }
    return only;
}

SectionHenryMap BankHenrySet()
{
    // The empty argument yields each bank ID with an empty map; BankHenryOf takes only the IDs
    // from it and reads the live values.
    return BankHenryOf(HenryOfOnly({}));
}

void PutIntoBank(const ActivitySet& activity)
{
    PutValues(activity, &CSimuMaterial::GetActivityFunctor);
}

void PutIntoBank(const EquilPFacSet& equilPFac)
{
    PutValues(equilPFac, &CSimuMaterial::GetEquilPFunctor);
}

void PutIntoBank(const PhaseEquilFacSet& phaseEquilFac)
{
    PutValues(phaseEquilFac, &CSimuMaterial::GetPhaseEquilibriumFunctor);
}

void PutIntoBank(const SectionHenryMap& henry)
{
    for (const auto& [id, solvents] : henry) {
        if (CSimuMaterial* material = LookupSimuMaterial(id))
            material->SetHenryCoefficients(solvents);
    }
}

// The member initialisers run before the body, so the snapshots hold the bank's values from before
// the device's are written.
CBankCoefficientSwap::CBankCoefficientSwap(const ActivitySet& activity, const EquilPFacSet& equilPFac)
    : m_savedActivity(BankActivityOf(activity)), m_savedEquilPFac(BankEquilPFacOf(equilPFac))
{
    PutIntoBank(activity);
    PutIntoBank(equilPFac);
}

CBankCoefficientSwap::~CBankCoefficientSwap()
{
    PutIntoBank(m_savedActivity);
    PutIntoBank(m_savedEquilPFac);
}

// Solutes absent from the map keep their Henry data; a map from HenryOfOnly empties those too.
CBankHenrySwap::CBankHenrySwap(const SectionHenryMap& henry) : m_saved(BankHenryOf(henry))
{
    PutIntoBank(henry);
}

CBankHenrySwap::~CBankHenrySwap()
{
    PutIntoBank(m_saved);
}

CBankPhaseEquilSwap::CBankPhaseEquilSwap(const PhaseEquilFacSet& phaseEquilFac)
    : m_saved(BankPhaseEquilFacOf(phaseEquilFac))
{
    PutIntoBank(phaseEquilFac);
}

CBankPhaseEquilSwap::~CBankPhaseEquilSwap()
{
    PutIntoBank(m_saved);
}
