/*
 * Checks that equipment models survive a store and load unchanged, that records of older versions
 * still load, and that zeroed settings produce no NaN or infinity. The archive tests first run a
 * device in a small plant so that its record holds real state, then compare bytes or state after
 * loading. Older records are made by storing a current one, overwriting its version number and
 * cutting out the bytes that version lacked. The cuts use byte offsets worked out by hand from
 * each class's field order, so a change to a Serialize layout must be matched by the offsets here.
 */
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/models/heattransfer/SimuCondenserB.h"
#include "engine/models/heattransfer/SimuHeatExchanger.h"
#include "engine/models/heattransfer/SimuHeatExchangerC.h"
#include "engine/models/heattransfer/SimuHeatExchangerE.h"
#include "engine/models/vessels/SimuEvaporTank.h"
#include "engine/models/vessels/SimuFlashTank.h"
#include "engine/models/vessels/SimuStreamConverter.h"
#include "engine/models/vessels/SimuStreamDrum.h"
#include "engine/models/vessels/SimuTank.h"
#include "platform/afx/ArchiveException.h"
#include "tests/engine/models/EquipmentTestSupport.h"

#include <cstdint>
#include <cstring>

namespace {

class EquipmentArchiveTest : public EquipmentTest {
protected:
    // A device of each type, run a few ticks in a plant so its record holds
    // state: a feed of water and nitrogen at every inlet, sinks at every
    // outlet.
    CSimuConnDevice* Running(SIMUOBJECT_TYPE type)
    {
        CSimuConnDevice* device = Engine().CreateSimuDeviceByTypeID(type);
        Engine().AddSimuDevice(device);
        // Direction 1 marks an inlet, which gets a source; a point of the other direction gets a
        // sink. The 2e5 feed against 101325 at the sinks drives flow through the device.
        for (CSimuConnPoint* point : device->GetConnPointList()) {
            if (point->GetStreamDirection() == 1)
                Pipe(Out(AddSourceOf(2e5, 60.0, {{MATERIAL_PHASE_LIQUID, kWaterId, 0.8}, {MATERIAL_PHASE_GAS, 12, 0.2}})),
                     point);
            else
                Pipe(point, In(AddSink(101325.0)));
        }
        // EXPECT is used because a fatal ASSERT returns without a value, which does not compile in
        // a function that returns a pointer.
        EXPECT_TRUE(Engine().DoInitialize());
        Step(30);
        return device;
    }
    // The device's own record as an older version wrote it: the version
    // number put in and the bytes it lacks (from offset within the own
    // part, after the device part) cut out.
    static std::vector<BYTE> OlderRecord(CSimuConnDevice& device, std::int32_t version, std::size_t at, std::size_t count)
    {
        std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { device.Serialize(ar); });
        // The qualified call stores only the base class part, so its length is the offset where
        // the derived class's own part begins.
        const std::size_t own = StoreBytes([&](CArchive& ar) { device.CSimuConnDevice::Serialize(ar); }).size();
        // The version is the first four bytes of the own part. memcpy writes it because that
        // offset need not be aligned for an int32.
        std::memcpy(bytes.data() + own, &version, sizeof version);
        // The offset at counts from the start of the version number, so it includes those four
        // bytes. For the drum's version 1 it is 4 + 16 * 8 = 132, and one byte is removed there.
        const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(own + at);
        bytes.erase(first, first + static_cast<std::ptrdiff_t>(count));
        return bytes;
    }
};

// The models that both the round trip and the degenerate settings test go through; a type added
// here is covered by both.
const SIMUOBJECT_TYPE kEquipmentTypes[] = {SIMUOBJECT_TANK_VERTICAL,
                                           SIMUOBJECT_TANK_HORIZONTAL,
                                           SIMUOBJECT_HEAT_EXCHANGER,
                                           SIMUOBJECT_HEAT_EXCHANGER_D,
                                           SIMUOBJECT_HEAT_EXCHANGER_C,
                                           SIMUOBJECT_HEAT_EXCHANGER_E,
                                           SIMUOBJECT_REBOILER,
                                           SIMUOBJECT_REBOILER_WITH_WATER,
                                           SIMUOBJECT_CONDENSER_B,
                                           SIMUOBJECT_CONDENSER_WITH_LEVEL,
                                           SIMUOBJECT_AMMONIA_COOLER,
                                           SIMUOBJECT_STREAM_DRUM,
                                           SIMUOBJECT_STREAM_CONVERTER,
                                           SIMUOBJECT_FLASH_TANK,
                                           SIMUOBJECT_FLASH_TANK_HORIZONTAL,
                                           SIMUOBJECT_EVAPOR_TANK,
                                           SIMUOBJECT_SEPARATOR,
                                           SIMUOBJECT_LL_SEPARATOR_TANK,
                                           SIMUOBJECT_MIX_TANK};

