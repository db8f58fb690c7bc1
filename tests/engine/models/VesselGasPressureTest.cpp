#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/SimuEquipment.h"
#include "engine/models/VesselGasPressure.h"
#include "tests/engine/core/FlowTestSupport.h"

#include <algorithm>
#include <cmath>

namespace {

using equipment::GasOutMolesAtPressure;
using equipment::SolveGasSpacePressure;

// A vessel full of nitrogen at the pressure it is given, venting through
// its one outlet.
class CVentingVessel : public CSimuEquipment {
public:
    explicit CVentingVessel(DWORD id) : CSimuEquipment(id, "容器")
    {
        CSimuConnPoint* outlet = CreateConnPoint();
        outlet->SetXYZPosition(1.0, 0.0, 1.0);
        outlet->SetStreamDirection(-1);
    }

    bool isSource(CSimuConnPoint*) override { return true; }
    bool hasMaterial(CSimuConnPoint*) override { return true; }
    double Pressure(CSimuConnPoint*) override { return pressure; }
    int PhaseState(CSimuConnPoint*) override { return MATERIAL_PHASE_GAS; }

    double pressure = 3e5;
};

TEST(VesselGasPressureTest, TheGasSpaceSettlesWhereWhatItHoldsAndWhatLeavesAgree)
{
    const double n = 100.0;
    const double T = 50.0;
    const double V = 2.0;
    const double c = equipment::kGasConstant * (T + equipment::kKelvin) / V;
    const double base = 1000.0;
    EXPECT_NEAR(SolveGasSpacePressure(n, 1e5, T, V, base, [](double) { return 0.0; }), base + n * c, 0.1);
    // Drawing k x P moles at the pressure P.
    const double k = 1e-4;
    const auto drawn = [k](double P) { return k * P; };
    EXPECT_NEAR(SolveGasSpacePressure(n, 1e5, T, V, base, drawn), (base + n * c) / (1.0 + k * c), 0.1);
}

// A wide-open outlet on a nearly full vessel draws far more per pascal than
// the space holds: the secant steps overshoot further and further, while
// the law keeps one fixed point between the sink's pressure and that of
// all the gas held.
TEST(VesselGasPressureTest, AnOutletThatDrawsFarMoreThanTheSpaceHoldsStillFindsItsPressure)
{
    struct Steep {
        double n;
        double volume;
        double k;
    };
    const double T = -20.0;
    const double sink = 101325.0;
    for (const Steep steep : {Steep{354.0, 0.0857, 50.0}, Steep{283.0, 0.121, 500.0}, Steep{10.0, 0.001, 5.0}}) {
        // A valve's flow grows with the root of the pressure difference
        // over it, and nothing flows back.
        const auto drawn = [&](double P) { return steep.k * std::sqrt(std::max(P - sink, 0.0)); };
        const auto law = [&](double P) {
            return sink + (steep.n - drawn(P)) * equipment::kGasConstant * (T + equipment::kKelvin) / steep.volume;
        };
        // The fixed point, halved out of the law itself.
        double low = sink;
        double high = law(sink);
        while (high - low > 1e-6)
            (law((low + high) / 2.0) > (low + high) / 2.0 ? low : high) = (low + high) / 2.0;
        EXPECT_NEAR(SolveGasSpacePressure(steep.n, 2e5, T, steep.volume, sink, drawn), low, 0.5)
            << "n " << steep.n << ", k " << steep.k;
    }
}

class GasOutMolesTest : public FlowNetworkTest {
protected:
    GasOutMolesTest()
    {
        vessel = new CVentingVessel(Engine().GenerateNewObjectID());
        vessel->SetPhaseMaterialFraction(Material(12), MATERIAL_PHASE_GAS, 1.0);
        Engine().AddSimuDevice(vessel);
        outlets = vessel->GetConnPointList();
        Pipe(outlets[0], In(AddSink(101325.0)));
        EXPECT_TRUE(Engine().DoInitialize());
        Step(5);
    }

    CVentingVessel* vessel = nullptr;
    std::vector<CSimuConnPoint*> outlets;
};

TEST_F(GasOutMolesTest, TheLinesAreAskedAtTheTrialPressureAndThePressureIsPutBack)
{
    CSimuStreamLine* line = outlets[0]->GetLinkStreamLine();
    ASSERT_NE(line, nullptr);
    const double flowBefore = line->MoleFlow();
    ASSERT_GT(flowBefore, 0.0);

    const double atPresent = GasOutMolesAtPressure(vessel->pressure, 3e5, outlets, 1.0);
    const double atHigher = GasOutMolesAtPressure(vessel->pressure, 6e5, outlets, 1.0);
    EXPECT_GT(atPresent, 0.0);
    EXPECT_GT(atHigher, atPresent);
    EXPECT_EQ(vessel->pressure, 3e5);
    EXPECT_EQ(line->MoleFlow(), flowBefore);

    line->SetEnable(false);
    EXPECT_EQ(GasOutMolesAtPressure(vessel->pressure, 6e5, outlets, 1.0), 0.0);
    line->SetEnable(true);
    outlets[0]->GetLinkStream()->SetMoleFlow(0.0);
    EXPECT_EQ(GasOutMolesAtPressure(vessel->pressure, 6e5, outlets, 1.0), 0.0);
}

} // namespace
