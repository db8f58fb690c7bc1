/*
 * Checks how the control valve and the shut-off valve turn an opening and a Kv into a flow
 * resistance. Openings are written in percent through a bound property, while the control valve
 * holds a fraction. Its faults act late: the write goes in, and the next IsBlocked call limits or
 * undoes it against the opening recorded earlier. The shut-off valve keeps its written state and
 * lets a fault change just the answer of IsBlocked. Further tests cover copying, cold reset, the
 * archive and a hand-built record in an older layout.
 */
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuPropertyDouble.h"
#include "engine/core/SimuPropertyNumber.h"
#include "engine/core/SimuPropertyPercent.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowLaws.h"
#include "engine/flow/SimuValve.h"
#include "engine/flow/SimuValve_ShutOff.h"
#include "tests/engine/flow/FlowElementTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

class SimuValveTest : public FlowElementTest {
protected:
    CSimuValve* NewValve() { return Add<CSimuValve>(SIMUOBJECT_VALVE); }
    static void WriteOpening(CSimuValve& valve, double percent)
    {
        PropertyOf(valve, CSimuValve::kOpeningBindIndex)->SetData(percent);
    }
};

TEST_F(SimuValveTest, ResistanceFollowsOpeningCharacteristicAndKv)
{
    CSimuValve* valve = NewValve();
    EXPECT_TRUE(valve->IsBlocked());
    EXPECT_EQ(valve->Resistance(), flow::kBlockedResistance);

    WriteOpening(*valve, 50.0);
    EXPECT_FALSE(valve->IsBlocked());
    // With Kv 100 a half-open linear valve passes 0.5 * 100 = 50, so the resistance is 0.02.
    EXPECT_DOUBLE_EQ(valve->Resistance(), 1.0 / (0.5 * 100.0));
    valve->SetCharacteristic(flow::kQuickOpeningCharacteristic);
    EXPECT_DOUBLE_EQ(valve->GetCurrentKv(), 75.0);
    // A name without a law of its own gives the linear result.
    valve->SetCharacteristic("蝶阀");
    EXPECT_DOUBLE_EQ(valve->GetCurrentKv(), 50.0);

    valve->SetKv(0.0); // no division by zero
    EXPECT_EQ(valve->Resistance(), flow::kBlockedResistance);
}

