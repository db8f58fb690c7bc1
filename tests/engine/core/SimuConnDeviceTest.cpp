/*
 * Checks connection devices and what hangs on them: points with their positions and captions, tag
 * and composition properties, the archive form, the device factory and the deletion of devices.
 * The fixture publishes an engine with the default materials; devices, points and properties take
 * their IDs from it, and properties can be looked up there by ID. Cases that load bytes into a new
 * object mostly publish a second engine first, so that the lookups show what loading registered
 * and not what the original left behind.
 */
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuStream.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

namespace {

class SimuConnDeviceTest : public ::testing::Test {
protected:
    // The bank is filled by hand because these tests look up materials by ID. A second engine that
    // needs materials must do the same.
    SimuConnDeviceTest() { m_engine->GetSimuMaterialBank()->CreateDefaultMaterials(); }

    CSimuMaterial* Material(UINT id) const { return m_engine->GetSimuMaterial(id); }
    // A device made the way a diagram shape makes it.
    CTestDevice* AddDevice()
    {
        // The ID is taken first, then Create makes the properties and points, and only then is the
        // device listed. The points therefore get the IDs after the device's own.
        auto* device = new CTestDevice(m_engine->GenerateNewObjectID());
        device->Create();
        m_engine->AddSimuDevice(device);
        return device;
    }
    CSimuStream* Pipe(CSimuConnPoint* from, CSimuConnPoint* to)
    {
        CSimuStream* stream = m_engine->CreateSimuStreamByTypeID(SIMUOBJECT_STREAM);
        m_engine->LinkDeviceWithStream(from, to, stream);
        return stream;
    }

    PublishedEngine<> m_engine;
};

} // namespace

TEST_F(SimuConnDeviceTest, APlainDeviceIsAClosedEmptyPassiveBox)
{
    // Built without Create, so it has no points or properties and answers with the base class
    // defaults. Each query gets a null point, which these defaults must accept.
    CSimuConnDevice device(1);
    CSimuConnPoint* anyPoint = nullptr;
    EXPECT_EQ(device.Temperature(anyPoint), 20.0);
    EXPECT_EQ(device.Pressure(anyPoint), 101325.0);
    EXPECT_EQ(device.PhaseState(anyPoint), 0);
    EXPECT_EQ(device.GetMaterialSet(anyPoint), nullptr);
    EXPECT_FALSE(device.hasMaterial(anyPoint));
    EXPECT_TRUE(device.hasStorageSpace(anyPoint));
    EXPECT_EQ(device.additionResistance(anyPoint), 0.0);
    EXPECT_EQ(device.GetThroughConnPoint(anyPoint), nullptr);
    EXPECT_EQ(device.CalCurTemperature(1.0), -1000.0);
    EXPECT_EQ(device.GetDevicePressureByPosition(3), 101325.0);
    EXPECT_FALSE(device.isSource(nullptr));
    EXPECT_FALSE(device.IsConnPointConnectStream());
    // The material set for a point is the device's own phase list, not a copy.
    EXPECT_EQ(device.GetMixPMaterialSet(anyPoint), device.GetPhaseList());
}

