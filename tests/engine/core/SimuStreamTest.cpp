/*
 * Exercises a pipe stream made by the engine: its property list, end pressures, flow resistance,
 * phase composition, archiving, relinking and the call into the property editor. The fixture
 * brings up a fresh engine with the default materials, and the tests build streams and devices
 * through that engine. Results are then read in three ways: from the stream's getters, from its
 * properties by index, and from the engine by object or data item ID. Compositions are passed as
 * maps that point into fixture members, so those members must outlive the call that uses them. The
 * archive test brings up a second engine, so that loaded objects register apart from the stored
 * ones.
 */
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/core/SimuStream.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class SimuStreamTest : public ::testing::Test {
protected:
    // The materials must exist before TwoPhases runs, because it fetches water and methanol from
    // the engine by ID.
    SimuStreamTest() { m_engine->GetSimuMaterialBank()->CreateDefaultMaterials(); }

    CTestDevice* AddDevice()
    {
        // The device gets an ID from the engine and is created before it is added. The tests keep
        // the bare pointer and never delete it.
        auto* device = new CTestDevice(m_engine->GenerateNewObjectID());
        device->Create();
        m_engine->AddSimuDevice(device);
        return device;
    }
    CSimuStream* NewStream() { return m_engine->CreateSimuStreamByTypeID(SIMUOBJECT_STREAM); }
    // Liquid water/methanol 0.3 and gas water 0.7.
    MixPMaterialSet TwoPhases()
    {
        // The returned map holds the addresses of m_liquid and m_gas, so it is good only as long
        // as the fixture, and another call overwrites both sets. Fractions add up to one inside a
        // phase (0.4 + 0.6) and across the phases (0.3 + 0.7).
        m_liquid = {{m_engine->GetSimuMaterial(WATER), 0.4}, {m_engine->GetSimuMaterial(METHANOL), 0.6}};
        m_gas = {{m_engine->GetSimuMaterial(WATER), 1.0}};
        return {{0, &m_liquid, 0.3}, {1, &m_gas, 0.7}};
    }

    PublishedEngine<> m_engine;
    MaterialSet m_liquid;
    MaterialSet m_gas;
};

CSimuPropertyListComposition* CompositionOf(CSimuStream& stream)
{
    // The cast is unchecked, so it relies on the composition staying at index 6. That is entry n =
    // 4 of the table in the factory test, which starts at index 2.
    return static_cast<CSimuPropertyListComposition*>(stream.GetPropertyByIndex(6));
}

} // namespace

TEST_F(SimuStreamTest, FactoryListsANewPipeWithItsProperties)
{
    CSimuStream* stream = NewStream();
    ASSERT_NE(stream, nullptr);
    // Comparing the whole list also proves that creating the stream added one entry and no more.
    EXPECT_EQ(m_engine->GetSimuStreamList(), CBaseQuorvel::StreamList{stream});
    EXPECT_EQ(m_engine->GetSimuObjectByID(stream->GetID()), stream);
    // A type ID that does not belong to a stream gives null instead of an object.
    EXPECT_EQ(m_engine->CreateSimuStreamByTypeID(SIMUOBJECT_VALVE), nullptr);
    EXPECT_EQ(stream->GetCaption(), "管道");

    struct Expected {
        const char* name;
        const char* unit;
        double value;
        bool readOnly;
    };
    // These defaults feed other tests: the resistance test computes with length 10, radius 0.4 and
    // C 10000, and 101325 Pa is what a cold reset restores.
    const Expected expected[] = {{"流量", "mole/s", 0.0, true},   {"质量流量", "kg/s", 0.0, true},
                                 {"温度", "℃", 20.0, true},        {"压力", "Pa", 101325.0, true},
                                 {"组份", "水 Water", 0.0, true},  {"长度", "m", 10.0, false},
                                 {"半径", "m", 0.4, false},        {"C", "", 10000.0, false}};
    // Eight table rows plus the properties at indexes 0 and 1, which the table leaves out.
    ASSERT_EQ(stream->GetPropertyCount(), 10u);
    for (std::size_t n = 0; n < std::size(expected); ++n) {
        // Index and bind ID are shifted differently against the table. The first row (n = 0) is
        // index 2 with bind ID 3, the last (n = 7) is index 9 with bind ID 10. A property inserted
        // in the middle breaks both this loop and the fixed indexes used in the other tests.
        CSimuProperty* property = stream->GetPropertyByIndex(n + 2);
        EXPECT_EQ(property->GetBindDataID(), n + 3);
        EXPECT_EQ(property->GetName(), expected[n].name);
        EXPECT_EQ(property->GetUnitString(), expected[n].unit) << expected[n].name;
        EXPECT_EQ(property->GetData(), expected[n].value) << expected[n].name;
        EXPECT_EQ(property->isReadOnly(), expected[n].readOnly) << expected[n].name;
    }
    // Validity switches the enabled flag.
    stream->GetPropertyByIndex(1)->SetData(0.0);
    EXPECT_FALSE(stream->Enabled());
}

