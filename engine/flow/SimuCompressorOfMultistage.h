#pragma once

// The multistage gas compressor, a fork: it ends up to two inlet lines, each
// fed in at a stage chosen by its point's label ("第k级输入点"), and starts
// one outlet line. During the engine's pressure sweeps it sets its outlet
// pressure to what pushes the combined inlet flow through the outlet line,
// and each inlet's pressure to the outlet pressure less the rise of the
// stages that inlet passes (ratio^(stages - k + 1) on the gauge pressure).
// Once the tick's flows are known it hands the outlet line the mixture of
// what flowed in and has it carry off exactly that many moles (an inlet
// line that is shut still carries its dying flow, which the sweeps leave
// out). No record keeps the inlets' pressures and added resistances: every
// tick begins by deriving them from what the records hold (the outlet
// pressure, the lines), as a loaded run does, so a fork that sweeps before
// the compressor reads the same whether the run went on or was reopened.

#include "engine/core/ConnPointPositionSet.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuStreamFork.h"
#include "engine/core/SimuTickRecord.h"
#include "engine/flow/CompressorParameters.h"

#include <span>
#include <vector>

class CSimuStream;

class CSimuCompressorOfMultistage : public CSimuConnDevice, public CSimuStreamFork, public CSimuTickRecord {
    DECLARE_SERIAL(CSimuCompressorOfMultistage)

public:
    static constexpr UINT kMaxTemperatureBindIndex = 7;
    static constexpr UINT kMaxIncreaseBindIndex = 8;
    static constexpr UINT kSwitchBindIndex = 9;

    CSimuCompressorOfMultistage();
    explicit CSimuCompressorOfMultistage(DWORD id);

    // The device part, version 0, the state, the maxima, the point labels,
    // the composition and the properties.
    void Serialize(CArchive& ar) override;
    // Finds the two inlets (and their stages) and the outlet stream, and
    // derives the inlets' pressures and added resistances.
    bool DoInitialize() override;
    // The property editor; a changed number of stages rebuilds the stage
    // labels.
    void DoConfigure() override;
    // The point labels, chosen among the stage labels.
    void DoParameterConfigure() override;
    // Points removed or moved on the diagram: the labels keep the points
    // that remain, at their new places.
    void DoAfterModifyConnPoint() override;

    // An inlet's pressure at its position, the outlet pressure at an outlet;
    // 101325 Pa otherwise.
    double Pressure(CSimuConnPoint* point) override;
    // The resistance added to an inlet line; 0 elsewhere.
    double additionResistance(CSimuConnPoint* point) override;
    // The discharge temperature at an outlet, 20 ℃ elsewhere.
    double Temperature(CSimuConnPoint* point) override;
    int PhaseState(CSimuConnPoint* point) override;
    // At an outlet: whether any inlet stream carries flow.
    bool hasMaterial(CSimuConnPoint* point) override;
    // While running with an open outlet line.
    bool hasStorageSpace(CSimuConnPoint* point) override;
    bool isFork() override { return true; }
    CSimuConnPoint* GetThroughConnPoint(CSimuConnPoint* in) override;
    void RegisterSelfToStreamLine(CSimuStreamLine* line) override;
    // A pressure split and main equipment.
    void RegisterSelfToSimuEngine(CMarvoltSimuEngine* engine) override;
    // Steps after the devices its feeds pass through: hands the outlet line
    // the mixture of what flows in once more, as they left it.
    void DoSimulationOnce(double dt) override;
    // Stopped, 20 ℃, outlet pressure 0, inlets at 101325 Pa with no added
    // resistance.
    void ResetSystemCoolCondition() override;
    void BeginTick() override { m_parameters.BeginTick(); }

    void DeterminePressure() override;
    // At the tick's start, before any fork sweeps: the inlets' pressures
    // and added resistances derived from the outlet pressure and the lines.
    void TransferMaterial() override;
    bool IsFlowBalanced() override { return true; }
    // Hands the outlet line the mixture of this tick's inflow and scales it
    // to carry off what flowed in (with limited outflow, the inlet lines down
    // to what it carries off); with no outflow yet, the open outlet line of
    // a running compressor takes the inflow, else the inflow stops.
    bool PassOnInflow(ForkOutflow outflow) override;

