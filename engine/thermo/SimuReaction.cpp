/*
 * Describes one chemical reaction: its species with their coefficients, its kinetics for both
 * directions and its key component. CalReactionRate works out the net rate from temperature and
 * concentrations, books the change of each species in the caller's map and keeps the rate.
 * CalReactionHeat builds on that kept rate, so it must run after the rate of the same step.
 * Serialize writes the newest record layout and reads older ones, filling in defaults for fields
 * they lack.
 */
#include "engine/thermo/SimuReaction.h"

#include "engine/core/SimuProperty.h"
#include "engine/thermo/ThermoLookup.h"
#include "platform/afx/Archive.h"

#include <cmath>
#include <utility>

// The schema stays 0 here; the record layout is told by the version number that Serialize writes
// first.
IMPLEMENT_SERIAL(CSimuReaction, CBaseSimuObject, VERSIONABLE_SCHEMA | 0)

namespace {

// Serialize compares the version read with the one at which each field joined the record. A
// further field needs a higher number here and a check of its own there.
constexpr std::int32_t kReactionVersion = 7;
// uint32 material ID and int32 coefficient.
constexpr std::uint64_t kSpeciesEntryBytes = 4 + 4;

// A key component read from a file is a fresh object, or a back-reference to
// one read earlier from the same archive. Every reaction that holds it
// shares its ownership.
std::shared_ptr<CSimuMaterial> AdoptReadMaterial(CSimuMaterial* material)
{
    // Allocated once and not destroyed, because the deleter below still uses the map when a
    // reaction held in static storage is released at program exit.
    static auto* adopted = new std::map<CSimuMaterial*, std::weak_ptr<CSimuMaterial>>;
    std::weak_ptr<CSimuMaterial>& slot = (*adopted)[material];
    if (std::shared_ptr<CSimuMaterial> shared = slot.lock()) {
        return shared;
    }
    // The slot goes before the object does, so a later material allocated at the same address is
    // not mistaken for this one.
    std::shared_ptr<CSimuMaterial> shared(material, [](CSimuMaterial* released) {
        adopted->erase(released);
        delete released;
    });
    slot = shared;
    return shared;
}

// Multiplies the base as often as the exponent says and takes the reciprocal for a negative one: 2
// to the power -3 gives 1/8, and exponent 0 gives 1.
double IntegerPower(double base, int exponent)
{
    double result = 1.0;
    for (int i = 0; i < std::abs(exponent); ++i) {
        result *= base;
    }
    return exponent < 0 ? 1.0 / result : result;
}

void AppendSide(CString& text, const StoichiometryMap& species)
{
    bool first = true;
    for (const auto& [material, coefficient] : species) {
        if (!first) {
            text += " + ";
        }
        first = false;
        // A coefficient of 1 is left out, as usual in equations, so coefficients 2 and 1 give "2 X
        // + Y".
        if (coefficient > 1) {
            text.AppendFormat("%d ", coefficient);
        }
        text += material->GetFormula();
    }
}

} // namespace

CSimuReaction::CSimuReaction() = default;

CSimuReaction::CSimuReaction(DWORD reactionID) : CBaseSimuObject(reactionID) {}

// Copies the definition but not the last rate, so the copy needs its own CalReactionRate before
// its heat means anything. The phases count as defined when there are as many of them as reactants
// and products together: two reactants and one product need three. The shared ownership of a key
// read from a file is copied too, which keeps the raw key pointer valid after the original is
// gone.
CSimuReaction::CSimuReaction(const CSimuReaction& other)
    : CBaseSimuObject(other.GetID()),
      m_reactants(other.m_reactants),
      m_products(other.m_products),
      m_speciesPhases(other.m_speciesPhases),
      m_phasesDefined(other.m_reactants.size() + other.m_products.size() == other.m_speciesPhases.size()),
      m_keyMaterial(other.m_keyMaterial),
      m_keyMaterialFromFile(other.m_keyMaterialFromFile),
      m_keyCoefficient(other.m_keyCoefficient),
      m_reversible(other.m_reversible),
      m_forwardEa(other.m_forwardEa),
      m_forwardK0(other.m_forwardK0),
      m_reverseEa(other.m_reverseEa),
      m_reverseK0(other.m_reverseK0),
      m_enabled(other.m_enabled),
      m_ordersFromCoefficients(other.m_ordersFromCoefficients),
      m_reactionHeat(other.m_reactionHeat),
      m_mode(other.m_mode)
{
}