TEST_F(EquipmentArchiveTest, EveryClassStoresTheSameBytesAfterLoadingAndADamagedRecordRaises)
{
    for (SIMUOBJECT_TYPE type : kEquipmentTypes) {
        SCOPED_TRACE(type);
        // The devices are all added to the test's one engine, so plants from earlier passes are
        // still there and step along with the new one.
        CSimuConnDevice* device = Running(type);
        const std::vector<BYTE> bytes = Stored(*device);
        const std::unique_ptr<CSimuConnDevice> loaded = Loaded<CSimuConnDevice>(bytes);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetRuntimeClass(), device->GetRuntimeClass());
        // Storing the loaded copy again and comparing bytes covers every stored field without
        // naming it.
        EXPECT_EQ(Stored(*loaded), bytes);
        // Each cut leaves a proper prefix, so something is always missing at the end. The stride
        // of 13 keeps the number of loads down, and since it shares no factor with 8 the cuts 1,
        // 14, 27 and so on fall at varying places within eight-byte values.
        for (std::size_t cut = 1; cut < bytes.size(); cut += 13) {
            const std::vector<BYTE> damaged(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            EXPECT_THROW(Loaded<CSimuConnDevice>(damaged), CArchiveException) << "cut at " << cut;
        }
    }
}

// The tank's record of version 0: no initial contents and no base pressure.
TEST_F(EquipmentArchiveTest, AVersionZeroTankKeepsTheDefaultsOfWhatItLacks)
{
    auto* tank = static_cast<CSimuTank*>(Running(SIMUOBJECT_TANK_VERTICAL));
    const std::vector<BYTE> v1 = StoreBytes([&](CArchive& ar) { tank->Serialize(ar); });
    const std::size_t devicePart = StoreBytes([&](CArchive& ar) { tank->CSimuConnDevice::Serialize(ar); }).size();
    // The position set varies in length, so its size is measured by storing it alone instead of
    // being written as a constant.
    const std::size_t positions =
        StoreBytes([&](CArchive& ar) { tank->SaveConnPointPositionSet(tank->Positions(), ar); }).size();
    // version, flag, form, seven doubles, the positions; then four empty
    // compositions and five doubles.
    const std::size_t initialContents = devicePart + 4 + 1 + 4 + 7 * 8 + positions;
    // An empty composition takes four bytes, so the block is 16 + 40 = 56 bytes. The sum holds
    // only because this test never gives the tank initial contents.
    constexpr std::size_t kInitialContentsBytes = 4 * 4 + 5 * 8;
    // The old record is put together from what lies before the block and, below, what lies after
    // it, with the version set to 0 in between.
    std::vector<BYTE> v0(v1.begin(), v1.begin() + static_cast<std::ptrdiff_t>(initialContents));
    const std::int32_t zero = 0;
    std::memcpy(v0.data() + devicePart, &zero, sizeof zero);
    v0.insert(v0.end(), v1.begin() + static_cast<std::ptrdiff_t>(initialContents + kInitialContentsBytes), v1.end());

    CSimuTank loaded;
    LoadBytes(v0, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetState().basePressure, 101325.0);
    EXPECT_TRUE(loaded.Initial().gas.empty());
    EXPECT_EQ(loaded.Initial().level, 0.0);
    EXPECT_EQ(loaded.GetState().liquidMoles, tank->GetState().liquidMoles);
    EXPECT_EQ(loaded.GetState().basePressure, tank->GetState().basePressure);
    // The full bytes can match because the tank was left at its defaults: what loading fills in is
    // just what the version 1 record had stored.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); }), v1);
}

