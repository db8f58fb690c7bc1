#pragma once

// Fixtures for the media agent tests: a small vessel that owns an agent's
// pressure, streams made from phase compositions, and the moles of every
// component that an agent holds or a stream carries, for balance checks.

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuStream.h"
#include "engine/thermo/SimuMediaAgent.h"
#include "tests/engine/thermo/ThermoTestSupport.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

// A vessel with one pressure, a fixed gas space and a gas outlet whose flow
// rises linearly with the pressure above a downstream pressure.
class CTestVessel : public CSimuConnDevice {
public:
    CTestVessel() : CSimuConnDevice(1) {}

    double GetGasValidVolume() override { return gasVolume; }
    double GetGasOutFlowByP(double P, double dt) override
    {
        return P > downstreamPressure ? outflowPerPa * (P - downstreamPressure) * dt : 0.0;
    }
    void SetDevicePressureByPosition(int, double P) override { pressure = P; }
    double GetDevicePressureByPosition(int) override { return pressure; }
    double GetPressureUnderNoGas() override { return noGasPressure; }

    double pressure = 101325.0;
    double noGasPressure = 0.0;
    double gasVolume = 1.0;
    double outflowPerPa = 0.0;
    double downstreamPressure = 101325.0;
};

constexpr double R = 8.314;

// Moles per material ID.
using ComponentMoles = std::map<UINT, double>;

struct PhasePart {
    MaterialPhaseState phase;
    double fraction;
    MaterialSet composition;
};

class MediaAgentTest : public BuiltInBankTest {
protected:
    // A stream of flow mol/s at T carrying the given phases.
    CSimuStream* Stream(double flow, double T, const std::vector<PhasePart>& parts);

    // Fills an empty agent with liquid and gas at T through one balance
    // step without lag; the streams are cleared afterwards.
    void Fill(CSimuMediaAgent& agent, const MaterialSet& liquid, double liquidMoles, const MaterialSet& gas,
              double gasMoles, double T);

    // What an agent holds in its phase list, and what a stream carries in dt.
    static ComponentMoles Held(CSimuMediaAgent& agent);
    // The enthalpy (J) an agent holds.
    static double HeldHeat(CSimuMediaAgent& agent);
    static ComponentMoles Carried(CSimuStream& stream, double dt);
    // Adds (sign 1) or subtracts (sign -1) b into a.
    static void Accumulate(ComponentMoles& a, const ComponentMoles& b, double sign);
    // Every component of expected within a relative 1e-9 of actual.
    static void ExpectSameMoles(const ComponentMoles& expected, const ComponentMoles& actual);

    CTestVessel m_vessel;

private:
    std::vector<std::unique_ptr<CSimuStream>> m_streams;
};

// An agent of the given class owned by the test vessel, whose gas space is
// 0.1 m3.
template <typename Agent>
class OwnedAgentTest : public MediaAgentTest {
protected:
    OwnedAgentTest()
    {
        m_agent.SetOwnerConnDevice(&m_vessel);
        m_vessel.gasVolume = 0.1;
    }

    Agent m_agent;
};