CSimuReaction::~CSimuReaction() = default;

// Compares the definition and leaves out the last rate, so a reaction that has run still equals
// one that has not.
bool CSimuReaction::IsSameReactionAs(const CSimuReaction& other) const
{
    return GetID() == other.GetID() && m_reactants == other.m_reactants && m_products == other.m_products &&
           m_speciesPhases == other.m_speciesPhases && m_phasesDefined == other.m_phasesDefined &&
           m_keyMaterial == other.m_keyMaterial && m_keyMaterialFromFile == other.m_keyMaterialFromFile &&
           m_keyCoefficient == other.m_keyCoefficient && m_reversible == other.m_reversible &&
           m_forwardEa == other.m_forwardEa && m_forwardK0 == other.m_forwardK0 && m_reverseEa == other.m_reverseEa &&
           m_reverseK0 == other.m_reverseK0 && m_enabled == other.m_enabled &&
           m_ordersFromCoefficients == other.m_ordersFromCoefficients && m_reactionHeat == other.m_reactionHeat &&
           m_mode == other.m_mode;
}

// Adding a material again replaces its coefficient rather than summing the two.
void CSimuReaction::AddReactant(CSimuMaterial* material, int coefficient)
{
    m_reactants[material] = coefficient;
}

void CSimuReaction::AddProduct(CSimuMaterial* material, int coefficient)
{
    m_products[material] = coefficient;
}

// Leaves m_phasesDefined as it is, and GetSpeciesPhase consults this map just when that flag is
// set. The copy constructor sets the flag by counting the phases.
void CSimuReaction::SetSpeciesPhase(CSimuMaterial* material, int phase)
{
    m_speciesPhases[material] = phase;
}

// Lets go of a key read from a file; the pointer given is not owned here. Serialize therefore
// restores its ownership after this call, not before.
void CSimuReaction::SetKeyMaterial(CSimuMaterial* material, int keyCoefficient)
{
    m_keyMaterial = material;
    m_keyMaterialFromFile.reset();
    m_keyCoefficient = keyCoefficient;
}

void CSimuReaction::SetForwardKinetics(double ea, double k0)
{
    m_forwardEa = ea;
    m_forwardK0 = k0;
}

void CSimuReaction::SetReverseKinetics(double ea, double k0)
{
    m_reverseEa = ea;
    m_reverseK0 = k0;
}

CString CSimuReaction::GetEquationText() const
{
    CString text;
    AppendSide(text, m_reactants);
    text += m_reversible ? "<==>" : "-->";
    AppendSide(text, m_products);
    return text;
}

// Stands in 1 for a key coefficient of 0, since the rate is divided by it.
int CSimuReaction::EffectiveKeyCoefficient() const
{
    return m_keyCoefficient == 0 ? 1 : m_keyCoefficient;
}

// Arrhenius rate of one direction: k0 times exp(-ea / rt), times each species' concentration over
// 1000, raised to its order. A species with no entry in the map stops the direction altogether.
double CSimuReaction::DirectionRate(const StoichiometryMap& species, double k0, double ea, double rt,
                                    const ReactionSpeciesMap& concentrations) const
{
    double rate = k0 * std::exp(-ea / rt);
    for (const auto& [material, coefficient] : species) {
        const auto found = concentrations.find(material);
        if (found == concentrations.end()) {
            return 0.0;
        }
        // With concentration 3000 and coefficient 2 the factor is 9 when orders follow the
        // coefficients, and 3 when each species counts with order 1.
        const int order = m_ordersFromCoefficients ? coefficient : 1;
        rate *= IntegerPower(found->second.concentration / 1000.0, order);
    }
    return rate;
}