// The version rules of the condenser, the steam drum and the steam
// generator: what an older record lacks takes its stated value, and the next
// record is of the current version.
TEST_F(EquipmentArchiveTest, OlderCondenserAndDrumRecordsLoadWithTheValuesTheyLack)
{
    auto* condenser = static_cast<CSimuCondenserB*>(Running(SIMUOBJECT_CONDENSER_B));
    // Without contents in the running condenser, the check for an empty phase list after loading
    // would prove nothing.
    ASSERT_FALSE(condenser->GetPhaseList()->empty());
    // Version 0 has no composition block after the list and the positions.
    const std::size_t head =
        4 + 1 + 9 * 8 + StoreBytes([&](CArchive& ar) { WriteMaterialList(ar, &condenser->NonCondensable()); }).size() +
        StoreBytes([&](CArchive& ar) { condenser->SaveConnPointPositionSet(condenser->Positions(), ar); }).size();
    // The size of the composition block, which is what gets cut out at head.
    const std::size_t holder = StoreBytes([&](CArchive& ar) { condenser->SaveMixPMaterialSet(ar); }).size();
    CSimuCondenserB oldCondenser;
    LoadBytes(OlderRecord(*condenser, 0, head, holder), [&](CArchive& ar) { oldCondenser.Serialize(ar); });
    EXPECT_TRUE(oldCondenser.GetPhaseList()->empty());
    // The temperature still agrees, so the fields around the cut were read from their right
    // places.
    EXPECT_EQ(oldCondenser.GetState().temperature, condenser->GetState().temperature);

    // The drum's versions 0 and 1 lack the vapour pressure and the started
    // flag; the generator's before 3 also the heating lag's flag.
    auto* drum = static_cast<CSimuStreamDrum*>(Running(SIMUOBJECT_STREAM_DRUM));
    // The flag is set to false and the vapour pressure to an odd value so that a loaded true can
    // come only from the version rule, and a loaded 123 only from the record.
    drum->GetState().initialised = false;
    drum->GetState().vapourPressure = 123.0;
    CSimuStreamDrum drumV1;
    // One byte, the started flag, is removed at 132. Version 1 still has the vapour pressure in
    // the eight bytes before it.
    LoadBytes(OlderRecord(*drum, 1, 4 + 16 * 8, 1), [&](CArchive& ar) { drumV1.Serialize(ar); });
    EXPECT_TRUE(drumV1.GetState().initialised);
    EXPECT_EQ(drumV1.GetState().vapourPressure, 123.0);
    CSimuStreamDrum drumV0;
    // Nine bytes go from 124: the vapour pressure's eight and the flag's one. The vapour pressure
    // then falls back to the drum's pressure.
    LoadBytes(OlderRecord(*drum, 0, 4 + 15 * 8, 9), [&](CArchive& ar) { drumV0.Serialize(ar); });
    EXPECT_EQ(drumV0.GetState().vapourPressure, drum->GetState().pressure);
    // Only the sizes are compared, because the loaded flag is true while the original's is false.
    // Equal sizes show that the missing byte is written again.
    EXPECT_EQ(SerializedBytes(drumV1).size(), SerializedBytes(*drum).size());

    auto* generator = static_cast<CSimuStreamConverter*>(Running(SIMUOBJECT_STREAM_CONVERTER));
    generator->GetState().initialised = false;
    CSimuStreamConverter v2;
    // Version 2 loses only the byte at 149. The started flag at 148 stays in the record, so the
    // stored false must come back.
    LoadBytes(OlderRecord(*generator, 2, 4 + 18 * 8 + 1, 1), [&](CArchive& ar) { v2.Serialize(ar); });
    EXPECT_FALSE(v2.GetState().initialised);
    CSimuStreamConverter v1;
    // Version 1 loses both flag bytes from 148, so the started flag now takes its default of true
    // in spite of the stored false.
    LoadBytes(OlderRecord(*generator, 1, 4 + 18 * 8, 2), [&](CArchive& ar) { v1.Serialize(ar); });
    EXPECT_TRUE(v1.GetState().initialised);
    CSimuStreamConverter v0;
    // Ten bytes from 140: the vapour pressure's eight and the two flags.
    LoadBytes(OlderRecord(*generator, 0, 4 + 17 * 8, 10), [&](CArchive& ar) { v0.Serialize(ar); });
    EXPECT_EQ(v0.GetState().vapourPressure, generator->GetState().pressure);
    EXPECT_EQ(v0.GetSurface().u, generator->GetSurface().u);
}