TEST_F(SimuConnDeviceTest, CreationGivesTagPropertyPointsAndPositionProperties)
{
    CTestDevice* device = AddDevice();
    ASSERT_EQ(device->GetConnPointsCount(), 2u);
    CSimuConnPoint* inlet = device->GetConnPointByIndex(0);
    CSimuConnPoint* outlet = device->GetConnPointByIndex(1);
    EXPECT_EQ(outlet->GetID(), inlet->GetID() + 1);
    EXPECT_EQ(inlet->GetOwner(), device);
    // An index past the last point gives null, as does an ID that no point has.
    EXPECT_EQ(device->GetConnPointByIndex(2), nullptr);
    EXPECT_EQ(device->GetConnPointByID(outlet->GetID()), outlet);
    EXPECT_EQ(device->GetConnPointByID(0), nullptr);
    EXPECT_EQ(device->GetIOIndex(outlet), 1u);
    // The port index comes from the point's position, not from its place in the list. Moving the
    // outlet changes the answer from 1 to 0, so a 0 alone does not prove that the point sits on
    // port 0.
    outlet->SetXYZPosition(0.3, 0.3, 0.3);
    EXPECT_EQ(device->GetIOIndex(outlet), 0u); // no port there: the same answer as port 0

    CSimuProperty* tag = device->GetPropertyByIndex(0);
    EXPECT_EQ(tag->GetName(), "位号");
    // The tag property writes through to the device's caption.
    tag->SetValue("P-101");
    EXPECT_EQ(device->GetCaption(), "P-101");

    // Connection points: three percent properties over the position.
    ASSERT_EQ(inlet->GetPropertyCount(), 3u);
    EXPECT_EQ(inlet->GetPropertyByIndex(1)->GetName(), "Y轴");
    // The property shows a fraction as a percentage, so 50 stands for a Y position of 0.5.
    EXPECT_EQ(inlet->GetPropertyByIndex(1)->GetData(), 50.0);
    EXPECT_EQ(inlet->GetPropertyByIndex(1)->GetUnitString(), "%");
    EXPECT_EQ(m_engine->GetPropertyByID(inlet->GetPropertyByIndex(2)->GetID()), inlet->GetPropertyByIndex(2));

    CSimuConnPoint* fresh = m_engine->CreateSimuConnPointByTypeID(SIMUOBJECT_CONNPOINT);
    // The factory does not attach the point to a device, so the test has to delete it.
    std::unique_ptr<CSimuConnPoint> owned(fresh);
    EXPECT_EQ(fresh->GetStreamDirection(), 1);
    EXPECT_EQ(fresh->X() + fresh->Y() + fresh->Z(), 0.0);
    EXPECT_EQ(fresh->GetCaption(), CString(std::to_string(fresh->GetID())));
    EXPECT_EQ(m_engine->CreateSimuConnPointByTypeID(SIMUOBJECT_STREAM), nullptr);
}

TEST_F(SimuConnDeviceTest, PointsAreNamedAfterTheDeviceAtTheOtherEnd)
{
    CTestDevice* pump = AddDevice();
    pump->SetCaption("泵");
    CTestDevice* tank = AddDevice();
    tank->SetCaption("储罐");
    CSimuConnPoint* pumpOutlet = pump->GetConnPointByIndex(1);
    CSimuConnPoint* tankInlet = tank->GetConnPointByIndex(0);
    CSimuStream* pipe = Pipe(pumpOutlet, tankInlet);
    // Each point takes the caption of the device at the far end, with a prefix for where the
    // stream comes from or goes to.
    EXPECT_EQ(tankInlet->GetCaption(), "从:泵");
    EXPECT_EQ(pumpOutlet->GetCaption(), "去:储罐");

    // Removing the tank's point leaves the pipe without its to end only.
    tank->RemoveConnPoint(tankInlet);
    EXPECT_EQ(pipe->GetToConnPoint(), nullptr);
    EXPECT_EQ(pipe->GetFromConnPoint(), pumpOutlet);
    // With no device left at the far end, the caption falls back to the point's own ID.
    EXPECT_EQ(pumpOutlet->GetCaption(), CString(std::to_string(pumpOutlet->GetID())));
    EXPECT_EQ(tank->GetConnPointsCount(), 1u);
}

