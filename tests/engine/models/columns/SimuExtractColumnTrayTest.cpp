/*
 * These tests check one extraction tray on its own: how it fills up to its volume, how it splits
 * its liquid into a light part that rises and a heavy part that stays, and how its record is read
 * and written. Most of them pour components of fixed density and K into the fixture's tray, run a
 * single step and read the outlet stream, so the expected numbers can be worked out in the test
 * itself. The split depends on volumes, which is why each component carries both a weight and a
 * density. The record tests build older layouts byte by byte and check that they load and then
 * settle into one stable form.
 */
#include "engine/models/columns/SimuExtractColumnTray.h"

#include "engine/core/SimuStream.h"
#include "engine/thermo/SimuMaterial.h"
#include "tests/engine/models/columns/ColumnTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

// A component the bank does not hold, with a constant density and
// phase-equilibrium constant; it remembers the temperature K was asked at.
class CFixedComponent : public CSimuMaterial {
public:
    // The material functors are left empty, since density and K come from the overrides below.
    CFixedComponent(DWORD id, double weight, double density, double k)
        : CSimuMaterial(id, "", "", "", weight, MaterialFunctors{}), density(density), k(k)
    {
    }
    double GetDensity(double, double, int) override { return density; }
    double GetPhaseEquilibrium(double t, int phase) override
    {
        // Only the latest question is kept; a later call overwrites it.
        askedAt = t;
        askedPhase = phase;
        return k;
    }

    double density;
    double k;
    // Starts at a temperature no test asks at, so a component that was never asked shows up.
    double askedAt = -1.0;
    int askedPhase = -1;
};

// Its components differ in molar volume as well as in K: heavy takes 20/1000 = 0.02 m3 per kmol,
// light 40/800 = 0.05 and solute 60/1200 = 0.05.
class ExtractTrayTest : public ColumnPartTest {
protected:
    ExtractTrayTest()
    {
        tray.SetRadius(1.0);
        tray.SetTrayHeight(1.0);
        // Must follow the geometry: it sets the free volume to that of the whole tray, here pi * 1
        // * 1 * 1 = 3.14159 m3.
        tray.ResetTrayHoldup();
    }
    // Pours each component alone into the tray, in that many mol.
    void Pour(std::initializer_list<std::pair<CFixedComponent*, double>> amounts)
    {
        // Each pair is copied because FillTray writes the untaken remainder back into its first
        // argument. Pour drops that remainder, so amounts must fit the tray.
        for (auto [component, moles] : amounts)
            tray.FillTray(moles, {{component, 1.0}});
    }

    CSimuExtractColumnTray tray;
    CFixedComponent heavy{901, 20.0, 1000.0, 0.5};
    CFixedComponent light{902, 40.0, 800.0, 2.0};
    CFixedComponent solute{903, 60.0, 1200.0, 1.0};
    // With K = 0 its share K*a / (K*a + b) is 0.
    CFixedComponent stays{904, 30.0, 900.0, 0.0};
    // K is so large that b vanishes beside K*a and the share becomes 1.
    CFixedComponent rises{905, 50.0, 700.0, 1e20};
};

TEST_F(ExtractTrayTest, FillTrayTakesWhatFitsAtTheDensityOfTheComposition)
{
    const double volume = std::numbers::pi;
    // The first 1000 mol weigh 20 kg and take 0.02 m3, leaving about 3.1216 m3.
    const double freeAfterFirst = volume - 20.0 * 1000.0 / 1000.0 / (1000.0 + 0.00001);
    // About 156,080 mol: 3.1216 m3 of 1000 kg/m3 at 20 g/mol.
    const double rest = 1000.0 * 1000.0 * freeAfterFirst / (20.0 + 0.00001); // mol of heavy that still fit
    struct Case {
        const char* what;
        double offered;
        double taken;
        double freeAfter;
    };
    // The cases run in this order on one tray without a reset, so each starts from what the
    // earlier ones left. The second fills the tray to the brim, which the later ones rely on.
    const std::vector<Case> cases = {
        {"fits", 1000.0, 1000.0, freeAfterFirst},
        {"overflows", 2.0 * rest, rest, 0.0},
        {"full", 500.0, 0.0, 0.0},
        {"nothing", 0.0, 0.0, 0.0},
        {"less than nothing", -5.0, 0.0, 0.0},
    };
    double held = 0.0;
    for (const Case& c : cases) {
        double amount = c.offered;
        tray.FillTray(amount, {{&heavy, 1.0}});
        // An offer of zero or less comes back as 0, so -5 turns into 0 and does not reduce the
        // holdup.
        const double left = c.offered > 0.0 ? c.offered - c.taken : 0.0;
        held += c.taken;
        EXPECT_NEAR(amount, left, 1e-6 * std::max(1.0, c.offered)) << c.what;
        EXPECT_NEAR(tray.GetHoldupMoles(), held, 1e-6 * held + 1e-9) << c.what;
        EXPECT_NEAR(tray.GetFreeVolume(), c.freeAfter, 1e-12) << c.what;
    }
}

