/*
 * Checks two functions that a pressure or evaporation search evaluates at trial values, each tying
 * a vessel to its gas line. Both set the vessel's vapour pressure as a side effect, which the
 * recording vessel keeps for the tests to read.
 */
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/StreamLineFunctors.h"
#include "tests/engine/thermo/ThermoTestSupport.h"

namespace {

// A vessel whose temperature rises one degree per mole evaporated and which
// records the vapour pressure it is given.
class CRecordingVessel : public CSimuConnDevice {
public:
    explicit CRecordingVessel(DWORD id) : CSimuConnDevice(id) {}
    double CalCurTemperature(double evaporated) override { return 20.0 + evaporated; }
    void SetVaporPressure(double pressure) override { m_pressure = pressure; }

    double m_pressure = 0.0;
};

} // namespace

using StreamLineFunctorTest = BuiltInBankTest;

TEST_F(StreamLineFunctorTest, GasFlowFunctionSetsThePressureTheGasLeftBehindMakes)
{
    CRecordingVessel vessel(1);
    CSimuStreamLine line(2);  // no ends: it carries nothing
    CCalGasFlowByPFunction f(&line, 2.0, 10.0, 27.0, 1.0, &vessel);
    EXPECT_EQ(f.Calculate(4.0), 0.0);
    // Of 10 mol, 4 leave and 6 stay in a volume of 2 at 27 C: 6 * 8.314 * 300.15 / 2, about 7486
    // Pa.
    EXPECT_DOUBLE_EQ(vessel.m_pressure, 6.0 * 8.314 * 300.15 / 2.0);
}

TEST_F(StreamLineFunctorTest, VapourFunctionAnswersTheGasBeyondWhatTheVolumeHeld)
{
    CRecordingVessel vessel(1);
    CSimuStreamLine line(2);
    MaterialSet water = Set({{WATER, 1.0}});
    CCalVaporByQFunction f(&line, 3.0, 0.5, 1.0, &vessel, &water);
    const double p = GetMaterialSetEquilP(&water, 25.0);
    // Evaporating 5 mol brings the vessel to 20 + 5 = 25 C. The answer is the gas that fills the
    // volume of 3 at water's vapour pressure there, less the 0.5 mol already held.
    EXPECT_DOUBLE_EQ(f.Calculate(5.0), p * 3.0 / (298.15 * 8.314) - 0.5);
    EXPECT_EQ(vessel.m_pressure, p);
}