// The flash drum's record of version 0 has no non-condensable list; the
// evaporator's of version 1 neither, and of version 0 no surface and no
// steam-outlet lag either.
TEST_F(EquipmentArchiveTest, OlderFlashDrumAndEvaporatorRecordsLoadWithTheValuesTheyLack)
{
    const auto bytesOf = [](const auto& write) { return StoreBytes(write).size(); };
    auto* drum = static_cast<CSimuFlashTank*>(Running(SIMUOBJECT_FLASH_TANK));
    // One entry makes the list non-empty, so the empty list after loading shows that the version
    // rule was applied.
    drum->GetCoefficients().nonCondensable = {Material(12)};
    const std::size_t drumList =
        bytesOf([&](CArchive& ar) { WriteMaterialList(ar, &drum->GetCoefficients().nonCondensable); });
    const std::size_t drumPositions =
        bytesOf([&](CArchive& ar) { drum->SaveConnPointPositionSet(drum->Positions(), ar); });
    const std::size_t drumMaps = 4 * 4; // four empty maps
    CSimuFlashTank drumV0;
    // The fixed part before the positions is 4 + 1 + 4 + 19 * 8 = 161 bytes; the measured
    // positions and 16 bytes of empty maps follow before the list.
    LoadBytes(OlderRecord(*drum, 0, 4 + 1 + 4 + 19 * 8 + drumPositions + drumMaps, drumList),
              [&](CArchive& ar) { drumV0.Serialize(ar); });
    EXPECT_TRUE(drumV0.GetCoefficients().nonCondensable.empty());
    EXPECT_EQ(drumV0.GetState().liquidMoles, drum->GetState().liquidMoles);
    EXPECT_EQ(drumV0.Vapour(), drum->Vapour());

    auto* evaporator = static_cast<CSimuEvaporTank*>(Running(SIMUOBJECT_EVAPOR_TANK));
    evaporator->GetCoefficients().nonCondensable = {Material(12)};
    // These values differ from the defaults 1000, 100 and 20 checked for version 0 below, so a
    // kept surface and a defaulted one can be told apart.
    evaporator->GetSurface() = {5.0, 6.0, 70.0};
    const std::size_t list =
        bytesOf([&](CArchive& ar) { WriteMaterialList(ar, &evaporator->GetCoefficients().nonCondensable); });
    const std::size_t positions =
        bytesOf([&](CArchive& ar) { evaporator->SaveConnPointPositionSet(evaporator->Positions(), ar); });
    // The three sets are measured in one archive because only their total length enters the
    // offset.
    const std::size_t sets = bytesOf([&](CArchive& ar) {
        WriteMaterialSet(evaporator->Vapour(), ar);
        WriteMaterialSet(evaporator->LiquidShown(), ar);
        WriteMaterialSet(evaporator->VapourShown(), ar);
    });
    const std::size_t holder = bytesOf([&](CArchive& ar) { evaporator->SaveMixPMaterialSet(ar); });
    // The surface block starts at 4 + 2 + 56 = 62, counted from the version number.
    const std::size_t surface = 4 + 2 + 7 * 8;
    // Continues from the surface through its 3 * 8 + 1 = 25 bytes and the fields after it up to
    // the non-condensable list. All offsets here describe the complete current record.
    const std::size_t listAt = surface + 3 * 8 + 1 + positions + 12 * 8 + sets + holder + 4 * 4;
    CSimuEvaporTank v1;
    LoadBytes(OlderRecord(*evaporator, 1, listAt, list), [&](CArchive& ar) { v1.Serialize(ar); });
    EXPECT_TRUE(v1.GetCoefficients().nonCondensable.empty());
    EXPECT_EQ(v1.GetSurface().u, 5.0);
    EXPECT_EQ(v1.GetState().level, evaporator->GetState().level);

    // Version 0: also without the surface and the steam-outlet lag, which
    // follows the list and the contents' lag; cut from the back.
    std::vector<BYTE> v0Bytes = StoreBytes([&](CArchive& ar) { evaporator->Serialize(ar); });
    const std::size_t own = bytesOf([&](CArchive& ar) { evaporator->CSimuConnDevice::Serialize(ar); });
    const std::int32_t zero = 0;
    std::memcpy(v0Bytes.data() + own, &zero, sizeof zero);
    const std::size_t lag = 5 * 16;
    // Every offset was computed on the whole record. Erasing the surface first would move the list
    // forward by 25 bytes and make listAt wrong; from back to front, the offsets still to be used
    // stay valid.
    for (const auto& [at, count] : {std::pair{listAt + list + lag, lag}, std::pair{listAt, list},
                                    std::pair{surface, std::size_t{3 * 8 + 1}}}) {
        const auto first = v0Bytes.begin() + static_cast<std::ptrdiff_t>(own + at);
        v0Bytes.erase(first, first + static_cast<std::ptrdiff_t>(count));
    }
    CSimuEvaporTank v0;
    LoadBytes(v0Bytes, [&](CArchive& ar) { v0.Serialize(ar); });
    // The three surface values are the defaults, not the 5, 6 and 70 set above, while the state
    // checked after them must still come from the record.
    EXPECT_EQ(v0.GetSurface().u, 1000.0);
    EXPECT_EQ(v0.GetSurface().area, 100.0);
    EXPECT_EQ(v0.GetSurface().condensate, 20.0);
    EXPECT_EQ(v0.GetState().temperature, evaporator->GetState().temperature);
    EXPECT_EQ(v0.GetState().liquidMoles, evaporator->GetState().liquidMoles);
    EXPECT_EQ(v0.Vapour(), evaporator->Vapour());
    // The reloaded version 1 writes an empty list of four bytes where the original wrote list
    // bytes; otherwise the two records are equally long.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { v1.Serialize(ar); }).size(),
              StoreBytes([&](CArchive& ar) { evaporator->Serialize(ar); }).size() - list + 4);
}