TEST_F(ExtractTrayTest, FillTrayMixesWhatItTakes)
{
    // Two pours of pure components must end as one composition in mole fractions: 300 of 400 mol
    // is 0.75.
    Pour({{&heavy, 300.0}, {&light, 100.0}});
    EXPECT_DOUBLE_EQ(tray.GetHoldupMoles(), 400.0);
    EXPECT_DOUBLE_EQ(tray.GetComposition().at(&heavy), 0.75);
    EXPECT_DOUBLE_EQ(tray.GetComposition().at(&light), 0.25);
}

TEST_F(ExtractTrayTest, TwoComponentsRiseWholeWhenTheirLightVolumeIsAtLeastTheHeavy)
{
    struct Case {
        double kHeavy;
        double kLight;
        bool rises;
    };
    // Equal constants: everything rises from K = 1 on. Unequal ones weigh
    // the components' volumes (heavy 20/1000 m3 per kmol, light 40/800).
    for (const Case& c : {Case{1.0, 1.0, true}, Case{0.99, 0.99, false}, Case{3.0, 3.0, true}, Case{0.2, 2.0, true},
                          Case{0.2, 1.5, false}}) {
        heavy.k = c.kHeavy;
        light.k = c.kLight;
        // 0.002 m3 of heavy against 0.005 m3 of light, although the moles are equal.
        const double vHeavy = 100.0 * 20.0 / 1000.0 / 1000.0;
        const double vLight = 100.0 * 40.0 / 1000.0 / 800.0;
        // For K of 0.2 and 2.0, a = 0.000333 + 0.003333 = 0.003667 and b = 0.001667 + 0.001667 =
        // 0.003333, so all of it rises. With 1.5 in place of 2.0 the two sums change places and
        // nothing does.
        const double a = vHeavy * c.kHeavy / (1 + c.kHeavy) + vLight * c.kLight / (1 + c.kLight);
        const double b = vHeavy / (1 + c.kHeavy) + vLight / (1 + c.kLight);
        // Checks the table's own expectation against the volume rule before the tray is asked.
        // Equal sums, as at K = 1, count as rising.
        ASSERT_EQ(a >= b, c.rises) << c.kHeavy << " " << c.kLight;
        // A case in which nothing rises leaves its liquid behind, which would otherwise count in
        // the next one.
        tray.ResetTrayHoldup();
        Pour({{&heavy, 100.0}, {&light, 100.0}});
        tray.DoSimulationOnce(1.0);
        CSimuStream& up = *tray.OutletStream();
        EXPECT_DOUBLE_EQ(up.MoleFlow(), c.rises ? 200.0 : 0.0) << c.kHeavy << " " << c.kLight;
        // Equal moles of 20 and 40 g/mol average 30, so 200 mol weigh 6 kg.
        EXPECT_DOUBLE_EQ(up.MassFlow(), c.rises ? 200.0 * 30.0 / 1000.0 : 0.0);
        // When nothing rises the outlet has no phase at all, not a liquid phase with zero flow.
        EXPECT_EQ(up.GetPhaseList()->size(), c.rises ? 1u : 0u);
    }
}

