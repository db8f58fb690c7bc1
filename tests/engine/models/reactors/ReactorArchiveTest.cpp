/*
 * Checks that a reactor written to an archive loads back unchanged, that records with lower
 * version numbers get values for what they lack, and that degenerate settings still give finite
 * numbers. The fixture wires a device to sources, sinks and valves and, where a record is wanted,
 * adds reactions and steps it so that its state has moved on from that of a new device.
 * Lower-version records are made from the bytes the class writes now, by overwriting the version
 * number and cutting ranges out. The offsets in the tests therefore have to follow the order and
 * sizes of the fields each Serialize writes.
 */
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/models/reactors/SimuGasifier.h"
#include "engine/models/reactors/SimuReactor.h"
#include "engine/models/reactors/SimuReactorOfMeOH.h"
#include "engine/models/reactors/SimuShiftConverter.h"
#include "engine/thermo/SimuEquationBank.h"
#include "platform/afx/ArchiveException.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <cstring>
#include <utility>

namespace {

// Linked and Running add their device to the test's one engine and do not take it out again, so in
// a loop over types the earlier reactors stay beside the later ones. The static helpers leave the
// engine alone and work on stored bytes.
class ReactorArchiveTest : public EquipmentTest {
protected:
    // A reactor of that type linked as Running links it, not yet started.
    CSimuConnDevice* Linked(SIMUOBJECT_TYPE type, double opening)
    {
        CSimuConnDevice* device = Engine().CreateSimuDeviceByTypeID(type);
        Engine().AddSimuDevice(device);
        for (CSimuConnPoint* point : device->GetConnPointList()) {
            // Direction 1 marks an inlet, which gets its own source; a point with any other
            // direction is led to a sink at 1 atm.
            if (point->GetStreamDirection() == 1)
                ThroughValve(Out(AddSourceOf(3e5, 120.0,
                                             {{MATERIAL_PHASE_LIQUID, kWaterId, 0.5},
                                              {MATERIAL_PHASE_GAS, HYDROGEN, 0.3},
                                              {MATERIAL_PHASE_GAS, CARBON_MONOXIDE, 0.2}})),
                             point, opening);
            else
                ThroughValve(point, In(AddSink(101325.0)), opening);
        }
        return device;
    }
    // A reactor of that type with two reactions (the second switched off),
    // run a few ticks with a feed of water, hydrogen and carbon monoxide at
    // every inlet and a sink at every outlet.
    CSimuConnDevice* Running(SIMUOBJECT_TYPE type)
    {
        CSimuConnDevice* device = Linked(type, 10.0);
        auto& reactor = dynamic_cast<CSimuBaseReactor&>(*device);
        // A copy of the bank's entry, so the kinetics set here, and the mode set on the second
        // reaction below, do not change the bank itself.
        CSimuReaction shift(*Engine().GetEquationBank()->GetReactionByID(5));
        shift.SetForwardKinetics(1.0e4, 1.0e-3);
        reactor.AddReaction(shift);
        CSimuReaction off(*Engine().GetEquationBank()->GetReactionByID(9));
        off.SetMode(CSimuReaction::MODE_OFF);
        reactor.AddReaction(off);
        // Both maps are derived from the reaction list, so they are rebuilt once the last reaction
        // is in and before the engine initialises.
        reactor.RebuildSpeciesMap();
        reactor.RebuildSpeciesPhaseMap();
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function
        // returning void and this one returns the device.
        EXPECT_TRUE(Engine().DoInitialize());
        Step(30);
        return device;
    }
    // The record as an older version wrote it: the version number put in
    // and the byte ranges {offset within the own part, count} it lacks cut
    // out; the own part starts after the device part.
    static std::vector<BYTE> OlderRecord(CSimuConnDevice& device, std::int32_t version,
                                         std::vector<std::pair<std::size_t, std::size_t>> cuts)
    {
        std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { device.Serialize(ar); });
        // The qualified call runs the base class's Serialize alone, so its length is the offset at
        // which the reactor's own part begins, with the version number as its first four bytes.
        const std::size_t own = StoreBytes([&](CArchive& ar) { device.CSimuConnDevice::Serialize(ar); }).size();
        std::memcpy(bytes.data() + own, &version, sizeof version);
        // Sorting through reverse iterators puts the highest offset first. Cutting from the back
        // keeps the lower offsets valid: with cuts at 102 and at the catalyst record, the catalyst
        // goes first and 102 still points at the same field. Callers may thus list the cuts in any
        // order, but the ranges must not overlap.
        std::sort(cuts.rbegin(), cuts.rend());
        for (const auto& [at, count] : cuts) {
            const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(own + at);
            bytes.erase(first, first + static_cast<std::ptrdiff_t>(count));
        }
        return bytes;
    }
    // The catalyst record at the end: amount, composition, content.
    static std::pair<std::size_t, std::size_t> CatalystRecord(CSimuConnDevice& device)
    {
        const auto& reactor = dynamic_cast<CSimuBaseReactor&>(device);
        const std::size_t own = StoreBytes([&](CArchive& ar) { device.Serialize(ar); }).size() -
                                StoreBytes([&](CArchive& ar) { device.CSimuConnDevice::Serialize(ar); }).size();
        // 8 bytes of amount, 4 plus 12 for each component of the composition, and 8 of content: 20
        // bytes for an empty composition, 32 for one component. The length depends on the current
        // composition, so the catalyst must be set before this is called, and the record must be
        // the last thing the class writes.
        const std::size_t count = 8 + 4 + 12 * reactor.GetCatalystMaterialSet().size() + 8;
        return {own - count, count};
    }
    // OlderRecord's bytes come from Serialize alone, so the caller names the class and the record
    // is read into a newly built object of it. What the record lacks then shows as the
    // constructor's default or as what Serialize puts in its place.
    template <class Device>
    static std::unique_ptr<Device> LoadedOwn(const std::vector<BYTE>& bytes)
    {
        auto device = std::make_unique<Device>();
        LoadBytes(bytes, [&](CArchive& ar) { device->Serialize(ar); });
        return device;
    }
};

