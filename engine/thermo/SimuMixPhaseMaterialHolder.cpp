/*
 * Keeps contents by phase: a liquid, a gas and a solid composition, and a phase list that gives
 * each listed phase its share. Contents arrive whole, by setting, copying, updating or loading, or
 * are blended in by amount; blending by share ends in a normalisation that rescales the shares and
 * works out the phase state anew. Copying and updating first try to write values in place and
 * rebuild the list when its layout differs. A source may point at this holder's own compositions,
 * so the replacing paths copy such a source before they clear anything.
 */
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"

#include "engine/core/SimuPropertyListComposition.h"
#include "engine/thermo/ThermoLookup.h"
#include "platform/afx/Archive.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// int32 phase and float64 fraction.
constexpr std::uint64_t kPhaseEntryBytes = 4 + 8;
constexpr UINT kNitrogenID = 12;

// Phase entries with compositions of their own, taken when a source aliases
// the holder it is copied into.
struct PhaseSnapshot {
    int phase;
    MaterialSet composition;
    // Tells a null composition from an empty one, so that the replay hands on null where the
    // source had null.
    bool hasComposition;
    double fraction;
};

// Copies the compositions themselves, not their addresses, so clearing the holder afterwards
// leaves the snapshot intact.
std::vector<PhaseSnapshot> TakeSnapshot(const MixPMaterialSet& list)
{
    std::vector<PhaseSnapshot> snapshot;
    snapshot.reserve(list.size());
    for (const PhaseMaterialSet& entry : list) {
        snapshot.push_back({entry.phase, entry.composition ? *entry.composition : MaterialSet{},
                            entry.composition != nullptr, entry.fraction});
    }
    return snapshot;
}

bool IsEmpty(const MaterialSet* set)
{
    return set == nullptr || set->empty();
}

} // namespace

// Ties a phase code to its member. Codes for combined phases have no composition here and give
// null, so a caller must test the result unless it has checked the phase before.
MaterialSet* CSimuMixPhaseMaterialHolder::GetPhaseComposition(int phase)
{
    switch (phase) {
    case MATERIAL_PHASE_LIQUID:
        return &m_liquidSet;
    case MATERIAL_PHASE_GAS:
        return &m_gasSet;
    case MATERIAL_PHASE_SOLID:
        return &m_solidSet;
    default:
        return nullptr;
    }
}

const MaterialSet* CSimuMixPhaseMaterialHolder::GetPhaseComposition(int phase) const
{
    // The cast is sound because the other overload writes nothing; it just picks an address.
    return const_cast<CSimuMixPhaseMaterialHolder*>(this)->GetPhaseComposition(phase);
}

// The result points into the vector: it holds until an entry is appended or the list is cleared,
// so it must not be kept across such calls.
PhaseMaterialSet* CSimuMixPhaseMaterialHolder::FindPhaseEntry(int phase)
{
    auto found = std::find_if(m_phaseList.begin(), m_phaseList.end(),
                              [phase](const PhaseMaterialSet& entry) { return entry.phase == phase; });
    return found == m_phaseList.end() ? nullptr : &*found;
}

const PhaseMaterialSet* CSimuMixPhaseMaterialHolder::FindPhaseEntry(int phase) const
{
    return const_cast<CSimuMixPhaseMaterialHolder*>(this)->FindPhaseEntry(phase);
}

// Compares addresses, not contents. A foreign composition with equal values is not an alias, and
// null is not one either.
bool CSimuMixPhaseMaterialHolder::IsOwnComposition(const MaterialSet* set) const
{
    return set == &m_liquidSet || set == &m_gasSet || set == &m_solidSet;
}

