#pragma once

// CSimuMediaAgent: the lumped contents of one vessel. The vessel that owns it
// hands it the streams that enter and leave, the heat it receives and a
// position code; once per tick the agent balances material and enthalpy over
// the step, takes the temperature from the enthalpy (lagged when asked) and
// sets the owner's gas pressure from the ideal-gas law against the gas that
// leaves at that pressure. The owner reads back temperature, compositions and
// level. Subclasses change the step: flash, gas/liquid and liquid/liquid
// separation, thermal equilibrium, tray without holdup.
//
// Units: mol, kg, degrees Celsius, Pa, J.

#include "engine/core/BaseSimuObject.h"
#include "engine/core/HolderScale.h"
#include "engine/thermo/BankCoefficients.h"
#include "engine/thermo/CoefficientSetArchive.h"
#include "engine/thermo/DynamicCompensation.h"
#include "engine/thermo/MaterialSet.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"

#include <array>
#include <functional>
#include <vector>

class CArchive;
class CSimuConnDevice;
class CSimuStream;

// How a vessel stands: 0 a vertical cylinder, 1 a horizontal one.
enum DEVICEFORM : int { DEVICEFORM_VERTICAL = 0, DEVICEFORM_HORIZONTAL = 1 };

class CSimuMediaAgent : public CBaseSimuObject, public CSimuMixPhaseMaterialHolder {
    DECLARE_SERIAL(CSimuMediaAgent)

public:
    // Stream amounts (mol per step) below this carry no heat; a molar heat of
    // vaporisation below this moves no moles.
    static constexpr double kNegligibleMoles = 1e-10;
    static constexpr double kNoLatentHeat = 1e-10;
    // The lag history holds this many stages, so the lag order is 1 to 9.
    static constexpr int kCompensateStages = 10;
    static constexpr int kMaxCompensateOrder = kCompensateStages - 1;

    explicit CSimuMediaAgent(UINT position = 0);
    ~CSimuMediaAgent() override;

    // Copies the contents, the settings, the stream lists and the coefficient
    // maps; not the object ID, caption or properties.
    CSimuMediaAgent& operator=(const CSimuMediaAgent& other);

    // Written without a class tag at the end of the owner's record.
    void Serialize(CArchive& ar) override;

    virtual void ResetSystemCoolCondition();
    virtual void DoMassHeatTransferBalance(MaterialPhaseState phases, double dt);
    virtual void DoSimulationOnce(double dt);
    virtual double GetDensityByPhase(MaterialPhaseState phases, double P);
    virtual double GetMolecularWeightByPhase(MaterialPhaseState phases);
    virtual ActivitySet GetActivity() { return m_activity; }
    virtual EquilPFacSet GetEquilPFac() { return m_equilPFac; }
    virtual void SetActivity(ActivitySet activity) { m_activity = std::move(activity); }
    virtual void SetOldActivity(ActivitySet activity) { m_oldActivity = std::move(activity); }
    virtual void SetEquilPFac(EquilPFacSet equilPFac) { m_equilPFac = std::move(equilPFac); }
    virtual void SetOldEquilPFac(EquilPFacSet equilPFac) { m_oldEquilPFac = std::move(equilPFac); }
    // The separator efficiency record: int32 count, then per entry uint32
    // material ID and float64 efficiency. IDs the bank lacks are skipped.
    virtual void SerializeMaterialSeparatorEffSet(MaterialSet& efficiencies, CArchive& ar);
    // Writes the coefficients into the bank's components, which every device
    // shares. The agents' own calculations lend theirs for the span of the
    // calculation only (LendVesselCoefficients); the old maps are kept and
    // stored, not put back.
    virtual void SetOrRecoverActivityAndEquiPFac(ActivitySet activity, EquilPFacSet equilPFac);
    // The separators keep the per-component efficiencies; the base has none.
    virtual void SetMaterialSeparatorEffSet(MaterialSet efficiencies);

    // Moles of each phase and in all.
    double GetLiqMole();
    double GetGasMole();
    double GetSolidMole();
    double GetTotalMole() const { return m_amount; }
    double Mass() const { return m_mass; }
    double Temperature() const { return m_temperature; }
    int DissolveState() const { return m_dissolveState; }

