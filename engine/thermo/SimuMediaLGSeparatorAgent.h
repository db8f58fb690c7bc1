#pragma once

// The contents of a gas separator: of the gas that the feed streams bring in
// a tick, a configured share of each component is caught and moved into the
// liquid (droplets, a washed-out component); the rest stays gas.

#include "engine/thermo/SimuMediaAgent.h"

class CSimuMediaLGSeparatorAgent : public CSimuMediaAgent {
    DECLARE_SERIAL(CSimuMediaLGSeparatorAgent)

public:
    CSimuMediaLGSeparatorAgent();

    // The base record, then the efficiency set.
    void Serialize(CArchive& ar) override;
    void DoSimulationOnce(double dt) override;
    // Shares of each feed gas component that are separated (used clamped to
    // [0, 1]).
    void SetMaterialSeparatorEffSet(MaterialSet efficiencies) override { m_efficiencies = std::move(efficiencies); }
    const MaterialSet& GetMaterialSeparatorEffSet() const { return m_efficiencies; }

    // Moles separated in the last tick, their composition and the
    // temperature of the pooled feed gas.
    double SeparatedMole() const { return m_separatedAmount; }
    const MaterialSet& SeparatedMaterialSet() const { return m_separatedComposition; }
    double FeedGasTemperature() const { return m_feedGasTemperature; }

protected:
    // The separated moles pass from the gas into the liquid and give up their
    // heat of condensation at the feed gas temperature.
    void TransferBetweenPhases(PhaseAmounts& amounts, double& H) override;

private:
    void SeparateFeedGas(double dt);

    MaterialSet m_efficiencies;
    double m_separatedAmount = 0;
    MaterialSet m_separatedComposition;
    double m_feedGasTemperature = 20.0;
};
