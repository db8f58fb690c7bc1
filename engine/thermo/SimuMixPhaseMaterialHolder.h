#pragma once

// The contents of a device, stream, stream line or media agent by phase: a
// liquid, a gas and a solid composition and the phase list whose entries
// point at them. Operations that keep an entry set its value to 0 rather
// than erase it, so properties bound to entry addresses stay valid;
// ClearMixPMaterialSet and SetPhaseMaterialSet erase entries.

#include "engine/thermo/MaterialSet.h"

#include <utility>
#include <vector>

class CArchive;
class CSimuProperty;

// (composition, amount) pairs summed into one phase.
using MaterialSetAmountList = std::vector<std::pair<MaterialSet*, double>>;

class CSimuMixPhaseMaterialHolder {
public:
    CSimuMixPhaseMaterialHolder() = default;
    virtual ~CSimuMixPhaseMaterialHolder() = default;
    // A whole contents is copied with SetMixPMaterialSet or
    // UpdateMixPMaterialSet, so that every phase entry points at its own
    // holder's compositions.
    CSimuMixPhaseMaterialHolder(const CSimuMixPhaseMaterialHolder&) = delete;
    CSimuMixPhaseMaterialHolder& operator=(const CSimuMixPhaseMaterialHolder&) = delete;

    // int32 n, then per phase entry: int32 phase, float64 fraction and, for
    // phases 0-2, the composition record. Loading merges into what the
    // holder holds: a phase already listed takes the stored fraction.
    virtual void LoadMixPMaterialSet(CArchive& ar);
    virtual void SaveMixPMaterialSet(CArchive& ar);

    // Ignored when fraction <= 0; appends the phase when it is not listed.
    void SetPhaseFraction(MaterialPhaseState phase, double fraction);
    double GetPhaseFraction(MaterialPhaseState phase) const;
    // Stores the value (adding the entry) and lists the phase with fraction
    // 1 when absent; returns the address of the stored value.
    double* SetPhaseMaterialFraction(CSimuMaterial* material, MaterialPhaseState phase, double value);
    void SetPhaseMaterialSet(const MaterialSet* source, double fraction, MaterialPhaseState phase);
    void SetMixPMaterialSet(const MixPMaterialSet* source);
    // The same result as SetMixPMaterialSet, but when that result lists the
    // phases and holds the materials the holder lists and holds now, only
    // the fractions and values are written and every entry stays where it
    // is: holders that take over the same contents every tick neither
    // allocate nor move the entries their properties are bound to.
    void CopyMixPMaterialSet(const MixPMaterialSet* source);
    void UpdatePhaseMaterialSet(const MaterialSet* source, double fraction, MaterialPhaseState phase);
    // Answers true when the source listed the phases the holder lists, in
    // order, with the materials the holder holds: then only the fractions
    // and values were written and the layout stayed as it was.
    bool UpdateMixPMaterialSet(const MixPMaterialSet* source);
    void ClearMixPMaterialSet();
    void ZeroPhaseMaterialSet(MaterialPhaseState phase);
    void NormalizeMixPMaterialSet();
    void MixInPhaseMaterialSet(const MaterialSet* source, MaterialPhaseState phase, double amount);
    void MixInMaterialSetList(MaterialSetAmountList list, MaterialPhaseState phase);
    void AddMixPMaterialSet(const MixPMaterialSet* source, double amount);
    // Gas := pure nitrogen (material 12) with fraction 1; returns the address
    // of the nitrogen value, null when the bank has no nitrogen.
    double* FillGasPhaseWithNitrogen();
    // Brings a list-composition property in step with the phase list: one
    // composition child per listed phase, one percent child per component,
    // each bound to its entry here. Nothing for any other property.
    void DoRegisterMixPCompostion(CSimuProperty* property);

    // The holder's composition of phase 0, 1 or 2; null for other codes.
    MaterialSet* GetPhaseComposition(int phase);
    const MaterialSet* GetPhaseComposition(int phase) const;
    MixPMaterialSet* GetPhaseList() { return &m_phaseList; }
    const MixPMaterialSet* GetPhaseList() const { return &m_phaseList; }
    // A MaterialPhaseState, as NormalizeMixPMaterialSet last found it.
    double GetMixPhaseState() const { return m_phaseState; }
    void SetMixPhaseState(double phaseState) { m_phaseState = phaseState; }

protected:
    MaterialSet m_liquidSet;
    MaterialSet m_gasSet;
    MaterialSet m_solidSet;
    MixPMaterialSet m_phaseList;
    double m_phaseState = MATERIAL_PHASE_LIQUID;

private:
    // Blends amount parts of added into the phase's composition target,
    // which stands for the phase's fraction of what was mixed so far: it is
    // weighted by that fraction before the flow joins it.
    void BlendIntoPhase(MaterialPhaseState phase, MaterialSet& target, const MaterialSet& added, double amount);
    // How a whole contents is taken over: UpdateMixPMaterialSet keeps the
    // compositions of phases the source does not list, SetMixPMaterialSet
    // clears them (and a later entry with the whole share clears the
    // earlier ones).
    enum class TakeOver { Update, Replace };
    // Takes the source over that way, writing only fractions and values,
    // when doing so leaves the phase list and the materials of every
    // composition as they are. False otherwise; the fractions and values of
    // leading entries may be written already then, and the caller takes the
    // source over in full, which writes the same values again.
    bool TakeOverValuesOf(const MixPMaterialSet& source, TakeOver rule);
    PhaseMaterialSet* FindPhaseEntry(int phase);
    const PhaseMaterialSet* FindPhaseEntry(int phase) const;
    bool IsOwnComposition(const MaterialSet* set) const;
};
