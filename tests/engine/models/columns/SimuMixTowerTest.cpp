/*
 * Checks the mix tower, a column whose simulation step leaves its stored record unchanged: its
 * ports, its kind property, its stream binding, its settings dialog and its stored record. The
 * fixture creates one column in the engine, and tests question it directly or pipe streams to it
 * and call DoInitialize before stepping. Serialized bytes serve as the measure of whether anything
 * changed. They do not include the pressure, which a loaded column takes from its default.
 */
#include "engine/models/columns/SimuMixTower.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuPropertyComboBox.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "tests/engine/models/columns/ColumnPlant.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class MixTowerTest : public ColumnPlantTest {
protected:
    MixTowerTest()
    {
        column = static_cast<CSimuMixTower*>(Engine().CreateSimuDeviceByTypeID(SIMUOBJECT_MIX_TOWER));
        Engine().AddSimuDevice(column);
    }
    std::vector<BYTE> Bytes() const
    {
        return StoreBytes([&](CArchive& ar) { column->Serialize(ar); });
    }
    // Finds the property by its displayed caption. The result is null if the property is missing
    // or is not a combo box, so tests check it before they use it.
    CSimuPropertyComboBox* Kind(CSimuMixTower& tower) const
    {
        return dynamic_cast<CSimuPropertyComboBox*>(PropertyNamed(tower, "设备类型"));
    }

    ScriptedEngineDialogs dialogs;
    CSimuMixTower* column = nullptr;
};

TEST_F(MixTowerTest, EveryPortAnswersOnePressureAndTemperatureAndTheTopOutletGas)
{
    const ConnPortPosition expected[] = {
        {0.0, 0, 0.5, 1}, {0.5, 0, 1.0, -1}, {0.5, 0, 0.0, -1}, {1.0, 0, 0.3, 1}, {1.0, 0, 0.7, -1}};
    ASSERT_EQ(column->GetConnPointsCount(), 5u);
    // Set through port 3 and read back at all five, which shows that the column keeps one pressure
    // and ignores the position.
    column->SetDevicePressureByPosition(3, 180000.0);
    for (UINT port = 0; port < 5; ++port) {
        CSimuConnPoint* point = column->GetConnPointByIndex(port);
        EXPECT_EQ(point->X(), expected[port].x) << port;
        EXPECT_EQ(point->Z(), expected[port].z) << port;
        EXPECT_EQ(point->GetStreamDirection(), expected[port].direction) << port;
        EXPECT_EQ(column->Pressure(point), 180000.0) << port;
        EXPECT_EQ(column->Temperature(point), 20.0) << port;
        EXPECT_EQ(column->PhaseState(point), port == 1 ? MATERIAL_PHASE_GAS : MATERIAL_PHASE_LIQUID) << port;
        EXPECT_TRUE(column->isSource(point) && column->isSink(point)) << port;
    }
    EXPECT_EQ(column->GetDevicePressureByPosition(0), 180000.0);
    // Only the two checked outlets hand out a composition, port 1 the gas and port 2 the liquid. A
    // feed port answers null.
    EXPECT_EQ(column->GetMaterialSet(column->GetConnPointByIndex(1)), column->GetPhaseComposition(MATERIAL_PHASE_GAS));
    EXPECT_EQ(column->GetMaterialSet(column->GetConnPointByIndex(2)),
              column->GetPhaseComposition(MATERIAL_PHASE_LIQUID));
    EXPECT_EQ(column->GetMaterialSet(column->GetConnPointByIndex(0)), nullptr);
    EXPECT_EQ(column->GetGasValidVolume(), 0.0);
    EXPECT_EQ(column->GetGasOutFlowByP(90000.0, 1.0), 0.0) << "no stream on the top outlet";
    EXPECT_EQ(column->GetCaption(), "塔设备");
}

TEST_F(MixTowerTest, ANewColumnStartsAtRoomConditionsAndShowsItsKindReadOnly)
{
    // A null point is accepted because pressure and temperature do not depend on the port asked.
    EXPECT_EQ(column->Pressure(nullptr), 101325.0);
    EXPECT_EQ(column->Temperature(nullptr), 20.0);
    CSimuPropertyComboBox* kind = Kind(*column);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->GetBindDataID(), 2u);
    EXPECT_EQ(kind->GetValue(), "精馏塔");
    EXPECT_TRUE(kind->isReadOnly());
    EXPECT_EQ(kind->GetOptionList(), (std::vector<CString>{"精馏塔", "吸收/解吸塔", "萃取塔"}));
}