// Shares are stored as given, without regard to their sum; NormalizeMixPMaterialSet brings them
// back to 1.
void CSimuMixPhaseMaterialHolder::SetPhaseFraction(MaterialPhaseState phase, double fraction)
{
    if (!IsSinglePhase(phase) || fraction <= 0.0) {
        return;
    }
    if (PhaseMaterialSet* entry = FindPhaseEntry(phase)) {
        entry->fraction = fraction;
    } else {
        m_phaseList.push_back({phase, GetPhaseComposition(phase), fraction});
    }
}

// An unlisted phase has share 0. BlendIntoPhase relies on this: values left in the composition of
// such a phase are weighted by 0 and drop out of the blend.
double CSimuMixPhaseMaterialHolder::GetPhaseFraction(MaterialPhaseState phase) const
{
    const PhaseMaterialSet* entry = FindPhaseEntry(phase);
    return entry ? entry->fraction : 0.0;
}

double* CSimuMixPhaseMaterialHolder::SetPhaseMaterialFraction(CSimuMaterial* material, MaterialPhaseState phase,
                                                              double value)
{
    MaterialSet* set = GetPhaseComposition(phase);
    if (set == nullptr) {
        return nullptr;
    }
    auto stored = set->insert_or_assign(material, value).first;
    // A phase already listed keeps its share. Filling an empty holder's liquid and then its gas
    // leaves shares 1 and 1, which become 0.5 each when normalised.
    if (FindPhaseEntry(phase) == nullptr) {
        m_phaseList.push_back({phase, set, 1.0});
    }
    return &stored->second;
}

// Replaces one phase's composition and share. A share of exactly 1 means the phase is the whole
// contents, so the other phases go first, and this happens even if the source then proves empty.
// With any other share an empty source changes nothing.
void CSimuMixPhaseMaterialHolder::SetPhaseMaterialSet(const MaterialSet* source, double fraction,
                                                      MaterialPhaseState phase)
{
    if (!IsSinglePhase(phase)) {
        return;
    }
    // Both the clear below and the final assignment touch the holder's own compositions, so a
    // source that is one of them is copied before either runs.
    MaterialSet ownCopy;
    if (IsOwnComposition(source)) {
        ownCopy = *source;
        source = &ownCopy;
    }
    if (fraction == 1.0) {
        ClearMixPMaterialSet();
    }
    if (IsEmpty(source)) {
        return;
    }
    SetPhaseFraction(phase, fraction);
    *GetPhaseComposition(phase) = *source;
}

// Clears the holder and replays the entries through SetPhaseMaterialSet, so the order counts: an
// entry with share 1 wipes out those before it. Entries with an empty composition are not listed
// afterwards.
void CSimuMixPhaseMaterialHolder::SetMixPMaterialSet(const MixPMaterialSet* source)
{
    const bool aliased = std::any_of(source->begin(), source->end(), [this](const PhaseMaterialSet& entry) {
        return IsOwnComposition(entry.composition);
    });
    // One aliased entry is enough to need the snapshot, because the clear would empty that
    // composition before it is read.
    if (aliased) {
        const std::vector<PhaseSnapshot> snapshot = TakeSnapshot(*source);
        ClearMixPMaterialSet();
        for (const PhaseSnapshot& entry : snapshot) {
            SetPhaseMaterialSet(entry.hasComposition ? &entry.composition : nullptr, entry.fraction,
                                static_cast<MaterialPhaseState>(entry.phase));
        }
        return;
    }
    ClearMixPMaterialSet();
    for (const PhaseMaterialSet& entry : *source) {
        SetPhaseMaterialSet(entry.composition, entry.fraction, static_cast<MaterialPhaseState>(entry.phase));
    }
}