TEST_F(SimuConnDeviceTest, PositionSetKeepsDistinctPointsApartAndSurvivesLostPoints)
{
    CTestDevice* device = AddDevice();
    CSimuConnPoint* upper = device->GetConnPointByIndex(0);
    CSimuConnPoint* lower = device->GetConnPointByIndex(1);
    CSimuConnPoint* third = device->CreateConnPoint();
    // The positions are set before the points become keys, because the map sorts by position.
    // Moving a point that is already a key would upset that order.
    upper->SetXYZPosition(0.5, 0.2, 1.0);
    lower->SetXYZPosition(0.5, 0.8, 1.0);
    third->SetXYZPosition(0.9, 0.0, 0.0);
    ConnPointPositionSet roles;
    roles[upper] = "进料点";
    roles[lower] = "出料点";
    roles[third] = "气相出口";
    // Same Z and X: still two roles.
    ASSERT_EQ(roles.size(), 3u);
    // Both points have Z 1.0 and X 0.5, so Y decides and 0.8 comes before 0.2. The third point has
    // Z 0.0 and comes last.
    EXPECT_EQ(roles.begin()->first, lower); // greater Y first at equal Z and X
    EXPECT_EQ(std::prev(roles.end())->first, third);

    const auto bytes = StoreBytes([&](CArchive& ar) { device->SaveConnPointPositionSet(roles, ar); });
    device->RemoveConnPoint(lower);
    ConnPointPositionSet loaded;
    // An extra number follows the set in the archive. Reading 99 afterwards proves that the entry
    // of the removed point was read to its end and then dropped, so whatever comes next still
    // lines up.
    const auto tail = StoreBytes([](CArchive& ar) { ar << std::int32_t{99}; });
    std::vector<BYTE> withTail = bytes;
    withTail.insert(withTail.end(), tail.begin(), tail.end());
    std::int32_t after = 0;
    LoadBytes(withTail, [&](CArchive& ar) {
        device->LoadConnPointPositionSet(loaded, ar);
        ar >> after;
    });
    EXPECT_EQ(after, 99);
    EXPECT_EQ(loaded, (ConnPointPositionSet{{upper, "进料点"}, {third, "气相出口"}}));
}

TEST_F(SimuConnDeviceTest, DeviceArchiveKeepsPointsStyleAndPropertyIds)
{
    CTestDevice* device = AddDevice();
    device->SetDeviceStyle("储罐");
    device->GetConnPointByIndex(1)->SetXYZPosition(0.25, 0.75, 0.5);
    device->GetConnPointByIndex(1)->SetStreamDirection(-1);
    const DWORD zPropertyId = device->GetConnPointByIndex(1)->GetPropertyByIndex(2)->GetID();
    // Writing through a CObject pointer stores the class along with the data, so reading can
    // create a CTestDevice by itself.
    const auto bytes = StoreBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(device); });

    // Published before loading, so that the loaded properties register here under their stored IDs
    // without meeting the originals.
    PublishedEngine<> other;
    CTestDevice* loaded = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; });
    // Declared after the engine and so destroyed before it, while the engine that knows the
    // device's properties still exists.
    std::unique_ptr<CTestDevice> owned(loaded);
    EXPECT_EQ(loaded->GetID(), device->GetID());
    EXPECT_EQ(loaded->GetDeviceStyle(), "储罐");
    ASSERT_EQ(loaded->GetConnPointsCount(), 2u);
    CSimuConnPoint* point = loaded->GetConnPointByIndex(1);
    EXPECT_EQ(point->GetOwner(), loaded);
    EXPECT_EQ(point->GetID(), device->GetConnPointByIndex(1)->GetID());
    EXPECT_EQ(point->Y(), 0.75);
    EXPECT_EQ(point->Z(), 0.5);
    EXPECT_EQ(point->GetStreamDirection(), -1);
    // The device's record holds no link to a stream; a point comes back unconnected.
    EXPECT_EQ(point->GetLinkStream(), nullptr);
    EXPECT_EQ(other->GetPropertyByID(zPropertyId), point->GetPropertyByIndex(2));
    EXPECT_EQ(point->GetPropertyByIndex(2)->GetData(), 50.0);
}