const SIMUOBJECT_TYPE kReactorTypes[] = {SIMUOBJECT_REACTOR, SIMUOBJECT_REACTOR_OF_MEOH, SIMUOBJECT_SHIFT_CONVERTER,
                                         SIMUOBJECT_GASIFIER};

} // namespace

TEST_F(ReactorArchiveTest, EveryClassStoresTheSameBytesAfterLoadingAndADamagedRecordRaises)
{
    for (SIMUOBJECT_TYPE type : kReactorTypes) {
        SCOPED_TRACE(type);
        CSimuConnDevice* device = Running(type);
        const std::vector<BYTE> bytes = Stored(*device);
        const std::unique_ptr<CSimuConnDevice> loaded = Loaded<CSimuConnDevice>(bytes);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetRuntimeClass(), device->GetRuntimeClass());
        EXPECT_EQ(Stored(*loaded), bytes);
        const auto& reactor = dynamic_cast<CSimuBaseReactor&>(*loaded);
        ASSERT_EQ(reactor.GetReactionCount(), 2u);
        EXPECT_EQ(reactor.GetReactionList()[1]->GetMode(), CSimuReaction::MODE_OFF);
        // The test does not rebuild the map on the loaded reactor, so loading alone has to bring
        // the species back.
        EXPECT_EQ(const_cast<CSimuBaseReactor&>(reactor).GetSpeciesMap().size(), 4u);
        // Truncated copies of 1, 12, 23 and so on bytes. As 11 shares no factor with 4 or 8, the
        // cuts fall at changing places within the fields, not just on their borders.
        for (std::size_t cut = 1; cut < bytes.size(); cut += 11) {
            const std::vector<BYTE> damaged(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            EXPECT_THROW(Loaded<CSimuConnDevice>(damaged), CArchiveException) << "cut at " << cut;
        }
    }
}

