#pragma once

// The single gas compressor: a pass-through element like a pump that, while
// it runs, raises the gauge pressure of its line by ratio^stages and heats
// the gas by its compression law. It hands its discharge state (gas, its
// temperature, the composition arriving at its inlet) to its line, which
// passes it on to everything downstream. Stopped, or under fault
// "无法启动", it blocks its line.

#include "engine/core/SimuStreamAddPressureObject.h"
#include "engine/core/SimuTickRecord.h"
#include "engine/flow/CompressorParameters.h"
#include "engine/flow/SimuFlowElement.h"

class CSimuCompressor : public CSimuFlowElement, public CSimuStreamAddPressureObject, public CSimuTickRecord {
    DECLARE_SERIAL(CSimuCompressor)

public:
    static constexpr UINT kSwitchBindIndex = 7;
    static constexpr UINT kMaxTemperatureBindIndex = 8;
    static constexpr UINT kMaxIncreaseBindIndex = 9;
    static constexpr UINT kCompositionBindIndex = 10;

    enum Fault : int { CannotStart = 0 };

    CSimuCompressor();
    explicit CSimuCompressor(DWORD id);

    // The device part, version 2, the state, the maxima (from version 1),
    // the composition (from version 2) and the properties.
    void Serialize(CArchive& ar) override;
    // The property editor on the compressor and the gas it holds.
    void DoConfigure() override;
    // Stopped, 20 ℃, outlet pressure 0.
    void ResetSystemCoolCondition() override;
    void BeginTick() override { m_parameters.BeginTick(); }

    // The rise over the inlet pressure while running without fault, else 0;
    // the outlet pressure follows.
    double GetAdditionPressure() override;
    bool IsBlocked() override;
    double Resistance() override;

    // The line takes the compressor's discharge state and passes it on.
    bool IsFromHeatExchangeEquipment() override { return true; }
    // Gas.
    int PhaseState() override { return 1; }
    // The discharge temperature of the gas at the inlet.
    double Temperature() override;
    // The composition of the stream at the inlet; null without one.
    MixPMaterialSet* MixPhaseMaterialSet() override;
    // Takes over the phases' fractions and amounts.
    void SetMixPhaseMaterialSet(MixPMaterialSet& phases) override;

    using CSimuConnDevice::PhaseState;
    using CSimuConnDevice::Temperature;

    // Stages, ratio and exponent of the source; the caption becomes the
    // source's followed by "新的复制".
    CSimuCompressor& CopyParameters(CSimuCompressor& source);

    CompressorParameters& Parameters() { return m_parameters; }

protected:
    CSimuStreamAddPressureObject* PressureSource() override { return this; }
    void CreateDefaultProperty() override;
    void CreateDefaultComponent() override;

private:
    bool Compressing() const { return m_parameters.running && GetFaultIndex() != CannotStart; }

    CompressorParameters m_parameters;
};