TEST_F(SimuValveTest, FaultsLimitTheOpeningAtTheNextFlowComputation)
{
    struct Case {
        const char* name;
        int fault;
        const char* actionForm;
        double writtenPercent;
        double openingAfter;
        bool blocked;
    };
    // The valve stands at 60 % when the fault is set.
    const Case cases[] = {
        {"cannot close refuses 20 %", CSimuValve::CannotClose, CSimuValve::kAirToOpen, 20.0, 0.6, false},
        {"cannot close takes 80 %", CSimuValve::CannotClose, CSimuValve::kAirToOpen, 80.0, 0.8, false},
        {"cannot open refuses 80 %", CSimuValve::CannotOpen, CSimuValve::kAirToOpen, 80.0, 0.6, false},
        {"cannot open takes 0 %", CSimuValve::CannotOpen, CSimuValve::kAirToOpen, 0.0, 0.0, true},
        {"air lost shuts air-to-open", CSimuValve::InstrumentAirLost, CSimuValve::kAirToOpen, 60.0, 0.0, true},
        {"air lost opens air-to-close", CSimuValve::InstrumentAirLost, CSimuValve::kAirToClose, 30.0, 1.0, false},
        {"stuck undoes writes", CSimuValve::Stuck, CSimuValve::kAirToOpen, 10.0, 0.6, false},
        {"leak leaves the opening", CSimuValve::Leak, CSimuValve::kAirToOpen, 30.0, 0.3, false},
        {"index out of range is no fault", 9, CSimuValve::kAirToOpen, 30.0, 0.3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSimuValve* valve = NewValve();
        valve->SetActionForm(c.actionForm);
        WriteOpening(*valve, 60.0);
        EXPECT_FALSE(valve->IsBlocked()); // the last flow computation before the fault
        valve->SetFaultIndex(c.fault);
        WriteOpening(*valve, c.writtenPercent);
        // IsBlocked has to run before the opening is read, since it applies the fault. In the
        // first row 20 % lies below the recorded 60 % and the valve cannot close, so it returns to
        // 0.6 and the property reads 60. With air lost the written value does not count: the valve
        // goes to 0.0 or 1.0 by its action form.
        EXPECT_EQ(valve->IsBlocked(), c.blocked);
        EXPECT_DOUBLE_EQ(valve->GetOpening(), c.openingAfter);
        EXPECT_DOUBLE_EQ(PropertyOf(*valve, CSimuValve::kOpeningBindIndex)->GetData(), 100.0 * c.openingAfter);
    }
}

TEST_F(SimuValveTest, LeakLowersTheLineResistanceAndPassesLessDownstream)
{
    CSimuValve* valve = NewValve();
    EXPECT_EQ(valve->GetResistanceFactor(FLOWDIRECTION_LINE), 1.0);
    valve->SetFaultIndex(CSimuValve::Leak);
    // The factor divides the resistance, so 1 / 0.9 leaves 0.9 of the sum for the line. Toward the
    // last stream it stays 1, so less passes on than the line takes in, and the difference is the
    // leak.
    EXPECT_DOUBLE_EQ(valve->GetResistanceFactor(FLOWDIRECTION_LINE), 1.0 / 0.9);
    EXPECT_EQ(valve->GetResistanceFactor(FLOWDIRECTION_LAST_STREAM), 1.0);

    WriteOpening(*valve, 100.0);
    CSimuStreamLine* line = BetweenSourceAndSink(valve, 3e5, 101325.0);
    ASSERT_NE(line, nullptr);
    const double sum = line->ResistanceWithFlowDirection(FLOWDIRECTION_LAST_STREAM);
    EXPECT_NEAR(line->ResistanceWithFlowDirection(FLOWDIRECTION_LINE), 0.9 * sum, 1e-15);
}

TEST_F(SimuValveTest, OnlyPneumaticValvesOfferFaultsAfterConfiguration)
{
    ScriptedEngineDialogs dialogs;
    CSimuValve* valve = NewValve();
    EXPECT_EQ(std::string(valve->GetFaultDesByIndex(0)), "");

    valve->SetActionForm(CSimuValve::kAirToClose);
    // The fault list is matched to the action form when DoConfigure runs, so the call follows each
    // change of form.
    valve->DoConfigure();
    EXPECT_EQ(dialogs.edited, valve);
    const std::vector<CString> faults = valve->GetAllFaultDesList();
    ASSERT_EQ(faults.size(), 5u);
    EXPECT_EQ(std::string(faults[2]), "仪表风中断");
    EXPECT_EQ(std::string(valve->GetFaultDesByIndex(4)), "泄漏");
    // Five faults have the indexes 0 to 4, and an index past them gives an empty text.
    EXPECT_EQ(std::string(valve->GetFaultDesByIndex(5)), "");

    valve->SetActionForm(CSimuValve::kManual);
    valve->DoConfigure();
    EXPECT_TRUE(valve->GetAllFaultDesList().empty());
}

TEST_F(SimuValveTest, OperatorWritesOnlyThroughItsControlType)
{
    CSimuValve* valve = NewValve();
    CSimuProperty* opening = PropertyOf(*valve, CSimuValve::kOpeningBindIndex);
    opening->SetControlType(6);
    // A typed write counts when its type matches the control type: type 1 leaves the valve shut,
    // type 6 sets 40 % = 0.4.
    opening->SetDataByType(40.0, 1);
    EXPECT_EQ(valve->GetOpening(), 0.0);
    opening->SetDataByType(40.0, 6);
    EXPECT_DOUBLE_EQ(valve->GetOpening(), 0.4);
    EXPECT_EQ(Engine().GetProcessDataItemByID(opening->GetID()), opening);
}

TEST_F(SimuValveTest, CopyColdResetAndArchive)
{
    CSimuValve* source = NewValve();
    source->SetCaption("FV101");
    source->SetKv(40.0);
    source->SetCharacteristic(flow::kEqualPercentageCharacteristic);
    source->SetActionForm(CSimuValve::kAirToOpen);
    WriteOpening(*source, 35.0);

    CSimuValve* copy = NewValve();
    copy->CopyParameters(*source);
    EXPECT_EQ(std::string(copy->GetCaption()), "FV101新的复制");
    EXPECT_EQ(copy->GetKv(), 40.0);
    EXPECT_DOUBLE_EQ(copy->GetOpening(), 0.35);
    EXPECT_EQ(std::string(copy->GetCharacteristic()), flow::kEqualPercentageCharacteristic);
    // The action form is not copied: the source is air-to-open, the copy stays manual like a new
    // valve.
    EXPECT_EQ(std::string(copy->GetActionForm()), CSimuValve::kManual);

    const DWORD openingId = PropertyOf(*source, CSimuValve::kOpeningBindIndex)->GetID();
    const auto bytes = Stored(*source);
    source->ResetSystemCoolCondition();
    EXPECT_TRUE(source->IsBlocked());

    PublishedEngine<CMarvoltSimuEngine> other;
    const auto loaded = Loaded<CSimuValve>(bytes);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(std::string(loaded->GetCaption()), "FV101");
    EXPECT_EQ(loaded->GetKv(), 40.0);
    EXPECT_DOUBLE_EQ(loaded->GetOpening(), 0.35);
    EXPECT_EQ(std::string(loaded->GetCharacteristic()), flow::kEqualPercentageCharacteristic);
    EXPECT_EQ(std::string(loaded->GetActionForm()), CSimuValve::kAirToOpen);
    // DoConfigure has not run on either valve, so loading itself has to build the list from the
    // action form.
    EXPECT_EQ(loaded->GetAllFaultDesList().size(), 5u);
    EXPECT_EQ(loaded->GetConnPointsCount(), 2u);
    EXPECT_EQ(other->GetPropertyByID(openingId), PropertyOf(*loaded, CSimuValve::kOpeningBindIndex));
    // The opening a fault would hold is the loaded one.
    loaded->SetFaultIndex(CSimuValve::Stuck);
    // No flow has been computed since loading, so the loaded 0.35 must already be recorded for the
    // fault to fall back to.
    WriteOpening(*loaded, 90.0);
    loaded->IsBlocked();
    EXPECT_DOUBLE_EQ(loaded->GetOpening(), 0.35);
}

// A record in the first layout: a numeric characteristic and no action form,
// with the old numeric characteristic among its properties.
std::vector<BYTE> VersionZeroValve()
{
    // The fields have to go out in the order in which loading reads them; one of another size
    // would shift what follows.
    return StoreBytes([](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(CSimuValve));
        ar << std::int32_t{0} << DWORD{7} << CString("HV7") << BYTE{1}; // object part
        ar << std::int32_t{1} << CString() << std::int32_t{0};           // device part, no points
        ar << std::int32_t{0} << 2.0 << 0.25 << 63.0;                    // numeric characteristic, opening, Kv
        // These stay 0 while the valve part holds opening 0.25 and Kv 63, so the test can tell
        // which of the two a loaded value comes from.
        double kv = 0.0, opening = 0.0;
        int oldCharacteristic = 0;
        CSimuPropertyDouble kvProperty(501, CSimuValve::kKvBindIndex, "流通能力Kv", &kv);
        CSimuPropertyNumber characteristic(502, CSimuValve::kOldCharacteristicBindIndex, "阀门特性",
                                           &oldCharacteristic);
        CSimuPropertyPercent openingProperty(503, CSimuValve::kOpeningBindIndex, "阀门开度", &opening);
        openingProperty.SetControlType(3);
        openingProperty.SetDataItemType(2);
        ar << std::int32_t{3};
        for (CSimuProperty* property : {static_cast<CSimuProperty*>(&kvProperty),
                                        static_cast<CSimuProperty*>(&characteristic),
                                        static_cast<CSimuProperty*>(&openingProperty)}) {
            ar << static_cast<const CObject*>(property);
            // The extra data follows its property at once. The reader has to take both even for
            // the characteristic it drops, or the opening after it would be read from the wrong
            // place.
            property->SaveExtraData(ar);
        }
    });
}