// Adds to the change fields without resetting them, so several reactions can run over one map and
// their effects sum up.
void CSimuReaction::CalReactionRate(double t, ReactionSpeciesMap& concentrations, double volume)
{
    // Reset before the early return, so that a reaction switched off also yields no heat in
    // CalReactionHeat.
    m_rate = 0.0;
    if (!m_enabled || m_mode == MODE_OFF) {
        return;
    }
    // The temperature comes in degrees Celsius and is made absolute; 8.314 is the gas constant in
    // J/(mol K), so the activation energies are in J/mol.
    const double rt = (t + 273.15) * 8.314;
    double rate = DirectionRate(m_reactants, m_forwardK0, m_forwardEa, rt, concentrations);
    if (m_reversible) {
        // The net rate may turn negative, as with 2 forward and 5 reverse. The bookings below then
        // change sign: reactants gain and products lose.
        rate -= DirectionRate(m_products, m_reverseK0, m_reverseEa, rt, concentrations);
    }
    m_rate = rate * volume * 1000.0;
    m_keyCoefficient = EffectiveKeyCoefficient();

    // The rate counts the key component, so each species moves by rate times its coefficient over
    // the key coefficient. Rate 6 and key coefficient 3 take 2 from a reactant with coefficient 1
    // and 6 from one with coefficient 3. A material on both sides gets both bookings.
    for (auto& [material, entry] : concentrations) {
        if (const auto reactant = m_reactants.find(material); reactant != m_reactants.end()) {
            entry.change -= m_rate * reactant->second / m_keyCoefficient;
        }
        if (const auto product = m_products.find(material); product != m_products.end()) {
            entry.change += m_rate * product->second / m_keyCoefficient;
        }
    }
}

// Sums the enthalpy of the products formed less that of the reactants used, at t and p, plus the
// rate times m_reactionHeat. That term takes the full rate, while the species terms take the rate
// over the key coefficient.
double CSimuReaction::CalReactionHeat(const MixPMaterialSet* phases, int defaultPhase, double t, double p)
{
    if (std::fabs(m_rate) < 1e-10) {
        return 0.0;
    }
    const double perMole = m_rate / EffectiveKeyCoefficient();
    auto speciesEnthalpy = [&](CSimuMaterial* material) {
        const int phase = GetSpeciesPhase(material, phases);
        return material->GetEnthalpy(t, p, phase == -1 ? defaultPhase : phase);
    };
    double heat = m_rate * m_reactionHeat;
    for (const auto& [material, coefficient] : m_reactants) {
        heat -= speciesEnthalpy(material) * perMole * coefficient;
    }
    for (const auto& [material, coefficient] : m_products) {
        heat += speciesEnthalpy(material) * perMole * coefficient;
    }
    return heat;
}

// Looks at the reaction's own phases first, then takes the first listed phase whose composition
// has the material. Presence decides, not amount: an entry with value 0 counts. The answer -1
// makes CalReactionHeat use its default phase.
int CSimuReaction::GetSpeciesPhase(CSimuMaterial* material, const MixPMaterialSet* phases) const
{
    if (m_phasesDefined) {
        if (const auto found = m_speciesPhases.find(material); found != m_speciesPhases.end()) {
            return found->second;
        }
    }
    if (phases != nullptr) {
        for (const PhaseMaterialSet& entry : *phases) {
            if (entry.composition != nullptr && entry.composition->contains(material)) {
                return entry.phase;
            }
        }
    }
    return -1;
}

