#pragma once

// The contents of a vessel holding two immiscible liquids. The liquid of every
// feed stream is split component by component between the two liquids by the
// configured efficiencies; the outlets draw from the first liquid and, once it
// is exhausted, from the second. There is no gas space and no pressure.
// The first liquid is the holder's liquid composition with the base amount.

#include "engine/thermo/SimuMediaAgent.h"

class CSimuMediaLLSeparatorAgent : public CSimuMediaAgent {
    DECLARE_SERIAL(CSimuMediaLLSeparatorAgent)

public:
    CSimuMediaLLSeparatorAgent();

    // The base record, the efficiency set, the second amount and the second
    // composition.
    void Serialize(CArchive& ar) override;
    void ResetSystemCoolCondition() override;
    void DoSimulationOnce(double dt) override;
    // The phases are not used: both liquids are balanced.
    void DoMassHeatTransferBalance(MaterialPhaseState phases, double dt) override;
    // Share of each feed component that goes to the second liquid (used
    // clamped to [0, 1]).
    void SetMaterialSeparatorEffSet(MaterialSet efficiencies) override { m_efficiencies = std::move(efficiencies); }
    const MaterialSet& GetMaterialSeparatorEffSet() const { return m_efficiencies; }

    double GetSecondMole() const { return m_secondAmount; }
    const MaterialSet& GetSecondMaterialSet() const { return m_secondComposition; }
    // The feed of the present tick for each liquid.
    double FirstFeedMole() const { return m_firstFeedAmount; }
    double SecondFeedMole() const { return m_secondFeedAmount; }

private:
    void SplitFeed(double dt);

    double m_secondAmount = 0;
    MaterialSet m_secondComposition;
    MaterialSet m_efficiencies;
    double m_firstFeedAmount = 0;
    double m_secondFeedAmount = 0;
    MaterialSet m_firstFeedComposition;
    MaterialSet m_secondFeedComposition;
    double m_feedEnthalpy = 0;
};