TEST_F(SimuValveTest, FirstLayoutLoadsAsLinearManualValve)
{
    const std::vector<BYTE> bytes = VersionZeroValve();
    CSimuValve* loaded = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { loaded = static_cast<CSimuValve*>(ar.ReadObject(RUNTIME_CLASS(CSimuValve))); });
    // Owned before the first ASSERT, so the valve is deleted even when the test stops early.
    std::unique_ptr<CSimuValve> owned(loaded);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetID(), 7u);
    EXPECT_EQ(std::string(loaded->GetCharacteristic()), flow::kLinearCharacteristic);
    EXPECT_EQ(std::string(loaded->GetActionForm()), CSimuValve::kManual);
    EXPECT_DOUBLE_EQ(loaded->GetOpening(), 0.25);
    EXPECT_EQ(loaded->GetKv(), 63.0);
    EXPECT_TRUE(loaded->GetAllFaultDesList().empty());
    EXPECT_EQ(PropertyOf(*loaded, CSimuValve::kOldCharacteristicBindIndex), nullptr);
    EXPECT_EQ(Engine().GetPropertyByID(502), nullptr);
    CSimuProperty* opening = PropertyOf(*loaded, CSimuValve::kOpeningBindIndex);
    EXPECT_EQ(opening->GetID(), 503u);
    EXPECT_EQ(opening->GetControlType(), 3);
    EXPECT_EQ(opening->GetDataItemType(), 2);
    // This is the 0.25 of the valve part in percent, not the 0 behind the stored property; ID,
    // control type and item type come from the property record.
    EXPECT_DOUBLE_EQ(opening->GetData(), 25.0);
    EXPECT_EQ(Engine().GetPropertyByID(501), PropertyOf(*loaded, CSimuValve::kKvBindIndex));
}