    void SetTemperature(double T) { m_temperature = T; }
    void SetInitialT(double T) { m_initialTemperature = T; }
    void SetMaterialPhaseState(MaterialPhaseState phases) { m_phaseState = phases; }
    // 1: the gas is dissolved in the liquid and takes no room.
    void SetDissolveState(int state) { m_dissolveState = state; }
    void SetDynamicCompensate_OnOff(bool on) { m_compensate = on; }
    // Clamped to 1..9, the stages the lag history holds.
    void SetHDynaCompsate_Order(int order);
    void SetHDynaCompsate_Steps(double steps) { m_compensateSteps = steps; }
    // Heat (J) added to the contents in the next balance, by every kind of
    // contents (a storage tank's coil heats its contents too).
    void SetExternalHeatTransfer(double heat) { m_externalHeat = heat; }
    // The owner's volume (m3): below a billionth of the water it holds full
    // the contents are a leftover of rounding and keep their temperature
    // (CHolderScale). Not stored: the owner sets it before every step.
    void SetHolderVolume(double volume) { m_scale = CHolderScale(volume); }
    const CHolderScale& Scale() const { return m_scale; }
    void SetOwnerConnDevice(CSimuConnDevice* owner) { m_owner = owner; }

    // Streams are not owned; null entries are skipped.
    void AddInStream(CSimuStream* stream) { m_inStreams.push_back(stream); }
    void AddOutStream(CSimuStream* stream) { m_outStreams.push_back(stream); }
    void ClearIOStream();

    // Lags the temperature once.
    void DoDynamicCompensateTemperature();
    // Sets the owner's pressure at the agent's position; nothing without owner.
    void CalDevicePressure(int maxIterations, double dt);
    // The heat (J) that brings what the contents hold once this step's
    // streams have come and gone to T, each phase as it is (nothing boils);
    // below 0 when they are hotter.
    double HeatToWarmUpTo(double T, double dt);
    // The heat (J) that brings boiling contents to T over a step of dt: both
    // phases to T, and as much liquid boiled off (as the vapour in
    // equilibrium with it at T, a component the liquid runs out of made up
    // by the others) as the gas must gain for the vessel to stand at the
    // liquid's bubble pressure at T while its gas leaves at that pressure;
    // never more than the liquid there is. Without an owner, the phases to
    // T only. An agent whose contents settle otherwise answers for its own
    // settling.
    virtual double HeatToBoilUpTo(double T, double dt);
    // Liquid level (m) in a cylinder of radius r and length (height) L.
    double GetLevel(double r, double L, DEVICEFORM form);

    // Conversions; 0 instead of a division by zero.
    static double Mole2Volume(double n, MaterialSet* composition, int phase, double T, double P);
    static double Mole2Volume(double n, MixPMaterialSet* composition, double T, double P, int mode);
    static double Volume2Mass(double V, MaterialSet* composition, int phase, double T, double P);
    static double Volume2Mass(double V, MixPMaterialSet* composition, double T, double P, int mode);
    static double Mass2Mole(double m, MaterialSet* composition);
    static double Mass2Mole(double m, MixPMaterialSet* composition);

protected:
    // Moles of liquid, gas and solid, indexed by phase.
    using PhaseAmounts = std::array<double, 3>;
    // The gas that would be in the vessel at a trial pressure, and its
    // temperature, as a pressure search evaluates it.
    struct GasState {
        double moles;
        double temperature;
    };

    // Between the merge of the streams and the new amount: lets a subclass
    // move material between phases. H is the enthalpy of the contents (J).
    virtual void TransferBetweenPhases(PhaseAmounts& amounts, double& H);

    // The phase amounts become the phase list (phases with no moles left
    // out) and the amount their sum.
    void SetPhaseAmounts(const PhaseAmounts& amounts);
    PhaseAmounts GetPhaseAmounts();

    // The pressure P at which gas(P).moles, the gas the contents hold after
    // the step, is what they must hold to stand at P (GasToStandAt, the gas
    // at gas(P).temperature): the fixed point of P = owner's no-gas pressure
    // + max(0, gas(P).moles - GasToStandAt(P) + GasPressingAt(P)) x R x
    // (gas(P).temperature + 273.15) / gas space, by the secant scheme from
    // the owner's present pressure. A trial below the no-gas pressure is
    // taken at it, so gas(P) never sees one and the answer is never below
    // it. The owner must be set.
    double SolveGasPressure(int maxIterations, double dt, const std::function<GasState(double P)>& gasAt);

