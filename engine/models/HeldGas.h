#pragma once

// Gas a vessel holds, in moles, with its composition: what boils off into
// it is added, and what its outlet streams carry in a step leaves it. The
// lines those streams belong to are limited to what it holds before the
// devices step, so it never gives out gas it does not hold.

#include "engine/thermo/MaterialSet.h"

class CArchive;
class CSimuStream;

class CHeldGas {
public:
    double Moles() const { return m_moles; }
    const MaterialSet& Composition() const { return m_composition; }
    MaterialSet& Composition() { return m_composition; }

    // Moles of that composition come in.
    void Add(const MaterialSet& composition, double moles);
    // Holds that many moles of the composition and nothing else, its
    // fractions taken as shares; nothing for no moles or no composition.
    void Hold(const MaterialSet& composition, double moles);
    // What the stream carries in the step (its flow as moles per step)
    // leaves; a flow into the vessel comes in. Nothing without a stream.
    void TakeCarried(const CSimuStream* stream);
    // Adds what is held to the tally.
    void AddTo(MaterialSet& tally) const;
    void Clear();

    // The moles, then the composition.
    void Write(CArchive& ar) const;
    void Read(CArchive& ar);

private:
    double m_moles = 0.0;
    MaterialSet m_composition;
};
