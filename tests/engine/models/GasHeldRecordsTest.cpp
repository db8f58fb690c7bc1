// The steam drum, the steam generator and the ammonia cooler hold gas that
// their records do not store: each record keeps its own layout, loading
// finds the gas from the pressure above the initial one over the gas space
// (the drums at least the vapour the last tick made), as each holds it at
// the end of every step, records of the layouts that stored it are still
// read, and a plant reopened steps on as the uninterrupted one.

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/heattransfer/SimuAmmoniaCooler.h"
#include "engine/models/vessels/SimuStreamConverter.h"
#include "engine/models/vessels/SimuStreamDrum.h"
#include "engine/thermo/DynamicCompensation.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/models/EquipmentTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using equipment::kGasConstant;
using equipment::kKelvin;
constexpr int kStoredLagStages = 5;
// By then the three plants below boil with a gas space above 1 atm.
constexpr int kBoiling = 500;
constexpr int kSteppedOn = 200;

// Reads the list of properties at the end of a record, whatever they are.
class CPropertyListReader : public CTestSimuObject {
public:
    using CBaseSimuObject::LoadPropertiesAndBindToData;
};

// Reads a record field by field, as a reader that knows only its layout.
class CLayoutReader {
public:
    explicit CLayoutReader(CArchive& ar) : m_ar(ar) {}

    std::int32_t Int()
    {
        std::int32_t value = 0;
        m_ar >> value;
        return value;
    }
    bool Flag()
    {
        bool value = false;
        m_ar >> value;
        return value;
    }
    std::vector<double> Doubles(int count)
    {
        std::vector<double> values(static_cast<std::size_t>(count));
        for (double& value : values)
            m_ar >> value;
        return values;
    }
    void Lags(int count)
    {
        std::array<CompensateStage, kStoredLagStages> lag{};
        for (int i = 0; i < count; ++i)
            ReadCompensateHistory(m_ar, lag, kStoredLagStages);
    }
    MaterialSet Composition()
    {
        MaterialSet set;
        ReadMaterialSet(m_ar, &set);
        return set;
    }
    void Properties()
    {
        CPropertyListReader reader;
        reader.LoadPropertiesAndBindToData(m_ar);
    }
    bool AtEnd() const { return m_ar.GetBytesLeft() == 0; }

private:
    CArchive& m_ar;
};

// The holder's gas of each as a block of an interim record: moles, then the
// composition.
std::vector<BYTE> HeldBlock(double moles, const MaterialSet& composition)
{
    CHeldGas gas;
    gas.Add(composition, moles);
    return StoreBytes([&](CArchive& ar) { gas.Write(ar); });
}

void ExpectSameComposition(const MaterialSet& actual, const MaterialSet& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [material, fraction] : expected) {
        ASSERT_TRUE(actual.count(material)) << material->GetCaption().GetString();
        EXPECT_NEAR(actual.at(material), fraction, 1e-12);
    }
}