    // The contents as the step's streams leave them, before any heat: each
    // phase's composition and moles, and their enthalpy (J) with what the
    // streams brought and took.
    struct StreamedContents {
        MaterialSet liquid;
        MaterialSet gas;
        double liquidMoles = 0;
        double gasMoles = 0;
        double heat = 0;
    };
    StreamedContents ContentsAfterStreams(double dt);
    // The heat (J) that brings those contents to T, each phase as it is.
    static double HeatUpTo(StreamedContents& contents, double T);

    // The gas (mol) the owner's gas space holds at P and T (C) above its
    // pressure without gas. The owner must be set.
    double GasPressingAt(double P, double T);
    // The gas (mol) the contents must hold after a step of dt for the
    // owner's gas space to stand at P with its gas at T: what presses the
    // space at P and what the gas outlets draw at P over dt, less what the
    // balance already let out at the present pressure, counted back only as
    // far as the space at P holds it (the rest boiled off and passed through
    // the space within the step). So the contents hold at least what the
    // gas line draws at P, all of which the outflow limit lets it carry off
    // the next tick. The owner must be set.
    double GasToStandAt(double P, double T, double dt);

    // Gas minus liquid molar enthalpy of a composition at T (J/mol).
    static double MolarLatentHeat(const MaterialSet* composition, double T);
    // The share of a component a separator moves, within [0, 1]; a
    // component without an entry gets one with 0.
    static double UseSeparatorEfficiency(MaterialSet& efficiencies, CSimuMaterial* material);

    // Every stage of the temperature lag starts from T.
    void ResetCompensateHistory(double T);
    double CompensateTemperature(double T);

    // The vessel's coefficients in the bank's components until the swap
    // ends; then the components hold again what they held before.
    CBankCoefficientSwap LendVesselCoefficients() const { return {m_activity, m_equilPFac}; }

    const std::vector<CSimuStream*>& InStreams() const { return m_inStreams; }
    const std::vector<CSimuStream*>& OutStreams() const { return m_outStreams; }
    CSimuConnDevice* Owner() const { return m_owner; }
    UINT Position() const { return m_position; }
    double ExternalHeat() const { return m_externalHeat; }
    // The contents' enthalpy (J) as the last balance left it: what they
    // held, what the streams brought and took, and the external heat; the
    // heat of the lagged temperature where the balance lags it. The
    // temperature taken from it may lie beyond the reach of a component's
    // enthalpy law, where the heat of that temperature is less: the phase
    // changes after the balance start from this heat.
    double BalancedHeat() const { return m_balancedHeat; }
    bool CompensationOn() const { return m_compensate; }
    void SetAmount(double n) { m_amount = n; }
    void ClearAmountAndMass()
    {
        m_amount = 0;
        m_mass = 0;
    }

private:
    struct PhaseExchange {
        double amount;
        double heat;
    };
    // Mixes what the streams bring into and take out of one phase, the
    // leaving moles limited to what the phase holds.
    PhaseExchange DoMergeIOMaterialSet(MaterialSet* target, double amount, MaterialPhaseState phase, double dt);

    UINT m_position;
    double m_amount = 0;
    double m_mass = 0;
    double m_temperature = 20.0;
    double m_initialTemperature = 20.0;
    MaterialPhaseState m_phaseState = MATERIAL_PHASE_LIQUID_GAS_SOLID;
    int m_dissolveState = 0;
    bool m_compensate = true;
    int m_compensateOrder = 1;
    double m_compensateSteps = 5.0;
    std::array<CompensateStage, kCompensateStages> m_compensateHistory;
    double m_externalHeat = 0;
    double m_balancedHeat = 0;
    std::vector<CSimuStream*> m_inStreams;
    std::vector<CSimuStream*> m_outStreams;
    CSimuConnDevice* m_owner = nullptr;
    CHolderScale m_scale{0.0};
    ActivitySet m_activity;
    ActivitySet m_oldActivity;
    EquilPFacSet m_equilPFac;
    EquilPFacSet m_oldEquilPFac;
};