bool CSimuMixPhaseMaterialHolder::TakeOverValuesOf(const MixPMaterialSet& source, TakeOver rule)
{
    if (source.size() != m_phaseList.size()) {
        return false;
    }
    // Indexed by the phase codes 0 to 2; the IsSinglePhase test comes first in the condition below
    // so that no other code is used as an index.
    std::array<bool, 3> listed{};
    for (std::size_t n = 0; n < source.size(); ++n) {
        const PhaseMaterialSet& from = source[n];
        // Phases without a share or listed twice, empty phases of a
        // replacement and a later whole share all change the list; another
        // of this holder's compositions as the source would be read after
        // it was written.
        if (!IsSinglePhase(from.phase) || from.phase != m_phaseList[n].phase ||
            listed[static_cast<std::size_t>(from.phase)] || from.composition == nullptr || from.fraction <= 0.0) {
            return false;
        }
        if (rule == TakeOver::Replace && (from.composition->empty() || (n > 0 && from.fraction == 1.0))) {
            return false;
        }
        listed[static_cast<std::size_t>(from.phase)] = true;
        const MaterialSet* own = GetPhaseComposition(from.phase);
        // Equal sizes let the copy loop below walk both compositions in step without running past
        // the end of the target.
        if (m_phaseList[n].composition != own || (IsOwnComposition(from.composition) && from.composition != own) ||
            own->size() != from.composition->size()) {
            return false;
        }
    }
    // A replacement would clear the phases the source leaves out, so values may be written in
    // place only if those are empty already.
    if (rule == TakeOver::Replace) {
        for (int phase = MATERIAL_PHASE_LIQUID; phase <= MATERIAL_PHASE_SOLID; ++phase) {
            if (!listed[static_cast<std::size_t>(phase)] && !GetPhaseComposition(phase)->empty()) {
                return false;
            }
        }
    }
    // The materials are compared while the values are written. Target {A, B} against source {A, C}
    // writes A, then stops at C and answers false.
    for (std::size_t n = 0; n < source.size(); ++n) {
        auto target = m_phaseList[n].composition->begin();
        for (const auto& [material, value] : *source[n].composition) {
            if (target->first != material) {
                return false;
            }
            (target++)->second = value;
        }
        m_phaseList[n].fraction = source[n].fraction;
    }
    return true;
}

void CSimuMixPhaseMaterialHolder::CopyMixPMaterialSet(const MixPMaterialSet* source)
{
    if (!TakeOverValuesOf(*source, TakeOver::Replace)) {
        SetMixPMaterialSet(source);
    }
}

// Writes the source over the phase and sets materials the source lacks to 0 instead of erasing
// them. Target {A 0.4, B 0.6} with source {A 1} becomes {A 1, B 0}. A null source sets every value
// of the phase to 0.
void CSimuMixPhaseMaterialHolder::UpdatePhaseMaterialSet(const MaterialSet* source, double fraction,
                                                         MaterialPhaseState phase)
{
    if (!IsSinglePhase(phase)) {
        return;
    }
    SetPhaseFraction(phase, fraction);
    MaterialSet* target = GetPhaseComposition(phase);
    // The values are in place already when the source is the target; the share has been set above.
    if (source == target) {
        return;
    }
    if (source != nullptr) {
        for (const auto& [material, value] : *source) {
            (*target)[material] = value;
        }
    }
    for (auto& [material, value] : *target) {
        if (source == nullptr || !source->contains(material)) {
            value = 0.0;
        }
    }
}

bool CSimuMixPhaseMaterialHolder::UpdateMixPMaterialSet(const MixPMaterialSet* source)
{
    if (TakeOverValuesOf(*source, TakeOver::Update)) {
        return true;
    }
    // The source may be this holder's own phase list, which the next line clears, so its entries
    // are copied. The compositions they point at are not cleared, so the pointers remain good.
    const MixPMaterialSet entries = *source;
    m_phaseList.clear();
    for (const PhaseMaterialSet& entry : entries) {
        UpdatePhaseMaterialSet(entry.composition, entry.fraction, static_cast<MaterialPhaseState>(entry.phase));
    }
    return false;
}

void CSimuMixPhaseMaterialHolder::ClearMixPMaterialSet()
{
    m_liquidSet.clear();
    m_gasSet.clear();
    m_solidSet.clear();
    m_phaseList.clear();
}