class GasHeldRecordsTest : public EquipmentTest {
protected:
    // Hot water fed slowly, boiling against a steam valve nearly shut: a
    // gas space above 1 atm.
    CSimuStreamDrum* BoilingDrum()
    {
        auto* drum = Add<CSimuStreamDrum>(SIMUOBJECT_STREAM_DRUM);
        ThroughValve(Out(AddSourceOf(3e5, 160.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}})),
                     drum->GetConnPointByIndex(2), 0.3);
        ThroughValve(drum->GetConnPointByIndex(4), In(AddSink(101325.0)), 0.1);
        ThroughValve(drum->GetConnPointByIndex(6), In(AddSink(101325.0)), 1.0);
        return drum;
    }
    // Heated by steam through a large surface, a little feed water.
    CSimuStreamConverter* BoilingGenerator()
    {
        auto* generator = Add<CSimuStreamConverter>(SIMUOBJECT_STREAM_CONVERTER);
        generator->GetSurface().area = 300.0;
        ThroughValve(Out(AddSourceOf(4.8e5, 150.0, {{MATERIAL_PHASE_GAS, WATER, 1.0}})),
                     generator->GetConnPointByIndex(0), 50.0);
        Pipe(generator->GetConnPointByIndex(1), In(AddSink(101325.0)));
        ThroughValve(Out(AddSourceOf(3e5, 90.0, {{MATERIAL_PHASE_LIQUID, WATER, 1.0}})),
                     generator->GetConnPointByIndex(2), 0.05);
        ThroughValve(generator->GetConnPointByIndex(3), In(AddSink(101325.0)), 0.5);
        return generator;
    }
    // Liquid ammonia boiled by warm process gas, its gas line nearly shut.
    CSimuAmmoniaCooler* BoilingCooler()
    {
        auto* cooler = Add<CSimuAmmoniaCooler>(SIMUOBJECT_AMMONIA_COOLER);
        ThroughValve(
            Out(AddSourceOf(3e5, 40.0, {{MATERIAL_PHASE_GAS, NITROGEN, 0.8}, {MATERIAL_PHASE_GAS, HYDROGEN, 0.2}})),
            cooler->GetConnPointByIndex(0), 20.0);
        Pipe(cooler->GetConnPointByIndex(1), In(AddSink(101325.0)));
        ThroughValve(Out(AddSourceOf(6e5, -30.0, {{MATERIAL_PHASE_LIQUID, AMMONIA, 1.0}})),
                     cooler->GetConnPointByIndex(2), 0.3);
        ThroughValve(cooler->GetConnPointByIndex(3), In(AddSink(101325.0)), 0.5);
        ThroughValve(cooler->GetConnPointByIndex(4), In(AddSink(101325.0)), 2.0);
        return cooler;
    }
    void Run(int ticks)
    {
        ASSERT_TRUE(Engine().DoInitialize());
        Step(ticks);
    }
    // The device's record with the version replaced and the block inserted
    // at that offset of its own part (after the device part).
    static std::vector<BYTE> InterimRecord(CSimuConnDevice& device, std::int32_t version, std::size_t at,
                                           const std::vector<BYTE>& block)
    {
        std::vector<BYTE> bytes = SerializedBytes(device);
        const std::size_t own = StoreBytes([&](CArchive& ar) { device.CSimuConnDevice::Serialize(ar); }).size();
        std::memcpy(bytes.data() + own, &version, sizeof version);
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(own + at), block.begin(), block.end());
        return bytes;
    }
};