TEST_F(SimuStreamTest, EndPressuresComeFromTheDevicesNotFromTheStoredValues)
{
    CSimuStream* stream = NewStream();
    stream->SetOutPressure(5e5);
    // With no device linked, the getter answers 101325 whatever was set. The stored 5e5 can be
    // read only through property 5.
    EXPECT_EQ(stream->OutPressure(), 101325.0);
    EXPECT_EQ(stream->GetPropertyByIndex(5)->GetData(), 5e5);
    EXPECT_FALSE(stream->IsFromHeatExchangeEquipment());

    CTestDevice* device = AddDevice();
    CSimuConnPoint* stranger = device->GetConnPointByIndex(0);
    // The point belongs to a device that is not linked to this stream, so there is no other end to
    // return, and releasing it must leave the stream as it was.
    EXPECT_EQ(stream->GetAnotherPoint(stranger), nullptr);
    stream->ReleaseLinkWithPoint(stranger);
    EXPECT_EQ(stream->GetFromConnPoint(), nullptr);
    // A link needs both points; with one of them null the engine refuses and returns false.
    EXPECT_FALSE(m_engine->LinkDeviceWithStream(stranger, nullptr, stream));
}

TEST_F(SimuStreamTest, ResistanceFollowsThePipeLaw)
{
    CSimuStream* stream = NewStream();
    const double base = stream->Resistance();
    // Length 10 stands in the numerator. The 0.8 is the diameter, twice the default radius of 0.4,
    // and 10000 is the default of property C.
    EXPECT_DOUBLE_EQ(base, 10.67 * 10.0 * 9.8 / (std::pow(10000.0, 1.85) * std::pow(0.8, 4.87)));
    stream->GetPropertyByIndex(8)->SetData(0.8);
    // Doubling the radius from 0.4 to 0.8 doubles the diameter, so the resistance falls by 2^4.87,
    // about 29 times.
    EXPECT_DOUBLE_EQ(base / stream->Resistance(), std::pow(2.0, 4.87));
    // The radius goes back to 0.4 first, so that C is the one value that differs from the base
    // case. Doubling C then divides the resistance by 2^1.85, about 3.6.
    stream->GetPropertyByIndex(8)->SetData(0.4);
    stream->GetPropertyByIndex(9)->SetData(20000.0);
    EXPECT_DOUBLE_EQ(base / stream->Resistance(), std::pow(2.0, 1.85));
    EXPECT_FALSE(stream->IsBlocked());
}

