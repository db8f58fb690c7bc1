#pragma once

// A stoichiometric equation between components with Arrhenius kinetics for
// the forward and, when reversible, the reverse direction.

#include "engine/core/BaseSimuObject.h"
#include "engine/thermo/MaterialSet.h"
#include "platform/afx/String.h"

#include <cstdint>
#include <map>
#include <memory>

// What a reactor knows of one species in the current step.
struct ReactionSpeciesEntry {
    // mol per m3 of holdup
    double concentration = 0.0;
    // mol produced (positive) or consumed (negative) by all reactions
    double change = 0.0;
};

using ReactionSpeciesMap = std::map<CSimuMaterial*, ReactionSpeciesEntry, CMaterialSortFunctor>;
using StoichiometryMap = std::map<CSimuMaterial*, int, CMaterialSortFunctor>;

class CSimuReaction : public CBaseSimuObject {
    DECLARE_SERIAL(CSimuReaction)

public:
    // Mode of a reaction with an on/off switch.
    enum Mode : int { MODE_NO_SWITCH = 0, MODE_OFF = 1, MODE_ON = 2 };

    CSimuReaction();
    explicit CSimuReaction(DWORD reactionID);
    // Takes every setting; phases are defined when every species has one;
    // the rate starts at 0.
    CSimuReaction(const CSimuReaction& other);
    CSimuReaction& operator=(const CSimuReaction&) = delete;
    ~CSimuReaction() override;

    // The same equation on the same component objects, with the same phases,
    // key component, kinetics, heat and switches (the rate of the last step
    // aside).
    bool IsSameReactionAs(const CSimuReaction& other) const;

    // Version 7; older records are read with their defaults.
    void Serialize(CArchive& ar) override;

    void AddReactant(CSimuMaterial* material, int coefficient);
    void AddProduct(CSimuMaterial* material, int coefficient);
    void SetSpeciesPhase(CSimuMaterial* material, int phase);

    // For instance "2 H2 + CO-->CH4O".
    CString GetEquationText() const;
    // T in degrees C, volume in m3: sets the rate (mol/s) and moves every
    // species' change by rate x coefficient / key coefficient.
    void CalReactionRate(double t, ReactionSpeciesMap& concentrations, double volume);
    // Heat released at the current rate, with the species' enthalpies at T
    // and P (Pa) in their phases.
    double CalReactionHeat(const MixPMaterialSet* phases, int defaultPhase, double t, double p);
    // The species' own phase when phases are defined, else the first phase
    // whose composition holds it; -1 when none does.
    int GetSpeciesPhase(CSimuMaterial* material, const MixPMaterialSet* phases) const;

    const StoichiometryMap& GetReactants() const { return m_reactants; }
    const StoichiometryMap& GetProducts() const { return m_products; }
    const std::map<CSimuMaterial*, int, CMaterialSortFunctor>& GetSpeciesPhases() const { return m_speciesPhases; }
    bool ArePhasesDefined() const { return m_phasesDefined; }
    void SetPhasesDefined(bool defined) { m_phasesDefined = defined; }
    CSimuMaterial* GetKeyMaterial() const { return m_keyMaterial; }
    void SetKeyMaterial(CSimuMaterial* material, int keyCoefficient);
    int GetKeyCoefficient() const { return m_keyCoefficient; }
    bool IsReversible() const { return m_reversible; }
    void SetReversible(bool reversible) { m_reversible = reversible; }
    // Activation energies in J/mol; pre-exponential factors in the rate's units.
    double GetForwardEa() const { return m_forwardEa; }
    double GetForwardK0() const { return m_forwardK0; }
    double GetReverseEa() const { return m_reverseEa; }
    double GetReverseK0() const { return m_reverseK0; }
    void SetForwardKinetics(double ea, double k0);
    void SetReverseKinetics(double ea, double k0);
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool AreOrdersFromCoefficients() const { return m_ordersFromCoefficients; }
    void SetOrdersFromCoefficients(bool fromCoefficients) { m_ordersFromCoefficients = fromCoefficients; }
    double GetReactionHeat() const { return m_reactionHeat; }
    void SetReactionHeat(double heat) { m_reactionHeat = heat; }
    double GetRate() const { return m_rate; }
    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }

private:
    double DirectionRate(const StoichiometryMap& species, double k0, double ea, double rt,
                         const ReactionSpeciesMap& concentrations) const;
    int EffectiveKeyCoefficient() const;
    void SerializeSpecies(CArchive& ar, StoichiometryMap& species, std::int32_t version);

    StoichiometryMap m_reactants;
    StoichiometryMap m_products;
    std::map<CSimuMaterial*, int, CMaterialSortFunctor> m_speciesPhases;
    bool m_phasesDefined = false;
    CSimuMaterial* m_keyMaterial = nullptr;
    // Owns a key component read from a file (shared with copies and with
    // reactions that referred to the same stored object).
    std::shared_ptr<CSimuMaterial> m_keyMaterialFromFile;
    int m_keyCoefficient = 1;
    bool m_reversible = false;
    double m_forwardEa = 0.0;
    double m_forwardK0 = 0.0;
    double m_reverseEa = 0.0;
    double m_reverseK0 = 0.0;
    bool m_enabled = true;
    bool m_ordersFromCoefficients = true;
    double m_reactionHeat = 0.0;
    double m_rate = 0.0;
    int m_mode = MODE_NO_SWITCH;
};