// Read by the layout alone: the version each has always had, the values in
// their order, the lags, the contents and the properties, and nothing else.
TEST_F(GasHeldRecordsTest, EachRecordHasTheLayoutOfItsVersionAndNoHeldGas)
{
    CSimuStreamDrum* drum = BoilingDrum();
    CSimuStreamConverter* generator = BoilingGenerator();
    CSimuAmmoniaCooler* cooler = BoilingCooler();
    Run(kBoiling);
    ASSERT_GT(drum->Steam().Moles(), 0.0);
    ASSERT_GT(generator->Steam().Moles(), 0.0);
    ASSERT_GT(cooler->Gas().Moles(), 0.0);

    {
        const auto& s = drum->GetState();
        const auto& d = drum->GetDesign();
        CSimuStreamDrum scratch;
        LoadBytes(SerializedBytes(*drum), [&](CArchive& ar) {
            scratch.CSimuConnDevice::Serialize(ar);
            CLayoutReader record(ar);
            EXPECT_EQ(record.Int(), 2);
            EXPECT_EQ(record.Doubles(16),
                      (std::vector<double>{s.level, s.pressure, s.temperature, d.radius, d.length, d.elevation,
                                           s.reserved, s.liquidMass, s.volume, s.vapour, s.liquidDensity,
                                           d.maximumPressure, d.initialPressure, d.initialTemperature, s.liquidMoles,
                                           s.vapourPressure}));
            EXPECT_EQ(record.Flag(), s.initialised);
            record.Lags(2);
            scratch.LoadMixPMaterialSet(ar);
            record.Properties();
            EXPECT_TRUE(record.AtEnd());
        });
        EXPECT_EQ(*scratch.GetPhaseComposition(MATERIAL_PHASE_LIQUID),
                  *drum->GetPhaseComposition(MATERIAL_PHASE_LIQUID));
    }
    {
        const auto& s = generator->GetState();
        const auto& d = generator->GetDesign();
        const auto& surface = generator->GetSurface();
        CSimuStreamConverter scratch;
        LoadBytes(SerializedBytes(*generator), [&](CArchive& ar) {
            scratch.CSimuConnDevice::Serialize(ar);
            CLayoutReader record(ar);
            EXPECT_EQ(record.Int(), 3);
            EXPECT_EQ(record.Doubles(18),
                      (std::vector<double>{s.level, s.pressure, s.temperature, d.radius, d.length, d.elevation,
                                           s.reserved, s.liquidMass, s.liquidMoles, s.volume, s.vapour,
                                           s.liquidDensity, d.maximumPressure, d.initialPressure,
                                           d.initialTemperature, surface.u, surface.area, s.vapourPressure}));
            EXPECT_EQ(record.Flag(), s.initialised);
            EXPECT_TRUE(record.Flag()) << "the heating lag has started";
            record.Lags(3);
            scratch.LoadMixPMaterialSet(ar);
            record.Properties();
            EXPECT_TRUE(record.AtEnd());
        });
        EXPECT_EQ(*scratch.GetPhaseComposition(MATERIAL_PHASE_LIQUID),
                  *generator->GetPhaseComposition(MATERIAL_PHASE_LIQUID));
    }
    {
        const auto& s = cooler->GetState();
        const auto& d = cooler->GetDesign();
        CSimuAmmoniaCooler scratch;
        LoadBytes(SerializedBytes(*cooler), [&](CArchive& ar) {
            scratch.CSimuConnDevice::Serialize(ar);
            CLayoutReader record(ar);
            EXPECT_EQ(record.Int(), 0);
            EXPECT_FALSE(record.Flag()) << "the first run is over";
            EXPECT_EQ(record.Doubles(16),
                      (std::vector<double>{d.shellRadius, d.bundleRadius, d.length, d.u, d.area, d.elevation,
                                           s.pressure, d.maximumPressure, d.initialPressure, d.initialTemperature,
                                           s.temperature, s.moles, s.mass, s.levelHeight, s.level, s.vapour}));
            record.Lags(2);
            EXPECT_EQ(record.Composition(), cooler->Liquid());
            EXPECT_EQ(record.Composition(), cooler->Vapour());
            scratch.LoadConnPointPositionSet(scratch.Positions(), ar);
            record.Properties();
            EXPECT_TRUE(record.AtEnd());
        });
    }
}