TEST_F(SimuConnDeviceTest, CompositionChildrenFollowTheMaterialsOfTheSet)
{
    CTestDevice* device = AddDevice();
    CSimuProperty* composition = device->GetPropertyByIndex(1);
    // Set before any child exists, because the children take the flag over from the composition
    // property when they are made.
    composition->SetReadOnly(true);
    device->Liquid() = {{Material(WATER), 0.5}, {Material(ACRYLIC_ACID), 0.5}};
    device->DoRegisterCompostion(composition, &device->Liquid());
    auto* typed = static_cast<CSimuPropertyComposition*>(composition);
    const DWORD waterId = typed->GetMaterialProperty(WATER)->GetID();
    const DWORD acidId = typed->GetMaterialProperty(ACRYLIC_ACID)->GetID();
    EXPECT_EQ(typed->GetMaterialProperty(WATER)->GetName(), "水");
    EXPECT_TRUE(typed->GetMaterialProperty(WATER)->isReadOnly());

    // Water stays, acrylic acid goes and methanol is new. Registering again must match the
    // children by material: water keeps its property ID, and the acid's child also leaves the
    // engine.
    device->Liquid() = {{Material(WATER), 0.25}, {Material(METHANOL), 0.75}};
    device->DoRegisterCompostion(composition, &device->Liquid());
    ASSERT_EQ(composition->GetChildPropertySet().size(), 2u);
    EXPECT_EQ(typed->GetMaterialProperty(WATER)->GetID(), waterId);
    // Children hold percentages, so the fraction 0.25 reads as 25.
    EXPECT_EQ(typed->GetMaterialProperty(WATER)->GetData(), 25.0);
    EXPECT_NE(typed->GetMaterialProperty(METHANOL), nullptr);
    EXPECT_EQ(typed->GetMaterialProperty(ACRYLIC_ACID), nullptr);
    EXPECT_EQ(m_engine->GetPropertyByID(acidId), nullptr);
    EXPECT_EQ(m_engine->GetProcessDataItemByID(typed->GetMaterialProperty(METHANOL)->GetID())->GetData(), 75.0);
    // With 1 as the second argument the answer is the fraction 0.75, not the child's 75. A
    // material without a child gives 0.
    EXPECT_EQ(composition->GetCompositionData(METHANOL, 1), 0.75);
    EXPECT_EQ(composition->GetCompositionData(ACRYLIC_ACID, 0), 0.0);

    // Writing a child writes the fraction into the set.
    typed->GetMaterialProperty(WATER)->SetData(40.0);
    // The child's 40 percent becomes the fraction 0.4 in the device's own set. The read-only flag
    // of the child does not stop SetData.
    EXPECT_DOUBLE_EQ(device->Liquid()[Material(WATER)], 0.4);
    // A null composition property must be accepted, so a caller need not check for one.
    device->DoRegisterCompostion(nullptr, &device->Liquid());
}

TEST_F(SimuConnDeviceTest, StoredCompositionChildrenOfLostMaterialsAreDropped)
{
    MaterialSet saved{{Material(WATER), 0.5}, {Material(METHANOL), 0.5}};
    CSimuPropertyComposition stored(m_engine->GetnerateNewPropertyID(), 2, "组成", nullptr);
    stored.SyncWithMaterialSet(&saved);
    const DWORD waterId = stored.GetMaterialProperty(WATER)->GetID();
    auto bytes = StoreBytes([&](CArchive& ar) { stored.SaveExtraData(ar); });
    // The 7 stands behind two stored children. It is read correctly only if the child without a
    // material is read to its end as well.
    const auto tail = StoreBytes([](CArchive& ar) { ar << std::int32_t{7}; });
    bytes.insert(bytes.end(), tail.begin(), tail.end());

    PublishedEngine<> other;
    other->GetSimuMaterialBank()->CreateDefaultMaterials();
    // Only water is in this set, so the stored methanol child has nothing to attach to, although
    // the second engine's bank knows methanol. The key must come from that bank, since sets are
    // keyed by material pointer.
    MaterialSet model{{other->GetSimuMaterial(WATER), 0.3}};
    CSimuPropertyComposition loaded(stored.GetID(), 2, "组成", &model);
    std::int32_t after = 0;
    LoadBytes(bytes, [&](CArchive& ar) {
        loaded.LoadExtraData(ar);
        ar >> after;
    });
    EXPECT_EQ(after, 7);
    ASSERT_EQ(loaded.GetChildPropertySet().size(), 1u);
    // The child keeps its stored ID and is registered under it in the second engine, so references
    // by ID still find it.
    EXPECT_EQ(loaded.GetMaterialProperty(WATER)->GetID(), waterId);
    EXPECT_EQ(other->GetPropertyByID(waterId), loaded.GetMaterialProperty(WATER));
    // The model keeps its own fraction; the stored one is not written back.
    EXPECT_EQ(model.begin()->second, 0.3);
}