TEST_F(SimuStreamTest, TakenCompositionBecomesDataItemsAndColdResetRemovesThem)
{
    CSimuStream* stream = NewStream();
    MixPMaterialSet phases = TwoPhases();
    stream->SetMixPhaseMaterialSet(phases);
    CSimuPropertyListComposition* composition = CompositionOf(*stream);
    ASSERT_EQ(composition->GetChildPropertySet().size(), 2u);
    // The argument is the phase number, not a position: after the gas-only update below, 1 still
    // finds the gas while 0 gives null.
    CSimuPropertyComposition* gas = composition->GetChildProperty(1);
    ASSERT_NE(gas, nullptr);
    EXPECT_EQ(gas->GetName(), "气相");
    EXPECT_EQ(composition->GetCompositionData(METHANOL, 0), 0.6);
    // A material absent from a phase reads as 0.0 and is no error; methanol is in the liquid only.
    EXPECT_EQ(composition->GetCompositionData(METHANOL, 1), 0.0);
    // Materials are counted per phase, so water counts twice: water and methanol in the liquid,
    // water in the gas.
    EXPECT_EQ(composition->GetMaterialCount(), 3u);
    const DWORD gasWater = gas->GetMaterialProperty(WATER)->GetID();
    // The data item holds a percentage while the material set holds a fraction, so 1.0 reads as
    // 100.0.
    EXPECT_EQ(m_engine->GetProcessDataItemByID(gasWater)->GetData(), 100.0);

    // A gas-only composition drops the liquid children.
    MixPMaterialSet gasOnly{{1, &m_gas, 1.0}};
    stream->SetMixPhaseMaterialSet(gasOnly);
    EXPECT_EQ(composition->GetChildProperty(0), nullptr);
    // The gas water keeps its ID across the update, so whatever refers to that data item by ID
    // still finds it.
    EXPECT_EQ(composition->GetChildProperty(1)->GetMaterialProperty(WATER)->GetID(), gasWater);

    // Flow and pressure are moved off their defaults, so that the checks after the reset can tell
    // a restored value from an untouched one.
    stream->SetMoleFlow(3.0);
    stream->SetPressure(2e5);
    stream->ResetSystemCoolCondition();
    EXPECT_FALSE(composition->hasChildProperty());
    // The reset must also take the item out of the engine's lookup, or the ID would lead to a
    // property that is gone.
    EXPECT_EQ(m_engine->GetProcessDataItemByID(gasWater), nullptr);
    EXPECT_EQ(stream->MoleFlow(), 0.0);
    EXPECT_EQ(stream->GetPropertyByIndex(5)->GetData(), 101325.0);
    EXPECT_TRUE(stream->GetPhaseList()->empty());
}

TEST_F(SimuStreamTest, ArchiveKeepsStateCompositionAndIdsAndTheEngineRelinks)
{
    CTestDevice* from = AddDevice();
    CTestDevice* to = AddDevice();
    CSimuStream* stream = NewStream();
    m_engine->LinkDeviceWithStream(from->GetConnPointByIndex(1), to->GetConnPointByIndex(0), stream);
    MixPMaterialSet phases = TwoPhases();
    stream->SetMixPhaseMaterialSet(phases);
    // Inlet and outlet get different pressures and temperatures, so values swapped in the archive
    // would show up. Property 5 reads 2e5 after loading, the outlet value.
    stream->SetPressure(3e5);
    stream->SetOutPressure(2e5);
    stream->SetTemperature(55.5);
    stream->SetOutTemperature(44.4);
    stream->SetMoleFlow(1.25);
    stream->SetMassFlow(0.0225);
    stream->SetPhaseState(3);
    stream->GetPropertyByIndex(7)->SetData(12.0);
    const DWORD gasWater = CompositionOf(*stream)->GetChildProperty(1)->GetMaterialProperty(WATER)->GetID();
    // Storing through a CObject pointer writes the class along with the data, which lets the
    // matching extraction create the stream itself.
    const auto bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(stream); });

    CSimuStream* loaded = nullptr;
    {
        // The second engine lives in this scope only. The loaded stream carries the same IDs as
        // the original, and its data items are looked up in this engine.
        PublishedEngine<> other;
        other->GetSimuMaterialBank()->CreateDefaultMaterials();
        LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; });
        // Declared after the engine, so it is destroyed before it and the stream goes while its
        // engine still exists.
        std::unique_ptr<CSimuStream> owned(loaded);
        EXPECT_EQ(loaded->GetID(), stream->GetID());
        EXPECT_EQ(loaded->GetFromConnPoint(), nullptr);
        // The loaded stream has no linked points yet, so the inlet pressure is the default and not
        // the stored 3e5.
        EXPECT_EQ(loaded->InPressure(), 101325.0);
        EXPECT_EQ(loaded->GetPropertyByIndex(5)->GetData(), 2e5);
        EXPECT_EQ(loaded->Temperature(), 55.5);
        EXPECT_EQ(loaded->GetOutTemperature(), 44.4);
        EXPECT_EQ(loaded->MoleFlow(), 1.25);
        EXPECT_EQ(loaded->MassFlow(), 0.0225);
        EXPECT_EQ(loaded->PhaseState(), 3);
        EXPECT_EQ(loaded->Length(), 12.0);
        EXPECT_EQ(loaded->GetPhaseFraction(MATERIAL_PHASE_GAS), 0.7);
        EXPECT_EQ(CompositionOf(*loaded)->GetCompositionData(METHANOL, 0), 0.6);
        EXPECT_EQ(other->GetPropertyByID(gasWater)->GetData(), 100.0);
        DWORD ids[4] = {};
        // The IDs of the linked ends survive loading although the point pointers are null. They
        // are what a later relink works from.
        loaded->GetLinkID(ids[0], ids[1], ids[2], ids[3]);
        EXPECT_EQ(ids[1], to->GetID());
        EXPECT_EQ(ids[2], from->GetConnPointByIndex(1)->GetID());
    }

    // The engine links streams to the points they stored; a lost device
    // leaves that end unlinked.
    CSimuConnPoint* fromPoint = from->GetConnPointByIndex(1);
    // The from end is cut by hand on both sides, stream and point, so only the rebuild below can
    // restore it. The to end loses its device instead.
    stream->SetFromConnPoint(nullptr);
    stream->SetToConnPoint(nullptr);
    fromPoint->SetLinkStream(nullptr);
    m_engine->RemoveDevice(to->GetID());
    m_engine->RebuildDeviceStreamLink();
    EXPECT_EQ(stream->GetFromConnPoint(), fromPoint);
    EXPECT_EQ(fromPoint->GetLinkStream(), stream);
    EXPECT_EQ(stream->GetToConnPoint(), nullptr);
    EXPECT_EQ(stream->GetFromDevice(), from);
}