// The gas held after loading: what the gas space holds above the initial
// pressure, in the drums no less than the vapour the last tick made; none in
// a drum that has not started.
TEST_F(GasHeldRecordsTest, LoadingFindsTheGasHeldFromThePressureOverTheGasSpace)
{
    CSimuStreamDrum* drum = BoilingDrum();
    CSimuStreamConverter* generator = BoilingGenerator();
    CSimuAmmoniaCooler* cooler = BoilingCooler();
    Run(kBoiling);

    // The gas above the initial pressure in the space the water leaves.
    const auto aboveInitial = [](CSimuBoilingDrum& boiling) {
        const auto& s = boiling.GetState();
        const double gasSpace = s.volume - s.liquidMass / s.liquidDensity;
        return (s.pressure - boiling.GetDesign().initialPressure) * gasSpace /
               (kGasConstant * (s.temperature + kKelvin));
    };
    const struct {
        const char* name;
        CSimuBoilingDrum* boiling;
        std::function<void(CSimuBoilingDrum::State&)> change;
        std::function<double(CSimuBoilingDrum&)> held;
    } cases[] = {
        {"drum boiling above 1 atm", drum, [](auto&) {}, aboveInitial},
        {"generator boiling above 1 atm", generator, [](auto&) {}, aboveInitial},
        {"drum below its initial pressure", drum, [](auto& s) { s.pressure = 9e4; },
         [](CSimuBoilingDrum& b) { return b.GetState().vapour; }},
        {"full drum", drum,
         [](auto& s) {
             s.liquidMass = s.liquidDensity * s.volume;
             s.vapour = 7.5;
         },
         [](CSimuBoilingDrum&) { return 7.5; }},
        {"drum not started", drum, [](auto& s) { s.initialised = false; }, [](CSimuBoilingDrum&) { return 0.0; }},
    };
    for (CSimuBoilingDrum* boiling : {static_cast<CSimuBoilingDrum*>(drum), static_cast<CSimuBoilingDrum*>(generator)})
        ASSERT_GT(aboveInitial(*boiling), boiling->GetState().vapour) << "the gas space holds more";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CSimuBoilingDrum::State kept = c.boiling->GetState();
        c.change(c.boiling->GetState());
        ASSERT_GT(c.boiling->GetState().vapour, 0.0);
        const double expected = c.held(*c.boiling);
        const std::vector<BYTE> bytes = SerializedBytes(*c.boiling);
        std::unique_ptr<CSimuBoilingDrum> loaded(static_cast<CSimuBoilingDrum*>(
            c.boiling->GetRuntimeClass()->CreateObject()));
        LoadBytes(bytes, [&](CArchive& ar) { loaded->Serialize(ar); });
        c.boiling->GetState() = kept;
        EXPECT_NEAR(loaded->Steam().Moles(), expected, 1e-9 * std::max(1.0, expected));
        if (expected > 0.0)
            ExpectSameComposition(loaded->Steam().Composition(), *c.boiling->GetPhaseComposition(MATERIAL_PHASE_GAS));
    }

    // The cooler's gas space follows its level through the lying shell.
    auto& s = cooler->GetState();
    ASSERT_GT(s.pressure, cooler->GetDesign().initialPressure);
    const double expected = (s.pressure - cooler->GetDesign().initialPressure) * cooler->GasSpace() /
                            (kGasConstant * (s.temperature + kKelvin));
    ASSERT_GT(expected, s.vapour);
    CSimuAmmoniaCooler loaded;
    LoadBytes(SerializedBytes(*cooler), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_NEAR(loaded.Gas().Moles(), expected, 1e-9 * expected);
    EXPECT_EQ(loaded.Gas().Moles(), cooler->Gas().Moles()) << "what the running cooler holds";
    MaterialSet vapour = cooler->Vapour();
    NormalizeMaterialFractions(&vapour);
    ExpectSameComposition(loaded.Gas().Composition(), vapour);
    s.pressure = cooler->GetDesign().initialPressure;
    s.vapour = 3.0;
    CSimuAmmoniaCooler atInitialPressure;
    LoadBytes(SerializedBytes(*cooler), [&](CArchive& ar) { atInitialPressure.Serialize(ar); });
    EXPECT_EQ(atInitialPressure.Gas().Moles(), 0.0) << "its step would have left it none either";
}

// The records of the interim layouts stored the gas held after the flags
// (drum version 3, generator 4) or after the state values (cooler 1): it is
// read as stored, and the next record has the layout again.
TEST_F(GasHeldRecordsTest, AnInterimRecordIsReadWithTheGasItStored)
{
    CSimuStreamDrum* drum = BoilingDrum();
    CSimuStreamConverter* generator = BoilingGenerator();
    CSimuAmmoniaCooler* cooler = BoilingCooler();
    Run(kBoiling);
    const MaterialSet stored{{Material(WATER), 0.9}, {Material(NITROGEN), 0.1}};
    const std::vector<BYTE> block = HeldBlock(42.5, stored);
    const auto steam = [](CObject& o) -> const CHeldGas& { return static_cast<CSimuBoilingDrum&>(o).Steam(); };
    const auto gas = [](CObject& o) -> const CHeldGas& { return static_cast<CSimuAmmoniaCooler&>(o).Gas(); };
    const struct {
        CSimuConnDevice* device;
        std::int32_t version;
        std::size_t at;
        std::function<const CHeldGas&(CObject&)> held;
    } cases[] = {
        {drum, 3, 4 + 16 * 8 + 1, steam},
        {generator, 4, 4 + 18 * 8 + 2, steam},
        {cooler, 1, 4 + 1 + 16 * 8, gas},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device->GetRuntimeClass()->m_lpszClassName);
        std::unique_ptr<CSimuConnDevice> loaded(
            static_cast<CSimuConnDevice*>(c.device->GetRuntimeClass()->CreateObject()));
        LoadBytes(InterimRecord(*c.device, c.version, c.at, block), [&](CArchive& ar) { loaded->Serialize(ar); });
        const CHeldGas& held = c.held(*loaded);
        EXPECT_NEAR(held.Moles(), 42.5, 1e-9);
        ExpectSameComposition(held.Composition(), stored);
        EXPECT_EQ(SerializedBytes(*loaded), SerializedBytes(*c.device));
    }
}