TEST_F(ExtractTrayTest, MoreComponentsSplitByTheirConstantsAsComputedByHand)
{
    Pour({{&heavy, 100.0}, {&light, 50.0}, {&solute, 30.0}, {&stays, 10.0}, {&rises, 10.0}});
    // Set well away from 20 so that the check on the temperature K is asked at can tell the two
    // apart.
    tray.SetTemperature(80.0);
    tray.DoSimulationOnce(1.0);

    // A and B: the volumes (m3) the light and the heavy phase take.
    const std::vector<std::pair<CFixedComponent*, double>> held = {
        {&heavy, 100.0}, {&light, 50.0}, {&solute, 30.0}, {&stays, 10.0}, {&rises, 10.0}};
    // The sums come to a = 0.003798 and b = 0.003250 for these amounts.
    double a = 0.0;
    double b = 0.0;
    for (auto [c, moles] : held) {
        const double v = moles * c->GetMolecularWeight() / 1000.0 / c->density;
        a += v * c->k / (1.0 + c->k);
        b += v / (1.0 + c->k);
    }
    double risen = 0.0;
    std::map<CFixedComponent*, double> up;
    for (auto [c, moles] : held) {
        // For heavy this is 0.5 * 0.003798 / (0.001899 + 0.003250) = 0.369, so about 36.9 of its
        // 100 mol rise.
        const double share = c->k * a / (c->k * a + b);
        up[c] = c == &rises ? moles : share * moles;
        risen += up[c];
    }
    CSimuStream& out = *tray.OutletStream();
    EXPECT_NEAR(out.MoleFlow(), risen, 1e-9);
    const MaterialSet& liquid = *out.GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    EXPECT_EQ(liquid.count(&stays), 0u); // K = 0: nothing of it rises
    EXPECT_DOUBLE_EQ(liquid.at(&rises), 10.0 / risen);
    for (CFixedComponent* c : {&heavy, &light, &solute})
        EXPECT_NEAR(liquid.at(c), up[c] / risen, 1e-12);
    // Mean molecular weight of the risen mixture, which turns its moles into kilograms.
    double weight = 0.0;
    for (auto [c, moles] : up)
        weight += c->GetMolecularWeight() * moles / risen;
    EXPECT_NEAR(out.MassFlow(), weight * risen / 1000.0, 1e-9);
    // K is asked for the light phase at 20 ℃ whatever the tray's temperature.
    EXPECT_EQ(solute.askedAt, 20.0);
    EXPECT_EQ(solute.askedPhase, 1);
}

TEST_F(ExtractTrayTest, ComponentsWithoutDensityOrSplitStayAndTheRestStillSplits)
{
    CFixedComponent noDensity{906, 10.0, 0.0, 5.0};
    // K = -1 makes 1 + K zero, the divisor of the volume split.
    CFixedComponent noSplit{907, 10.0, 1000.0, -1.0};
    Pour({{&heavy, 100.0}, {&light, 100.0}, {&solute, 100.0}});
    // Poured as one composition: a component of density 0 gives the whole
    // composition density 0, which no tray volume holds.
    double more = 20.0;
    // This one has a density, so it can be poured directly; only its K is unusable.
    tray.FillTray(more, {{&noSplit, 1.0}});
    tray.Inlets().clear();
    auto feed = std::make_unique<CSimuStream>(0);
    const MaterialSet undense{{&noDensity, 1.0}};
    feed->SetPhaseMaterialSet(&undense, 1.0, MATERIAL_PHASE_LIQUID);
    feed->SetMoleFlow(20.0);
    tray.Inlets().push_back(feed.get());
    tray.DoSimulationOnce(1.0);
    const CSimuStream& out = *tray.OutletStream();
    // One infinite or undefined share would spread through the sums to the whole outlet flow.
    EXPECT_TRUE(std::isfinite(out.MoleFlow()));
    EXPECT_GT(out.MoleFlow(), 0.0);
    const MaterialSet& liquid = *out.GetPhaseComposition(MATERIAL_PHASE_LIQUID);
    EXPECT_EQ(liquid.count(&noDensity), 0u);
    EXPECT_EQ(liquid.count(&noSplit), 0u);
}

TEST_F(ExtractTrayTest, InletsAddTheirLiquidShareAndAnEmptyTraySendsNothing)
{
    tray.DoSimulationOnce(1.0);
    EXPECT_EQ(tray.OutletStream()->MoleFlow(), 0.0);

    auto feed = Feed(40.0, 20.0, {{MATERIAL_PHASE_LIQUID, WATER, 0.5}, {MATERIAL_PHASE_GAS, NITROGEN, 0.5}});
    tray.Inlets().push_back(feed.get());
    tray.DoSimulationOnce(1.0);
    EXPECT_DOUBLE_EQ(tray.GetHoldupMoles(), 20.0);
    // Only water is held: half of the 40 mol fed is liquid, and the nitrogen gas adds nothing.
    EXPECT_EQ(tray.GetComposition().size(), 1u);
}