// Streams at the ports by position; a point the modeller added away from
// them binds nothing (it would take the first port's stream).
TEST_F(MixTowerTest, PortsBindTheirStreamsAndAPointAtNoPortBindsNone)
{
    CSimuStream* feed = Pipe(Out(AddSource(2.0e5)), column->GetConnPointByIndex(0));
    CSimuStream* top = Pipe(column->GetConnPointByIndex(1), In(AddSink(101325.0)));
    // Piped before DoInitialize, where binding takes place. If the stray point were matched to the
    // first port, its stream would replace feed and the check below would fail.
    Pipe(Out(AddSource(2.0e5)), flow::AddDefaultPort(*column, 0.2, 0.2, 1));
    ASSERT_TRUE(Engine().DoInitialize());
    EXPECT_EQ(column->PortStream(0), feed);
    EXPECT_EQ(column->PortStream(1), top);
    EXPECT_EQ(column->PortStream(4), nullptr);
    Step(2);
    // With a stream bound to the top outlet, the gas outflow is that stream's own flow; without
    // one it is 0, as the port test checks.
    EXPECT_EQ(column->GetGasOutFlowByP(column->Pressure(nullptr), 1.0), top->MoleFlow());
}

// Steps, resets and the settings dialog (whatever its pages leave) change
// nothing; the dialog shows its seven pages.
TEST_F(MixTowerTest, StepsResetsAndTheSettingsDialogChangeNothing)
{
    const std::vector<BYTE> before = Bytes();
    column->DoSimulationOnce(1.0);
    column->ResetSystemCoolCondition();
    // The script fills in several pages and confirms with OK, so unchanged bytes show that the
    // column discards the entries even then, not merely on Cancel.
    dialogs.settingsScript = [this](CSimuDeviceSettings& settings) {
        settings.connPointPositions[column->GetConnPointByIndex(0)] = "进料";
        settings.sectionTrayCounts = {5};
        settings.separatorEfficiencies[Material(WATER)] = 0.5;
        settings.nonCondenMaterials.push_back(Material(NITROGEN));
        return true;
    };
    column->DoParameterConfigure();
    ASSERT_EQ(dialogs.settingsShown.size(), 1u);
    const CSimuDeviceSettings& shown = dialogs.settingsShown[0];
    EXPECT_TRUE(shown.m_bConnPointPosition && shown.m_bTowerSet && shown.m_bEvaporationPara && shown.m_bHenry &&
                shown.m_bExtraction && shown.m_bSeparation && shown.m_bNonCondenMaterial);
    EXPECT_FALSE(shown.m_bInitialGasMaterial || shown.m_bInitialLiquidMaterial);
    EXPECT_EQ(Bytes(), before);
}

TEST_F(MixTowerTest, RecordsOfBothVersionsLoadAndADamagedOneIsRefused)
{
    column->SetCaption("T-101");
    column->SetDevicePressureByPosition(0, 150000.0);
    const std::vector<BYTE> bytes = Bytes();
    // Length of the base class part, and so the offset of the column's own version number. The old
    // and the future record below are both built from it.
    const std::size_t devicePart = StoreBytes([&](CArchive& ar) { column->CSimuConnDevice::Serialize(ar); }).size();
    PublishedEngine<CMarvoltSimuEngine> fresh;
    EnsureBuiltInContents(fresh->GetSimuMaterialBank(), fresh->GetEquationBank());

    const auto loaded = LoadNew<CSimuMixTower>(bytes);
    EXPECT_EQ(loaded->GetCaption(), "T-101");
    EXPECT_EQ(Kind(*loaded)->GetValue(), "精馏塔");
    EXPECT_EQ(Kind(*loaded)->GetID(), Kind(*column)->GetID());
    EXPECT_EQ(loaded->GetIOIndex(loaded->GetConnPointByIndex(4)), 4u);
    // 150000 Pa was set before saving, yet the loaded column answers the default of 101325 Pa.
    EXPECT_EQ(loaded->Pressure(nullptr), 101325.0) << "the pressure is not stored";
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded->Serialize(ar); }), bytes);
    ExpectEveryCutFails<CSimuMixTower>(bytes);

    // Version 0: the device part and the version only; the properties take
    // their defaults, and it is saved again as version 1.
    std::vector<BYTE> old(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(devicePart));
    // The version is written through an archive so that it has the same byte layout as in a real
    // record. Nothing follows it, because version 0 stored no properties.
    for (BYTE b : StoreBytes([](CArchive& ar) { ar << std::int32_t{0}; }))
        old.push_back(b);
    const auto fromOld = LoadNew<CSimuMixTower>(old);
    ASSERT_NE(Kind(*fromOld), nullptr);
    EXPECT_EQ(Kind(*fromOld)->GetValue(), "精馏塔");
    EXPECT_EQ(fromOld->GetPropertyCount(), 2u);
    // Saving the upgraded column and loading it once more shows that the two default properties
    // are written properly and are not added a second time on load.
    const auto again = LoadNew<CSimuMixTower>(StoreBytes([&](CArchive& ar) { fromOld->Serialize(ar); }));
    EXPECT_EQ(again->GetPropertyCount(), 2u);

    std::vector<BYTE> future = bytes;
    // The current version is 1, so 2 is the first one the loader must refuse.
    future[devicePart] = 2;
    EXPECT_THROW(LoadNew<CSimuMixTower>(future), CArchiveException);
}

} // namespace