void CSimuMixPhaseMaterialHolder::ZeroPhaseMaterialSet(MaterialPhaseState phase)
{
    if (MaterialSet* set = GetPhaseComposition(phase)) {
        for (auto& entry : *set) {
            entry.second = 0.0;
        }
    }
}

// Brings the shares to a sum of 1, normalises each listed composition that is not empty, and
// refreshes the phase state last, from the adjusted list. With an empty list it returns at once
// and the phase state stays as it was.
void CSimuMixPhaseMaterialHolder::NormalizeMixPMaterialSet()
{
    if (m_phaseList.empty()) {
        return;
    }
    double sum = 0.0;
    for (const PhaseMaterialSet& entry : m_phaseList) {
        sum += entry.fraction;
    }
    // A sum within 1e-5 of 1 is left alone, and one that close to 0 is not divided by. Shares 1
    // and 0.25 sum to 1.25 and become 0.8 and 0.2.
    if (!(std::fabs(sum - 1.0) < 1e-5 || std::fabs(sum) < 1e-5)) {
        for (PhaseMaterialSet& entry : m_phaseList) {
            entry.fraction /= sum;
        }
    }
    for (PhaseMaterialSet& entry : m_phaseList) {
        if (!IsEmpty(entry.composition)) {
            NormalizeMaterialSet(entry.composition);
        }
    }
    m_phaseState = GetMixPMaterialPhaseState(&m_phaseList);
}

// The amount is measured against the shares the holder has now: 0.25 added to normalised contents
// is a quarter of what is held, thus a fifth of the result.
void CSimuMixPhaseMaterialHolder::MixInPhaseMaterialSet(const MaterialSet* source, MaterialPhaseState phase,
                                                        double amount)
{
    MaterialSet* target = GetPhaseComposition(phase);
    if (IsEmpty(source) || amount == 0.0 || target == nullptr) {
        return;
    }
    BlendIntoPhase(phase, *target, *source, amount);
    NormalizeMaterialSet(target);
    NormalizeMixPMaterialSet();
}

void CSimuMixPhaseMaterialHolder::BlendIntoPhase(MaterialPhaseState phase, MaterialSet& target,
                                                 const MaterialSet& added, double amount)
{
    // Read before SetPhaseFraction changes it. With 1 part of {A 1} held and 0.25 parts of {B 1}
    // added, the weighted values are A 1 and B 0.25, the share is 1.25 and the composition becomes
    // A 0.8, B 0.2.
    const double held = GetPhaseFraction(phase);
    for (auto& [material, value] : target) {
        value *= held;
    }
    for (const auto& [material, value] : added) {
        double& blended = target[material];
        // A negative amount takes material out; the floor keeps a value from going below 0 when
        // more is taken than the phase holds.
        blended = std::max(0.0, blended + amount * value);
    }
    const double share = amount + held;
    SetPhaseFraction(phase, std::max(0.0, share));
    // The blend holds the phase's amounts: over the phase's share they are
    // its composition again, whatever the normalisation that follows leaves
    // within its tolerance (a trace phase, the dust a gas carries, or the
    // phase beside it would otherwise pass on its share twice).
    if (share > 0.0)
        for (auto& [material, value] : target)
            value /= share;
}

// Sums amount times composition on top of the values the phase holds, which enter the sum
// unweighted, then normalises that one composition. Neither the phase's share nor its place in the
// phase list changes.
void CSimuMixPhaseMaterialHolder::MixInMaterialSetList(MaterialSetAmountList list, MaterialPhaseState phase)
{
    MaterialSet* target = GetPhaseComposition(phase);
    if (target == nullptr) {
        return;
    }
    for (const auto& [set, amount] : list) {
        if (IsEmpty(set)) {
            continue;
        }
        for (const auto& [material, value] : *set) {
            (*target)[material] += amount * value;
        }
    }
    if (!target->empty()) {
        NormalizeMaterialSet(target);
    }
}