void CSimuReaction::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kReactionVersion << static_cast<std::int32_t>(GetID()) << m_reversible << m_forwardK0 << m_forwardEa
           << m_reverseK0 << m_reverseEa << m_ordersFromCoefficients << m_reactionHeat << m_enabled;
        ar.WriteObject(m_keyMaterial);
        ar << static_cast<std::int32_t>(m_keyCoefficient) << m_rate << m_phasesDefined
           << static_cast<std::int32_t>(m_mode);
        SerializeSpecies(ar, m_reactants, kReactionVersion);
        SerializeSpecies(ar, m_products, kReactionVersion);
        return;
    }

    std::int32_t version = 0;
    std::int32_t id = 0;
    ar >> version >> id >> m_reversible >> m_forwardK0 >> m_forwardEa >> m_reverseK0 >> m_reverseEa;
    SetID(static_cast<DWORD>(id));
    // Set before the version checks, so a field missing from an older record gets its default and
    // not a value this object held earlier.
    m_ordersFromCoefficients = true;
    m_reactionHeat = 0.0;
    m_enabled = true;
    m_rate = 0.0;
    m_phasesDefined = false;
    m_mode = MODE_NO_SWITCH;
    if (version >= 1) {
        ar >> m_ordersFromCoefficients;
    }
    if (version >= 2) {
        ar >> m_reactionHeat;
    }
    if (version >= 3) {
        ar >> m_enabled;
    }
    if (version >= 4) {
        CSimuMaterial* key = nullptr;
        ar >> key;
        // Owned at once, so a record cut after it leaks nothing.
        std::shared_ptr<CSimuMaterial> ownedKey = key != nullptr ? AdoptReadMaterial(key) : nullptr;
        std::int32_t keyCoefficient = 1;
        ar >> keyCoefficient;
        SetKeyMaterial(key, keyCoefficient);
        // Comes after SetKeyMaterial, which drops any ownership held; until here the local pointer
        // keeps the key alive.
        m_keyMaterialFromFile = std::move(ownedKey);
    } else if (const CSimuReaction* builtIn = LookupBuiltInReaction(GetID())) {
        SetKeyMaterial(builtIn->m_keyMaterial, builtIn->m_keyCoefficient);
        m_keyMaterialFromFile = builtIn->m_keyMaterialFromFile;
    } else {
        SetKeyMaterial(nullptr, 1);
    }
    if (version >= 5) {
        ar >> m_rate;
    }
    if (version >= 6) {
        ar >> m_phasesDefined;
    }
    if (version >= 7) {
        std::int32_t mode = 0;
        ar >> mode;
        m_mode = mode;
    }
    // The species come last because the size of their entries depends on the version and on
    // m_phasesDefined, both known by now.
    SerializeSpecies(ar, m_reactants, version);
    SerializeSpecies(ar, m_products, version);
}

// Writes or reads one side of the equation. An entry takes 8 bytes, or 12 when it carries a phase.
// Reading goes into the map as it stands: a material already there gets the new coefficient and
// the others stay.
void CSimuReaction::SerializeSpecies(CArchive& ar, StoichiometryMap& species, std::int32_t version)
{
    const bool withPhases = version >= 6 && m_phasesDefined;
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(species.size());
        for (const auto& [material, coefficient] : species) {
            ar << static_cast<DWORD>(material->GetID()) << static_cast<std::int32_t>(coefficient);
            if (withPhases) {
                const auto phase = m_speciesPhases.find(material);
                // A species without a phase is written as -1, which the reading side does not
                // store, so it has no phase after loading either.
                ar << static_cast<std::int32_t>(phase == m_speciesPhases.end() ? -1 : phase->second);
            }
        }
        return;
    }
    std::int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, kSpeciesEntryBytes + (withPhases ? 4 : 0));
    for (std::int32_t i = 0; i < count; ++i) {
        DWORD materialID = 0;
        std::int32_t coefficient = 0;
        std::int32_t phase = -1;
        ar >> materialID >> coefficient;
        if (withPhases) {
            ar >> phase;
        }
        CSimuMaterial* material = LookupSimuMaterial(materialID);
        // An ID the bank does not know is passed over after its whole entry has been read, so the
        // next entry still starts at the right place.
        if (material == nullptr) {
            continue;
        }
        species[material] = coefficient;
        if (phase >= 0) {
            m_speciesPhases[material] = phase;
        }
    }
}