// Older methanol-reactor and shift-converter records: version 0 lacks the
// outlet pressure (it takes the pressure), versions 0 and 1 the catalyst
// (the defaults of a new reactor).
TEST_F(ReactorArchiveTest, OlderGasReactorRecordsLoadWithTheValuesTheyLack)
{
    auto* methanol = static_cast<CSimuReactorOfMeOH*>(Running(SIMUOBJECT_REACTOR_OF_MEOH));
    // The content, and the outlet pressure below, are set to recognisable values after the run,
    // with no step following, so they reach the record as set. A loaded 0.0 then proves the
    // default was taken, not the stored 3.0.
    methanol->CopperOxideContent() = 3.0;
    methanol->UpdateCatalystMaterialSet();
    methanol->SetVaporPressure(1.5e5);
    // The outlet pressure follows the version, a byte, twelve doubles and another byte: 4 + 1 + 96
    // + 1 = 102.
    constexpr std::size_t kMethanolOutlet = 4 + 1 + 12 * 8 + 1;
    for (std::int32_t version : {0, 1}) {
        SCOPED_TRACE(version);
        std::vector<std::pair<std::size_t, std::size_t>> cuts{CatalystRecord(*methanol)};
        if (version == 0)
            cuts.emplace_back(kMethanolOutlet, 8);
        const auto loaded = LoadedOwn<CSimuReactorOfMeOH>(OlderRecord(*methanol, version, cuts));
        EXPECT_EQ(loaded->OutletPressure(), version == 0 ? methanol->GetState().pressure : 1.5e5);
        EXPECT_EQ(loaded->CopperOxideContent(), 0.0);
        EXPECT_EQ(loaded->GetCatalystAmount(), 0.0);
        EXPECT_EQ(loaded->GetCatalystMaterialSet().at(Material(22)), 1.0);
        EXPECT_EQ(loaded->GetReactionCount(), 2u);
        EXPECT_EQ(loaded->GetState().gasMoles, methanol->GetState().gasMoles);
    }

    auto* shift = static_cast<CSimuShiftConverter*>(Running(SIMUOBJECT_SHIFT_CONVERTER));
    shift->SetVaporPressure(1.25e5);
    // Here ten doubles and a byte stand between the version and the outlet pressure, which puts it
    // at 4 + 80 + 1 = 85.
    constexpr std::size_t kShiftOutlet = 4 + 10 * 8 + 1;
    for (std::int32_t version : {0, 1}) {
        SCOPED_TRACE(version);
        std::vector<std::pair<std::size_t, std::size_t>> cuts{CatalystRecord(*shift)};
        if (version == 0)
            cuts.emplace_back(kShiftOutlet, 8);
        const auto loaded = LoadedOwn<CSimuShiftConverter>(OlderRecord(*shift, version, cuts));
        EXPECT_EQ(loaded->OutletPressure(), version == 0 ? shift->GetState().pressure : 1.25e5);
        EXPECT_EQ(loaded->GetCatalystMaterialSet().at(Material(23)), 0.0);
        EXPECT_EQ(loaded->GetState().temperature, shift->GetState().temperature);
    }
}