    // Stages, ratio and exponent of the source; the caption becomes the
    // source's followed by "新的复制".
    CSimuCompressorOfMultistage& CopyParameters(CSimuCompressorOfMultistage& source);

    CompressorParameters& Parameters() { return m_parameters; }
    ConnPointPositionSet& PointLabels() { return m_pointLabels; }
    const std::vector<CString>& StageLabels() const { return m_stageLabels; }
    // The stage of inlet 0 or 1.
    int InletStage(int inlet) const { return m_inlets[inlet].stage; }
    double InletPressure(int inlet) const { return m_inlets[inlet].pressure; }
    double InletAddedResistance(int inlet) const { return m_inlets[inlet].addedResistance; }

protected:
    void CreateDefaultProperty() override;
    void CreateDefaultComponent() override;

private:
    // The points are kept by ID and their streams looked up when used, so
    // nothing dangles when the diagram removes a pipe or a point.
    struct Inlet {
        DWORD pointId = 0;
        int stage = 1;
        double pressure = 101325.0;
        double addedResistance = 0.0;
    };
    // What an inlet brings in one pressure sweep.
    struct InletDrive {
        CSimuStreamLine* line = nullptr;
        double farPressure = 0.0;
        double rise = 0.0;
        bool active = false;

        // The pressure the inlet stands at for the outlet's: the outlet's
        // less the rise, no higher than its feed presses (a compressor
        // pushes nothing back out of its suction) and no lower than a
        // vacuum.
        double SuctionPressure(double outletPressure) const;
    };

    // The label of stage k: "第k级输入点".
    static CString StageLabel(int stage);
    void RebuildStageLabels();
    // The inlet at that point's position, null for none.
    Inlet* InletAt(CSimuConnPoint* point);
    CSimuStream* InletStream(const Inlet& inlet) const;
    CSimuStream* OutletStream() const;
    InletDrive DriveOf(const Inlet& inlet);
    // The outlet line takes both inlets' flow and their mixture.
    void MixBothInlets(CSimuStreamLine& outlet, const InletDrive& first, const InletDrive& second);
    void PassOneInlet(CSimuStreamLine& outlet, const InletDrive& drive);
    // The composition becomes the mixture of the streams, phase by phase,
    // weighted by their mole flows, and the discharge temperature the
    // mixture's compressed as the single stage does it (within the maximum,
    // which a hotter mixture raises).
    void MixStreams(std::span<CSimuStream* const> streams);
    // The composition becomes what the inlet line brings (its last
    // stream's while that carries anything, else the line's), and the
    // discharge temperature its compressed within the maximum likewise.
    void TakeInletLine(CSimuStreamLine& inlet);
    // While anything flows in, the outlet line takes the mixture of the
    // inflow and hands it on.
    void HandOnInflow();
    // The outlet line takes the discharge temperature and the composition.
    void HandOnMixture(CSimuStreamLine& outlet);
    // The inlets' pressures and added resistances for that outlet pressure
    // and the outlet line's resistance: an active inlet stands at its
    // suction pressure and takes its share of the resistance, an inactive
    // one at the ambient pressure with none.
    void SetInletStates(std::span<const InletDrive> drives, double outletPressure, double resistance);
    // The outlet line's resistance with what its far end adds.
    static double OutletResistance(CSimuStreamLine& outlet);
    // The outlet pressure that drives the outlet line's flow, no higher than
    // the strongest active feed presses with its rise.
    void SettleOutletPressure(CSimuStreamLine& outlet, std::span<const InletDrive> drives);
    // A running compressor's open outlet line carries off inflow mol/s,
    // pressed out as its flow needs; false, nothing changed, otherwise.
    bool ShareOutInflow(double inflow);

    CompressorParameters m_parameters;
    std::vector<CString> m_stageLabels;
    ConnPointPositionSet m_pointLabels;
    Inlet m_inlets[2];
    DWORD m_outletPointId = 0;
};