TEST_F(EquipmentArchiveTest, TheDoublePipeRecordKeepsItsResistancesApartAndClampsItsLagOrder)
{
    auto* exchanger = static_cast<CSimuHeatExchanger*>(Running(SIMUOBJECT_HEAT_EXCHANGER));
    // Two different values, so that swapping the resistances or storing only their sum would show
    // after loading.
    exchanger->GetDesign().conduction = 2.0;
    exchanger->GetDesign().fouling = 3.0;
    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { exchanger->Serialize(ar); });
    // The lag order follows the version and ten doubles.
    const std::size_t devicePart = StoreBytes([&](CArchive& ar) { exchanger->CSimuConnDevice::Serialize(ar); }).size();
    // Each pair is the order written into the record and the order expected after loading: 50
    // comes down to 19, 0 goes up to 1, and 7 lies within the range and stays.
    for (const auto& [stored, used] : {std::pair{50, 19}, std::pair{0, 1}, std::pair{7, 7}}) {
        // Overwrites the same four bytes, at 84 in the own part, on every pass; the rest of the
        // record stays as stored.
        std::memcpy(bytes.data() + devicePart + 4 + 10 * 8, &stored, sizeof(std::int32_t));
        CSimuHeatExchanger loaded;
        LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(loaded.GetLags().order, used);
        EXPECT_EQ(loaded.GetDesign().conduction, 2.0);
        EXPECT_EQ(loaded.GetDesign().fouling, 3.0);
        EXPECT_EQ(loaded.TubeOutletTemperature(), exchanger->TubeOutletTemperature());
    }
}

// The record holds no outlet temperatures: a loaded exchanger reads the
// ones its lags last answered, not 0 ℃.
TEST_F(EquipmentArchiveTest, ALoadedShellAndTubeExchangerReadsTheOutletTemperaturesOfItsLags)
{
    auto* exchanger = static_cast<CSimuHeatExchanger*>(Running(SIMUOBJECT_HEAT_EXCHANGER_D));
    // A warm outlet is required first; if it were 0, the comparison below would pass even for
    // temperatures that were never restored.
    ASSERT_GT(exchanger->TubeOutletTemperature(), 20.0);
    CSimuHeatExchangerD loaded;
    LoadBytes(StoreBytes([&](CArchive& ar) { exchanger->Serialize(ar); }), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.TubeOutletTemperature(), exchanger->TubeOutletTemperature());
    EXPECT_EQ(loaded.ShellOutletTemperature(), exchanger->ShellOutletTemperature());
    EXPECT_FALSE(loaded.GetPhaseList()->empty());
}

// Zero geometry, area and flows, and feeds that carry nothing: twenty steps
// leave every property a finite number.
TEST_F(EquipmentArchiveTest, DegenerateSettingsStepWithoutNaNOrInfinity)
{
    for (SIMUOBJECT_TYPE type : kEquipmentTypes) {
        SCOPED_TRACE(type);
        CSimuConnDevice* device = Engine().CreateSimuDeviceByTypeID(type);
        Engine().AddSimuDevice(device);
        // Property indices that a model does not have give null and are skipped, so one range
        // serves all the types.
        for (UINT bindIndex = 2; bindIndex <= 15; ++bindIndex)
            if (CSimuProperty* property = PropertyOf(*device, bindIndex))
                property->SetData(0.0);
        for (CSimuConnPoint* point : device->GetConnPointList()) {
            if (point->GetStreamDirection() == 1)
                Pipe(Out(AddSource(101325.0)), point); // no pressure difference: no flow
            else
                Pipe(point, In(AddSink(101325.0)));
        }
        ASSERT_TRUE(Engine().DoInitialize());
        // The settings are zeroed before DoInitialize, so both the start-up and the steps run on
        // the degenerate values.
        Step(20);
        ExpectFiniteProperties(*device);
    }
}

} // namespace