// The gasifier's seven older versions, each lacking what came after it.
TEST_F(ReactorArchiveTest, OlderGasifierRecordsLoadWithTheValuesTheyLack)
{
    auto* gasifier = static_cast<CSimuGasifier*>(Running(SIMUOBJECT_GASIFIER));
    auto& st = gasifier->GetState();
    // Values unlike the defaults expected below, so that each check can tell a value read from the
    // record from one filled in.
    st.middleTemperature = 31.0;
    st.upperTemperature = 32.0;
    st.lowerGas = 7.0;
    st.syngasLagStarted = true;
    gasifier->GetSettings().pressureDropCoefficient = 0.25;
    gasifier->GetSettings().syngasHeatTransferArea = 5.0;
    gasifier->SetVaporPressure(1.1e5);
    // Offsets in the own part: version, 8 doubles, a byte, 13 doubles, a
    // byte, a double, then each version's additions.
    constexpr std::size_t kMiddle = 4 + 8 * 8 + 1 + 13 * 8 + 1 + 8;
    constexpr std::size_t kSyngas = kMiddle + 16;
    constexpr std::size_t kOutlet = kSyngas + 40;
    constexpr std::size_t kLowerGas = kOutlet + 8;
    constexpr std::size_t kLagStarted = kLowerGas + 8;
    // The 80 bytes between the flag and this block belong to every version and are never cut. The
    // offsets come to 182, 198, 238, 246, 254 and, here, 254 + 1 + 80 = 335.
    constexpr std::size_t kSyngasLag = kLagStarted + 1 + 5 * 16;
    // Ordered by the version that brought them, not by position: entry 0 came with version 1,
    // entry 6 with version 7. The lag block at 335 came with version 5, before the flag at 254
    // that came with version 6; OlderRecord sorts them before cutting.
    const std::pair<std::size_t, std::size_t> additions[] = {
        {kMiddle, 16}, {kSyngas, 40}, {kOutlet, 8}, {kLowerGas, 8}, {kSyngasLag, 80}, {kLagStarted, 1},
        CatalystRecord(*gasifier)};
    for (std::int32_t version = 0; version < 7; ++version) {
        SCOPED_TRACE(version);
        // Version n lacks entry n and all after it. Version 0 loses all seven ranges, version 5
        // just the flag and the catalyst, version 6 just the catalyst.
        const std::vector<std::pair<std::size_t, std::size_t>> cuts(std::begin(additions) + version,
                                                                    std::end(additions));
        const auto loaded = LoadedOwn<CSimuGasifier>(OlderRecord(*gasifier, version, cuts));
        const auto& old = loaded->GetState();
        // Entry 0 is present from version 1 on, hence "version > 0"; the checks below move up by
        // one for each later entry. Without its own value the middle temperature takes the
        // furnace's.
        EXPECT_EQ(old.middleTemperature, version > 0 ? 31.0 : st.furnaceTemperature);
        EXPECT_EQ(loaded->GetSettings().pressureDropCoefficient, version > 1 ? 0.25 : 0.8);
        EXPECT_EQ(loaded->GetSettings().syngasHeatTransferArea, version > 1 ? 5.0 : 3.0);
        EXPECT_EQ(loaded->OutletPressure(), version > 2 ? 1.1e5 : st.pressure);
        EXPECT_EQ(old.lowerGas, version > 3 ? 7.0 : 0.0);
        EXPECT_EQ(old.syngasLagStarted, version > 5);
        EXPECT_EQ(old.targetWaterFraction, CSimuGasifier::kTargetWaterFraction);
        EXPECT_TRUE(loaded->GetCatalystMaterialSet().empty());
        EXPECT_EQ(loaded->LowerChamber().GetPhaseList()->size(), gasifier->LowerChamber().GetPhaseList()->size());
    }
}

// No radius, no height, no flows, no reactions: twenty ticks of every class
// leave every number finite.
TEST_F(ReactorArchiveTest, DegenerateSettingsStepWithoutNaNOrInfinity)
{
    struct Case {
        const char* caption;
        double value;
        double opening;
    };
    // A null caption leaves every property as it is, and its value goes unused. An opening of 0
    // shuts all the valves for the case without flows; the last row differs from a normal set-up
    // just in having no reactions.
    const Case cases[] = {{"半径", 0.0, 10.0}, {"高度", 0.0, 10.0}, {nullptr, 0.0, 0.0}, {nullptr, 0.0, 10.0}};
    for (SIMUOBJECT_TYPE type : kReactorTypes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(type) + " " + (c.caption ? c.caption : "flows") + " " +
                         std::to_string(c.opening));
            // Linked, unlike Running, adds no reactions, so the radius, height and flow cases run
            // without them too. The property is changed before DoInitialize, so initialisation
            // already meets the zero.
            CSimuConnDevice* device = Linked(type, c.opening);
            for (CSimuProperty* property : device->GetPropertySet())
                if (c.caption && property->GetCaption() == c.caption)
                    property->SetData(c.value);
            ASSERT_TRUE(Engine().DoInitialize());
            Step(20);
            ExpectFiniteProperties(*device);
            // Pressure and temperature are also asked for at each connection point, since those
            // answers are computed per point and need not appear among the properties.
            for (CSimuConnPoint* point : device->GetConnPointList()) {
                EXPECT_TRUE(std::isfinite(device->Pressure(point)));
                EXPECT_TRUE(std::isfinite(device->Temperature(point)));
            }
        }
    }
}