TEST_F(SimuStreamTest, PointsAnswerForTheirStreamOrTheirDevice)
{
    CTestDevice* device = AddDevice();
    CSimuConnPoint* point = device->GetConnPointByIndex(0);
    // Without a stream, the stream side falls back to 0.0 and no material set, while the device
    // side still answers with its own 20.0.
    EXPECT_EQ(point->Temperature(CSimuConnPoint::kStreamSide), 0.0);
    EXPECT_EQ(point->Temperature(CSimuConnPoint::kDeviceSide), 20.0);
    EXPECT_EQ(point->GetMaterialSet(CSimuConnPoint::kStreamSide), nullptr);
    EXPECT_EQ(point->Pressure(), 101325.0);

    CSimuStream* stream = NewStream();
    // A second device supplies the other end, because a link with a null point is refused.
    m_engine->LinkDeviceWithStream(AddDevice()->GetConnPointByIndex(1), point, stream);
    MixPMaterialSet phases = TwoPhases();
    stream->SetMixPhaseMaterialSet(phases);
    stream->SetTemperature(80.0);
    stream->SetPhaseState(1);
    EXPECT_EQ(point->Temperature(CSimuConnPoint::kStreamSide), 80.0);
    EXPECT_EQ(point->PhaseState(CSimuConnPoint::kStreamSide), 1);
    EXPECT_EQ(point->PhaseState(CSimuConnPoint::kDeviceSide), 0);
    // Phase state 1 selects the composition stored for phase 1, and the point hands out the
    // stream's own set, not a copy.
    EXPECT_EQ(point->GetMaterialSet(CSimuConnPoint::kStreamSide), stream->GetPhaseComposition(1));
    stream->SetPhaseState(3);
    // Phase state 3 names no single phase, so there is no set to return even though both phases
    // are filled.
    EXPECT_EQ(point->GetMaterialSet(CSimuConnPoint::kStreamSide), nullptr);
}

TEST_F(SimuStreamTest, ConfigureOpensThePropertyEditorOnTheStreamAndItsContents)
{
    CSimuStream* stream = NewStream();
    stream->DoConfigure(); // nothing installed: nothing happens
    ScriptedEngineDialogs dialogs;
    stream->DoConfigure();
    EXPECT_EQ(dialogs.edited, stream);
    // The contents are the stream itself seen through its holder base. The cast gives the address
    // of that base part, which may differ from the stream's own.
    EXPECT_EQ(dialogs.editedContents, static_cast<CSimuMixPhaseMaterialHolder*>(stream));
}