TEST_F(ExtractTrayTest, ResetEmptiesButKeepsGeometryAndLinks)
{
    Pour({{&heavy, 10.0}});
    tray.SetPressure(2e5);
    tray.SetTemperature(60.0);
    CSimuStream* below = tray.OutletStream();
    // The tray's own outlet serves as a link here; the test only counts it.
    tray.Inlets().push_back(below);
    tray.ResetSystemCoolCondition();
    EXPECT_EQ(tray.GetPressure(), 101325.0);
    EXPECT_EQ(tray.GetTemperature(), 20.0);
    // Unlike ResetTrayHoldup, this reset leaves no free volume, so ResetTrayHoldup has to run
    // before the tray takes liquid again.
    EXPECT_EQ(tray.GetFreeVolume(), 0.0);
    EXPECT_EQ(tray.GetHoldupMoles(), 0.0);
    EXPECT_TRUE(tray.GetComposition().empty());
    EXPECT_EQ(tray.GetRadius(), 1.0);
    EXPECT_EQ(tray.GetTrayHeight(), 1.0);
    EXPECT_EQ(tray.Inlets().size(), 1u);
}

// The device part of a tray record, as every version begins.
std::vector<BYTE> DevicePart()
{
    CSimuExtractColumnTray blank;
    // The qualified call writes the base class's part alone, without the tray's own fields.
    return StoreBytes([&](CArchive& ar) { blank.CSimuConnDevice::Serialize(ar); });
}

TEST_F(ExtractTrayTest, RecordsOfEveryVersionLoadAndAreWrittenAgainAsVersionTwo)
{
    CSimuStream held(0);
    FillContents(held, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}});
    // Writes a record field by field in the older layout. The distinct numbers show which field
    // ended up where after loading.
    const auto older = [&](std::int32_t version) {
        std::vector<BYTE> bytes = DevicePart();
        const std::vector<BYTE> rest = StoreBytes([&](CArchive& ar) {
            ar << version << 1.5 << 0.8 << 2.0e5 << 45.0 << BYTE{1};
            // Version 1 carries two more numbers here than version 0.
            if (version == 1)
                ar << 7.0 << 8.0;
            ar << 9.0;
            for (int stream = 0; stream < 2; ++stream) {
                ar << 1.0 << 2.0 << 3.0 << std::int32_t{1};
                held.SaveMixPMaterialSet(ar);
            }
            ar << std::int32_t{0}; // no properties
        });
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        return bytes;
    };
    for (std::int32_t version : {0, 1}) {
        const std::vector<BYTE> bytes = older(version);
        const auto loaded = LoadNew<CSimuExtractColumnTray>(bytes);
        EXPECT_EQ(loaded->GetRadius(), 1.5) << version;
        EXPECT_EQ(loaded->GetTrayHeight(), 0.8);
        EXPECT_EQ(loaded->GetPressure(), 2.0e5);
        EXPECT_EQ(loaded->GetTemperature(), 45.0);
        // The older contents are read past, not taken over as holdup.
        EXPECT_EQ(loaded->GetHoldupMoles(), 0.0);
        ExpectEveryCutFails<CSimuExtractColumnTray>(bytes);

        const std::vector<BYTE> again = StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); });
        const auto reread = LoadNew<CSimuExtractColumnTray>(again);
        EXPECT_EQ(reread->GetRadius(), 1.5);
        // The first writing changes the layout, so the bytes are compared from the second writing
        // on.
        EXPECT_EQ(StoreBytes([&](CArchive& ar) { reread->Serialize(ar); }), again);
    }

    // Hides the fixture's tray; its height stays at the default.
    CSimuExtractColumnTray tray;
    double water = 50.0;
    tray.SetRadius(0.7);
    tray.ResetTrayHoldup();
    tray.FillTray(water, Set({{WATER, 0.6}, {METHANOL, 0.4}}));
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { tray.Serialize(ar); });
    const auto loaded = LoadNew<CSimuExtractColumnTray>(bytes);
    EXPECT_EQ(loaded->GetHoldupMoles(), 50.0);
    EXPECT_EQ(loaded->GetFreeVolume(), tray.GetFreeVolume());
    EXPECT_EQ(loaded->GetComposition().size(), 2u);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); }), bytes);
    ExpectEveryCutFails<CSimuExtractColumnTray>(bytes);

    // A version the tray does not know is damage.
    std::vector<BYTE> unknown = bytes;
    const std::size_t versionAt = DevicePart().size();
    // The version follows the device part directly, low byte first, so this one byte turns 2 into
    // 3.
    unknown[versionAt] = 3;
    EXPECT_THROW(LoadNew<CSimuExtractColumnTray>(unknown), CArchiveException);
}

} // namespace