// Blends each source phase into the same phase here, by its share times the amount. Pure gas plus
// amount 1 of half liquid and half gas gives liquid 0.5 and gas 1.5, normalised to 0.25 and 0.75.
void CSimuMixPhaseMaterialHolder::AddMixPMaterialSet(const MixPMaterialSet* source, double amount)
{
    // BlendIntoPhase writes shares and may append to this holder's list; working on a copy keeps
    // the loop and the shares it reads unaffected if that list is the source.
    const MixPMaterialSet entries = *source;
    for (const PhaseMaterialSet& entry : entries) {
        MaterialSet* target = GetPhaseComposition(entry.phase);
        if (IsEmpty(entry.composition) || target == nullptr) {
            continue;
        }
        BlendIntoPhase(static_cast<MaterialPhaseState>(entry.phase), *target, *entry.composition,
                       entry.fraction * amount);
    }
    // Normalised once, after the last phase: doing so in between would change the shares against
    // which the remaining amounts are weighed.
    NormalizeMixPMaterialSet();
}

double* CSimuMixPhaseMaterialHolder::FillGasPhaseWithNitrogen()
{
    // Erases the gas entries, so addresses of former gas values end here. The liquid and solid
    // phases keep their compositions and shares.
    m_gasSet.clear();
    if (PhaseMaterialSet* entry = FindPhaseEntry(MATERIAL_PHASE_GAS)) {
        entry->fraction = 1.0;
    } else {
        m_phaseList.push_back({MATERIAL_PHASE_GAS, &m_gasSet, 1.0});
    }
    CSimuMaterial* nitrogen = LookupSimuMaterial(kNitrogenID);
    if (nitrogen == nullptr) {
        return nullptr;
    }
    return &m_gasSet.insert_or_assign(nitrogen, 1.0).first->second;
}

// The property receives the address of the member list, whose entries lead to the stored values. A
// null property fails the cast and is passed over.
void CSimuMixPhaseMaterialHolder::DoRegisterMixPCompostion(CSimuProperty* property)
{
    if (auto* list = dynamic_cast<CSimuPropertyListComposition*>(property)) {
        list->SyncWithPhaseList(&m_phaseList);
    }
}

void CSimuMixPhaseMaterialHolder::SaveMixPMaterialSet(CArchive& ar)
{
    ar << static_cast<std::int32_t>(m_phaseList.size());
    for (const PhaseMaterialSet& entry : m_phaseList) {
        ar << static_cast<std::int32_t>(entry.phase) << entry.fraction;
        if (entry.composition != nullptr) {
            WriteMaterialSet(*entry.composition, ar);
        }
    }
}

void CSimuMixPhaseMaterialHolder::LoadMixPMaterialSet(CArchive& ar)
{
    std::int32_t count = 0;
    ar >> count;
    // A combined phase takes just the phase code and share, so 12 bytes is the least an entry can
    // occupy and the size the count is checked against.
    ar.CheckCount(count, kPhaseEntryBytes);
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t phase = 0;
        double fraction = 0.0;
        ar >> phase >> fraction;
        if (phase < MATERIAL_PHASE_LIQUID || phase > MATERIAL_PHASE_LIQUID_GAS_SOLID)
            throw CArchiveException(CArchiveException::badIndex, "a phase of no kind: " + std::to_string(phase));
        // Null for a combined phase, which is listed without a composition. SaveMixPMaterialSet
        // writes no composition record for such an entry, so none is read below.
        MaterialSet* composition = GetPhaseComposition(phase);
        if (PhaseMaterialSet* entry = FindPhaseEntry(phase)) {
            entry->fraction = fraction;
        } else {
            m_phaseList.push_back({phase, composition, fraction});
        }
        if (composition != nullptr) {
            ReadMaterialSet(ar, composition);
        }
    }
}