// Saved and reopened half way, each steps on as the uninterrupted plant:
// pressure, temperature, level and what its gas line carries.
TEST_F(GasHeldRecordsTest, AReopenedPlantStepsOnAsTheUninterruptedOne)
{
    struct Sample {
        double pressure;
        double temperature;
        double level;
        double gasOut;
    };
    const struct {
        const char* name;
        std::function<Sample(CSimuConnDevice&)> sample;
    } cases[] = {
        {"drum",
         [](CSimuConnDevice& d) {
             auto& s = static_cast<CSimuStreamDrum&>(d).GetState();
             return Sample{s.pressure, s.temperature, s.level, d.GetConnPointByIndex(6)->GetLinkStream()->MoleFlow()};
         }},
        {"generator",
         [](CSimuConnDevice& d) {
             auto& s = static_cast<CSimuStreamConverter&>(d).GetState();
             return Sample{s.pressure, s.temperature, s.level, d.GetConnPointByIndex(3)->GetLinkStream()->MoleFlow()};
         }},
        {"cooler",
         [](CSimuConnDevice& d) {
             auto& s = static_cast<CSimuAmmoniaCooler&>(d).GetState();
             return Sample{s.pressure, s.temperature, s.level, d.GetConnPointByIndex(4)->GetLinkStream()->MoleFlow()};
         }},
    };
    const std::vector<CSimuConnDevice*> devices{BoilingDrum(), BoilingGenerator(), BoilingCooler()};
    Run(kBoiling);
    const std::vector<BYTE> saved = StoreBytes([&](CArchive& ar) { Engine().Serialize(ar); });
    std::vector<std::vector<Sample>> uninterrupted(devices.size());
    for (int tick = 0; tick < kSteppedOn; ++tick) {
        Step(1);
        for (std::size_t i = 0; i < devices.size(); ++i)
            uninterrupted[i].push_back(cases[i].sample(*devices[i]));
    }

    PublishedEngine<CMarvoltSimuEngine> reopened;
    LoadBytes(saved, [&](CArchive& ar) { reopened->Serialize(ar); });
    ASSERT_TRUE(reopened->DoInitialize());
    std::vector<CSimuConnDevice*> again;
    for (CSimuConnDevice* device : devices)
        again.push_back(reopened->GetSimuDeviceByID(device->GetID()));
    for (int tick = 0; tick < kSteppedOn; ++tick) {
        reopened->DoSimulationOnce(1.0);
        for (std::size_t i = 0; i < again.size(); ++i) {
            SCOPED_TRACE(cases[i].name);
            const Sample expected = uninterrupted[i][static_cast<std::size_t>(tick)];
            const Sample actual = cases[i].sample(*again[i]);
            ASSERT_NEAR(actual.pressure, expected.pressure, 1e-3 * expected.pressure) << tick;
            ASSERT_NEAR(actual.temperature, expected.temperature, 0.05) << tick;
            ASSERT_NEAR(actual.level, expected.level, 0.01) << tick;
            ASSERT_NEAR(actual.gasOut, expected.gasOut, 0.01 * std::fabs(expected.gasOut) + 1e-9) << tick;
        }
    }
}

} // namespace
