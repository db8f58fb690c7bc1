#pragma once

// The tee, the junction of the flow network. It ends the stream lines that
// flow into it and starts those that flow out of it. It holds no inventory:
// every tick it mixes what flows in (by molar flow, the temperature from the
// enthalpy balance) and hands the mixture to the lines that flow out, and
// during the engine's pressure sweeps it settles its own pressure from the
// lines around it, a line a device drives into it bringing its flow
// whatever the pressures. Once the tick's flows are known it mixes this
// tick's inflow again and has the outflowing lines carry off exactly that
// many moles, shared as their pressures gave them (gas lines, whose density
// follows their pressure, otherwise take more or less than came in), or,
// where none carries anything yet (their lines still empty, no drop behind
// the tee), as its settled pressure shares them. All of it works by each
// point's current direction, for any number of points.

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuStreamFork.h"

class CSimuTriplet : public CSimuConnDevice, public CSimuStreamFork {
    DECLARE_SERIAL(CSimuTriplet)

public:
    static constexpr UINT kPressureBindIndex = 2;

    CSimuTriplet();
    explicit CSimuTriplet(DWORD id);

    // The device part, version 0, pressure, temperature and the properties.
    void Serialize(CArchive& ar) override;
    void DoConfigure() override;

    // The node's temperature, pressure and mixture, for every point.
    double Temperature(CSimuConnPoint* point) override;
    double Pressure(CSimuConnPoint* point) override;
    MixPMaterialSet* GetMixPMaterialSet(CSimuConnPoint* point) override;
    bool isFork() override { return true; }
    bool hasMaterial(CSimuConnPoint* point) override;
    bool hasStorageSpace(CSimuConnPoint* point) override;
    double additionResistance(CSimuConnPoint* point) override;
    // No line passes through a tee.
    CSimuConnPoint* GetThroughConnPoint(CSimuConnPoint* in) override;
    void RegisterSelfToStreamLine(CSimuStreamLine* line) override;
    // A pressure split and main equipment.
    void RegisterSelfToSimuEngine(CMarvoltSimuEngine* engine) override;
    // Steps after the devices its inflow passes through: mixes what flows
    // in once more, as they left it, and hands it on.
    void DoSimulationOnce(double dt) override;
    // 101325 Pa, 20 ℃, no mixture.
    void ResetSystemCoolCondition() override;

    // Settles the node pressure from the usable lines, with what the driven
    // lines flowing in bring, dropping lines that would flow the wrong way.
    void DeterminePressure() override;
    // Mixes the inflowing lines and hands the mixture to the outflowing ones.
    void TransferMaterial() override;
    // Hands this tick's inflow mixture on and scales the outflowing lines to
    // carry off what flowed in (with limited outflow, the inflowing lines
    // down to what the outflowing ones carry off); with no outflow yet the
    // inflow is shared out as the node settles, and one no outlet takes
    // stops.
    bool PassOnInflow(ForkOutflow outflow) override;
    // Mass in and mass out agree within 0.0001 kg/s.
    bool IsFlowBalanced() override;

    // The pressure of the source; the caption becomes the source's followed
    // by "新的复制".
    CSimuTriplet& CopyParameters(CSimuTriplet& source);

    void SetPressure(double pressure) { m_pressure = pressure; }
    void SetTemperature(double temperature) { m_temperature = temperature; }

protected:
    CSimuTriplet(DWORD id, CString caption);
    explicit CSimuTriplet(CString caption);

    void CreateDefaultProperty() override;
    void CreateDefaultComponent() override;

private:
    // Mixes what the inflowing lines carry (a resting line's contents when
    // nothing flows in); false when there is nothing to hand on. dissolve
    // tells whether an inflowing line carries dissolved gas.
    bool MixInflows(bool& dissolve);
    // The mixture, its temperature and the pressure to every outflowing
    // line that is open or, shut behind a valve, still carries the flow
    // dying away in it.
    void HandOnMixture(bool dissolve);
    // With nothing flowing out yet: the node settled with this tick's
    // driven inflow, inflow mol/s shared among the outlets open at its
    // pressure by what each carries off there (with no drop behind any, by
    // their conductance; lines without resistance take it all). False, and
    // nothing changed, where no outlet is open.
    bool ShareOutInflow(double inflow);

    double m_pressure = 101325.0;
    double m_temperature = 20.0;
};
