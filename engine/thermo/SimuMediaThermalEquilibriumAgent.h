#pragma once

// The contents of an evaporator: after the ordinary balance the two phases
// are brought to phase equilibrium. Liquid hotter than its bubble point at the
// vessel pressure boils; otherwise gas condenses towards its dew point. The
// heat the temperature change releases or takes becomes vaporised or
// condensed moles, solved together with the vessel pressure.

#include "engine/thermo/SimuMediaAgent.h"

class CSimuMediaThermalEquilibriumAgent : public CSimuMediaAgent {
    DECLARE_SERIAL(CSimuMediaThermalEquilibriumAgent)

public:
    CSimuMediaThermalEquilibriumAgent();

    // The base record, then int32 0 and the gas, liquid, vaporised and
    // condensed amounts.
    void Serialize(CArchive& ar) override;
    void ResetSystemCoolCondition() override;
    void DoSimulationOnce(double dt) override;

    double EquilibriumGasMole() const { return m_gasAmount; }
    double EquilibriumLiquidMole() const { return m_liquidAmount; }
    double VaporisedMole() const { return m_vaporisedAmount; }
    double CondensedMole() const { return m_condensedAmount; }
    // Bubble or dew temperature of the last evaluation (-1000 when none).
    double EquilibriumTemperature() const { return m_equilibriumTemperature; }

protected:
    // A light gas the liquid took in (one that cannot stay liquid at the
    // contents' temperature and the vessel's pressure) rises into the gas
    // as it is; the contents' heat stays, and their temperature follows
    // from it.
    void TransferBetweenPhases(PhaseAmounts& amounts, double& H) override;

private:
    void Equilibrate(double dt);
    // Moles that boil (condense) at P, limited to the liquid (gas) present;
    // e receives the equilibrium vapour (liquid). A gas that cannot stay
    // liquid at the contents' temperature does not condense: it leaves e,
    // and a gas of nothing else has no dew temperature.
    double BoilAt(double P, MaterialSet* e);
    double CondenseAt(double P, MaterialSet* e);
    // Moles that change phase (direction 1 boiling out of the liquid, -1
    // condensing out of the gas; from and held that phase's composition and
    // moles): the heat released by taking the contents from the heat the
    // balance left them to Te, divided by the molar heat of vaporisation of
    // e at Te, within [0, held]; 0 when that heat is 0. Where e asks of a
    // component more than the phase holds, the others make it up, as many
    // moles as the heat pays for at their own heat of vaporisation, and e
    // becomes what moves.
    double PhaseChangeMoles(double Te, MaterialSet* e, const MaterialSet& from, double held, double direction);
    // The temperature after the phase change: the equilibrium one where the
    // change reached it, else the one the contents' heat (J, held at T
    // before the change) gives.
    double SettledTemperature(double T, double heat, bool reachedEquilibrium);

    double m_gasAmount = 0;
    double m_liquidAmount = 0;
    double m_vaporisedAmount = 0;
    double m_condensedAmount = 0;
    double m_equilibriumTemperature = 0;
};