TEST_F(SimuConnDeviceTest, DeviceFactoryAppliesTheFormBeforeCreationAndListsNothing)
{
    // The last argument is the form given to the new device. It has to be applied before Create,
    // as the test's name says.
    const CSimuObjectTypeRegistration registration(SIMUOBJECT_TANK_HORIZONTAL, SimuObjectKind::Device,
                                                   &CreateSimuObject<CTestDevice>, 1);
    const DWORD before = m_engine->GetLastObjectID();
    CSimuConnDevice* made = m_engine->CreateSimuDeviceByTypeID(SIMUOBJECT_TANK_HORIZONTAL);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<CTestDevice*>(made)->Form(), 1);
    EXPECT_EQ(made->GetID(), before + 1);
    EXPECT_EQ(made->GetConnPointsCount(), 2u);
    // The factory creates without listing. Adding the device is a separate step, and adding it
    // twice still lists it once.
    EXPECT_EQ(m_engine->GetSimuDeviceCount(), 0u);
    m_engine->AddSimuDevice(made);
    m_engine->AddSimuDevice(made);
    EXPECT_EQ(m_engine->GetSimuDeviceCount(), 1u);
    EXPECT_EQ(m_engine->GetSimuObjectCount(), 1u);
    EXPECT_EQ(m_engine->GetSimuDeviceByID(made->GetID()), made);

    // An ID is taken before the type is checked, so a refused request uses one up. The device has
    // before + 1, its points + 2 and + 3, and the refusals take + 4 and + 5.
    EXPECT_EQ(m_engine->CreateSimuDeviceByTypeID(SIMUOBJECT_STREAM), nullptr);
    EXPECT_EQ(m_engine->CreateSimuDeviceByTypeID(static_cast<SIMUOBJECT_TYPE>(12)), nullptr);
    EXPECT_EQ(m_engine->GetLastObjectID(), before + 5); // two points, then two refusals
}

TEST_F(SimuConnDeviceTest, ModelVerifyDeletesDevicesWithTheirPointsAndStreams)
{
    CTestDevice* source = AddDevice();
    CTestDevice* valve = AddDevice();
    CTestDevice* sink = AddDevice();
    CSimuStream* first = Pipe(source->GetConnPointByIndex(1), valve->GetConnPointByIndex(0));
    CSimuStream* second = Pipe(valve->GetConnPointByIndex(1), sink->GetConnPointByIndex(0));
    valve->Liquid() = {{Material(WATER), 1.0}};
    // Gives the valve a composition child, so that the deletion also has to reach properties below
    // the top level.
    valve->DoRegisterCompostion(valve->GetPropertyByIndex(1), &valve->Liquid());
    // The IDs are collected now because the valve and its properties are gone after the
    // verification. They cover its own properties, one composition child and one property of a
    // connection point.
    std::vector<DWORD> valveProperties;
    for (CSimuProperty* property : valve->GetPropertySet())
        valveProperties.push_back(property->GetID());
    valveProperties.push_back(valve->GetPropertyByIndex(1)->GetChildPropertySet()[0]->GetID());
    valveProperties.push_back(valve->GetConnPointByIndex(0)->GetPropertyByIndex(0)->GetID());
    const DWORD secondStreamFlow = second->GetPropertyByIndex(2)->GetID();

    // The valve and the second pipe are not named and are deleted, so neither pointer may be used
    // afterwards; that is why the second pipe's flow ID was read beforehand.
    m_engine->DoModelVerify({source->GetID(), sink->GetID(), first->GetID()});
    EXPECT_EQ(m_engine->GetSimuDeviceList(), (CBaseQuorvel::DeviceList{source, sink}));
    EXPECT_EQ(m_engine->GetSimuStreamList(), CBaseQuorvel::StreamList{first});
    // Two devices and one stream remain; connection points are not counted as objects of the
    // engine.
    EXPECT_EQ(m_engine->GetSimuObjectCount(), 3u);
    // A deleted device must leave no property behind in the engine, since a lookup by ID would
    // then return a pointer to a destroyed object.
    for (DWORD id : valveProperties)
        EXPECT_EQ(m_engine->GetProcessDataItemByID(id), nullptr) << id;
    EXPECT_EQ(m_engine->GetProcessDataItemByID(secondStreamFlow), nullptr);
    // The kept stream lost its deleted end; the sink's point its pipe.
    EXPECT_EQ(first->GetToConnPoint(), nullptr);
    EXPECT_EQ(sink->GetConnPointByIndex(0)->GetLinkStream(), nullptr);
}