TEST_F(SimuValveTest, ShutOffValveSwitchesAndItsFaultsActOnlyOnBlocking)
{
    auto* valve = Add<CSimuValve_ShutOff>(SIMUOBJECT_VALVE_SHUTOFF);
    EXPECT_TRUE(valve->IsBlocked());
    EXPECT_EQ(valve->Resistance(), flow::kBlockedResistance);
    CSimuProperty* open = PropertyOf(*valve, CSimuValve_ShutOff::kOpenBindIndex);
    // The valve is either open or shut: 0.6 opens it fully, and the resistance is 1 / 100 and not
    // 1 / 60.
    open->SetData(0.6);
    EXPECT_FALSE(valve->IsBlocked());
    EXPECT_DOUBLE_EQ(valve->Resistance(), 0.01);

    valve->SetFaultIndex(CSimuValve_ShutOff::CannotOpen);
    // The valve was already open, but the fault acts in IsBlocked without waiting for a write.
    EXPECT_TRUE(valve->IsBlocked());
    valve->SetFaultIndex(CSimuValve_ShutOff::CannotClose);
    open->SetData(0.0);
    // IsBlocked follows the fault while Resistance and IsOpen follow the written state, so the two
    // can disagree, as they do here.
    EXPECT_FALSE(valve->IsBlocked());
    EXPECT_EQ(valve->Resistance(), flow::kBlockedResistance);
    EXPECT_FALSE(valve->IsOpen());
    EXPECT_EQ(std::string(valve->GetFaultDesByIndex(1)), "无法打开");
    EXPECT_EQ(std::string(valve->GetFaultDesByIndex(2)), "");

    // Opened again so that Kv alone causes the blocked resistance.
    valve->SetOpen(true);
    valve->SetKv(0.0); // no division by zero
    EXPECT_EQ(valve->Resistance(), flow::kBlockedResistance);
}

TEST_F(SimuValveTest, ShutOffValveCopyColdResetAndArchive)
{
    auto* source = Add<CSimuValve_ShutOff>(SIMUOBJECT_VALVE_SHUTOFF);
    source->SetOpen(true);
    source->SetKv(25.0);
    auto* copy = Add<CSimuValve_ShutOff>(SIMUOBJECT_VALVE_SHUTOFF);
    copy->CopyParameters(*source);
    EXPECT_TRUE(copy->IsOpen());
    EXPECT_EQ(copy->GetCurrentKv(), 25.0);
    EXPECT_EQ(std::string(copy->GetCaption()), "截止阀新的复制");

    const auto bytes = Stored(*source);
    source->ResetSystemCoolCondition();
    EXPECT_FALSE(source->IsOpen());
    PublishedEngine<CMarvoltSimuEngine> other;
    const auto loaded = Loaded<CSimuValve_ShutOff>(bytes);
    EXPECT_TRUE(loaded->IsOpen());
    EXPECT_EQ(loaded->GetCurrentKv(), 25.0);
    // Both faults are offered without a DoConfigure call, unlike on a new control valve.
    EXPECT_EQ(loaded->GetAllFaultDesList().size(), 2u);
    EXPECT_EQ(PropertyOf(*loaded, CSimuValve_ShutOff::kOpenBindIndex)->GetDataItemType(), 2);
}

} // namespace
