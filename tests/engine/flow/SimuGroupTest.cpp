/*
 * Exercises two composite flow elements, a group of four valves and a group of two pumps with a
 * valve on each side, through the engine that the fixture supplies. The tests set state on
 * individual members and then read the combined resistance, blocking and added pressure back from
 * the group or from its stream line. Members are addressed by position, which is also their ID,
 * and faults reach them through the group's own fault numbers or directly by member ID and group
 * ID. Copying, cold reset and archiving are then checked to carry through to the members, with
 * records loaded into a second engine.
 */
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowLaws.h"
#include "engine/flow/SimuAutoValveGroup.h"
#include "engine/flow/SimuDoublePumpGroup.h"
#include "engine/flow/SimuPump.h"
#include "engine/flow/SimuValve.h"
#include "platform/afx/ArchiveException.h"
#include "tests/engine/flow/FlowElementTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Valves = CSimuAutoValveGroup;

// Each helper call adds a new group to the fixture's engine, and the tests use the returned raw
// pointer without deleting it.
class SimuGroupTest : public FlowElementTest {
protected:
    CSimuAutoValveGroup* NewValveGroup() { return Add<CSimuAutoValveGroup>(SIMUOBJECT_AUTO_VALVE_GROUP); }
    CSimuDoublePumpGroup* NewPumpGroup() { return Add<CSimuDoublePumpGroup>(SIMUOBJECT_DOUBLE_PUMP_GROUP); }
    // Fully open: resistance 1 / Kv = 0.01.
    static void Open(CSimuValve& valve) { valve.SetOpening(1.0); }
};

TEST_F(SimuGroupTest, ValveGroupMembersAreChildrenWithRegisteredProperties)
{
    CSimuAutoValveGroup* group = NewValveGroup();
    ASSERT_EQ(group->GetChildCount(), 4u);
    // The list order is the member order, so it fixes both the position and the ID of each valve.
    // Captions are compared byte for byte, so this file and the engine sources have to agree on
    // the text encoding.
    const char* captions[] = {"前阀", "后阀", "调节阀", "旁路阀"};
    for (DWORD n = 0; n < 4; ++n) {
        auto* valve = static_cast<CSimuValve*>(group->GetChildSimuObjectSet()[n]);
        EXPECT_EQ(valve->GetID(), n);
        EXPECT_EQ(std::string(valve->GetCaption()), captions[n]);
        // Members have no connection points of their own, so a stream line attaches to the group
        // rather than to a valve inside it.
        EXPECT_EQ(valve->GetConnPointsCount(), 0u);
        CSimuProperty* opening = PropertyOf(*valve, CSimuValve::kOpeningBindIndex);
        EXPECT_EQ(Engine().GetPropertyByID(opening->GetID()), opening);
    }
    // The four members do not count as devices, even though their properties can be found in the
    // engine by ID.
    EXPECT_EQ(Engine().GetSimuDeviceCount(), 1u);
    EXPECT_TRUE(group->GetAllFaultDesList().empty());
}

TEST_F(SimuGroupTest, ValveGroupResistanceIsTheSeriesInParallelWithTheBypass)
{
    struct Case {
        const char* name;
        bool front, rear, control, bypass;
        double resistance;
        bool blocked;
    };
    // Front, rear and control valves add up in series, and that sum stands in parallel with the
    // bypass. With 1e20 for a shut valve, all shut gives 3e20 beside 1e20, so 3e20 * 1e20 / 4e20 =
    // 0.75e20. Three open valves give 3 * 0.01 = 0.03, since the shut bypass carries practically
    // nothing. In the last case the shut control valve closes the series path, which leaves the
    // bypass at 0.01.
    const Case cases[] = {
        {"all shut", false, false, false, false, 0.75e20, true},
        {"series open", true, true, true, false, 0.03, false},
        {"bypass only", false, false, false, true, 0.01, false},
        {"bypass and two series", true, true, false, true, 0.01, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSimuAutoValveGroup* group = NewValveGroup();
        // The order must follow Valves::Member, because the loop index is cast straight to that
        // enum.
        const bool open[] = {c.front, c.rear, c.control, c.bypass};
        for (int n = 0; n < 4; ++n)
            if (open[n])
                Open(group->GetValve(static_cast<Valves::Member>(n)));
        // The tolerance is relative because the expected values run from 0.01 to 0.75e20, where a
        // single absolute tolerance could not serve both ends.
        EXPECT_NEAR(group->Resistance(), c.resistance, 1e-9 * c.resistance);
        EXPECT_EQ(group->IsBlocked(), c.blocked);
    }
}

TEST_F(SimuGroupTest, ValveGroupFaultsReachTheirValvesAndDirectValveFaultsStay)
{
    CSimuAutoValveGroup* group = NewValveGroup();
    // Group faults have their own numbering: 5 arrives at the control valve as that valve's
    // CannotOpen. Setting -1 on the group afterwards must leave all four valves without a fault.
    group->SetFaultIndex(5);
    EXPECT_EQ(group->GetValve(Valves::Control).GetFaultIndex(), CSimuValve::CannotOpen);
    group->SetFaultIndex(-1);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(group->GetValve(static_cast<Valves::Member>(n)).GetFaultIndex(), -1);

    // The trainer's fault on one valve, reached through the group by position.
    Open(group->GetValve(Valves::Bypass));
    // The first argument is the member's ID within the group and the second is the ID of the
    // owning group. The bypass is the one open valve here, so shutting it blocks the whole group.
    Engine().SetFaultByIDandIndex(Valves::Bypass, group->GetID(), CSimuValve::InstrumentAirLost);
    EXPECT_TRUE(group->IsBlocked()); // the bypass lost its air and shut
    EXPECT_EQ(group->GetValve(Valves::Bypass).GetFaultIndex(), CSimuValve::InstrumentAirLost);
    // Clearing faults on the engine has to descend into groups, since the faulty valve is not a
    // device of its own.
    Engine().ClearFaultState();
    EXPECT_EQ(group->GetValve(Valves::Bypass).GetFaultIndex(), -1);
}

TEST_F(SimuGroupTest, ValveGroupCopyColdResetAndArchive)
{
    ScriptedEngineDialogs dialogs;
    CSimuAutoValveGroup* source = NewValveGroup();
    source->GetValve(Valves::Control).SetKv(35.0);
    source->GetValve(Valves::Control).SetActionForm(CSimuValve::kAirToOpen);
    source->GetValve(Valves::Control).SetOpening(0.4);
    source->DoConfigure();
    EXPECT_EQ(dialogs.edited, source);
    EXPECT_EQ(source->GetValve(Valves::Control).GetAllFaultDesList().size(), 5u);

    CSimuAutoValveGroup* copy = NewValveGroup();
    // The copy takes over the Kv and opening of each member, while the captions of the group and
    // its valves gain a suffix that marks them as copies.
    copy->CopyParameters(*source);
    EXPECT_EQ(copy->GetValve(Valves::Control).GetKv(), 35.0);
    EXPECT_DOUBLE_EQ(copy->GetValve(Valves::Control).GetOpening(), 0.4);
    EXPECT_EQ(std::string(copy->GetValve(Valves::Bypass).GetCaption()), "旁路阀新的复制");
    EXPECT_EQ(std::string(copy->GetCaption()), "阀组新的复制");

    // The ID is noted so that the loaded valve can be checked for registering its property under
    // the same number in the other engine.
    const DWORD openingId = PropertyOf(source->GetValve(Valves::Control), CSimuValve::kOpeningBindIndex)->GetID();
    // The record is taken before the cold reset. That is why the source drops to an opening of 0
    // while the object loaded below still shows 0.4.
    const auto bytes = Stored(*source);
    source->ResetSystemCoolCondition();
    EXPECT_EQ(source->GetValve(Valves::Control).GetOpening(), 0.0);

    // The second engine has to exist before loading, because the loaded valves register their
    // properties with it.
    PublishedEngine<CMarvoltSimuEngine> other;
    const auto loaded = Loaded<CSimuAutoValveGroup>(bytes);
    ASSERT_EQ(loaded->GetChildCount(), 4u);
    CSimuValve& control = loaded->GetValve(Valves::Control);
    EXPECT_EQ(control.GetID(), 2u);
    // The named accessor and the child list must lead to the same object after loading; two
    // separate valves would let faults and openings drift apart.
    EXPECT_EQ(loaded->GetChildSimuObjectSet()[2], &control);
    EXPECT_DOUBLE_EQ(control.GetOpening(), 0.4);
    EXPECT_EQ(control.GetKv(), 35.0);
    EXPECT_EQ(other->GetPropertyByID(openingId), PropertyOf(control, CSimuValve::kOpeningBindIndex));
}

TEST_F(SimuGroupTest, PumpGroupAddsTheHeadsOfItsRunningPumps)
{
    CSimuDoublePumpGroup* group = NewPumpGroup();
    CSimuStreamLine* line = BetweenSourceAndSink(group, 2e5, 101325.0);
    ASSERT_NE(line, nullptr);
    // A new group has its pumps stopped and its valves shut, so neither branch lets anything
    // through.
    EXPECT_TRUE(line->isBlocked());
    EXPECT_EQ(group->Resistance(), flow::kBlockedResistance);

    using Branch = CSimuDoublePumpGroup::Branch;
    group->GetPump(Branch::Main).SetHead(30.0);
    group->GetPump(Branch::Standby).SetHead(20.0);
    group->GetPump(Branch::Main).SetRunning(true);
    Open(group->GetFrontValve(Branch::Main));
    Open(group->GetRearValve(Branch::Main));
    EXPECT_FALSE(line->isBlocked());
    // The running pump adds no resistance, so the main branch is its two open valves, 0.01 + 0.01.
    // The standby branch is still closed and does not lower the result.
    EXPECT_NEAR(group->Resistance(), 0.02, 1e-12);
    // Each unit of head adds 9800 to the pressure, so a head of 30 gives 294000 and an outlet
    // pressure of 494000 from an inlet at 2e5.
    EXPECT_DOUBLE_EQ(line->AdditionPressure(), 9800.0 * 30.0);
    EXPECT_DOUBLE_EQ(group->GetPump(Branch::Main).GetOutletPressure(), 2e5 + 9800.0 * 30.0);

    group->GetPump(Branch::Standby).SetRunning(true);
    Open(group->GetFrontValve(Branch::Standby));
    Open(group->GetRearValve(Branch::Standby));
    // Heads of the two branches are summed although the branches are parallel: 30 + 20 = 50, so
    // 490000. Resistance does follow the parallel rule, and two branches of 0.02 give 0.01.
    EXPECT_DOUBLE_EQ(line->AdditionPressure(), 9800.0 * 50.0);
    EXPECT_NEAR(group->Resistance(), 0.01, 1e-12);

    Engine().ResetSystemCoolCondition();
    EXPECT_FALSE(group->GetPump(Branch::Main).IsRunning());
    EXPECT_EQ(group->GetRearValve(Branch::Standby).GetOpening(), 0.0);
    EXPECT_TRUE(group->IsBlocked());
}

TEST_F(SimuGroupTest, PumpGroupOffersTenFaultsThatActOnTheMemberTheyName)
{
    CSimuDoublePumpGroup* group = NewPumpGroup();
    EXPECT_EQ(std::string(group->GetFaultDesByIndex(9)), "备泵后阀无法打开");
    EXPECT_EQ(std::string(group->GetFaultDesByIndex(10)), "");
    using Branch = CSimuDoublePumpGroup::Branch;
    struct Case {
        int groupFault;
        CBaseSimuObject* member;
        int memberFault;
    };
    // Numbers run pump, front valve, rear valve within a branch, with CannotClose before
    // CannotOpen for each valve. The standby branch starts at 5, so 8 is 5 + 3, its rear valve's
    // CannotClose.
    const Case cases[] = {
        {0, &group->GetPump(Branch::Main), CSimuPump::CannotStart},
        {1, &group->GetFrontValve(Branch::Main), CSimuValve::CannotClose},
        {2, &group->GetFrontValve(Branch::Main), CSimuValve::CannotOpen},
        {3, &group->GetRearValve(Branch::Main), CSimuValve::CannotClose},
        {4, &group->GetRearValve(Branch::Main), CSimuValve::CannotOpen},
        {5, &group->GetPump(Branch::Standby), CSimuPump::CannotStart},
        {8, &group->GetRearValve(Branch::Standby), CSimuValve::CannotClose},
        {9, &group->GetRearValve(Branch::Standby), CSimuValve::CannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groupFault);
        // Without this, the previous case's fault could still be set and the count of faulty
        // members below could exceed one.
        Engine().ClearFaultState();
        // The group is a device of its own, so -1 takes the place of an owning group's ID.
        Engine().SetFaultByIDandIndex(group->GetID(), DWORD(-1), c.groupFault);
        EXPECT_EQ(c.member->GetFaultIndex(), c.memberFault);
        int faulty = 0;
        for (CBaseSimuObject* member : group->GetChildSimuObjectSet())
            faulty += member->GetFaultIndex() != -1;
        EXPECT_EQ(faulty, 1);
    }
    // A named fault acts: the main pump cannot start, so the main branch adds no head.
    Engine().ClearFaultState();
    group->SetFaultIndex(0);
    group->GetPump(Branch::Main).SetHead(30.0);
    group->GetPump(Branch::Main).SetRunning(true);
    EXPECT_EQ(group->GetAdditionPressure(), 0.0);
}

TEST_F(SimuGroupTest, PumpGroupDialogKeepsAPumpThatCannotStartStopped)
{
    // Plays a user who turns on every pump switch in the dialog. The group also holds valves, so a
    // property must match both the bind index and the name 开关 before 1.0 is written to it.
    struct SwitchingOnDialogs : ScriptedEngineDialogs {
        void EditProperties(CBaseSimuObject& object, CSimuMixPhaseMaterialHolder* contents) override
        {
            ScriptedEngineDialogs::EditProperties(object, contents);
            for (CBaseSimuObject* member : object.GetChildSimuObjectSet())
                if (CSimuProperty* running = PropertyOf(*member, CSimuPump::kSwitchBindIndex);
                    running && std::string(running->GetName()) == "开关")
                    running->SetData(1.0);
        }
    } dialogs;
    CSimuDoublePumpGroup* group = NewPumpGroup();
    using Branch = CSimuDoublePumpGroup::Branch;
    group->GetPump(Branch::Main).SetFaultIndex(CSimuPump::CannotStart);
    group->DoConfigure();
    EXPECT_FALSE(group->GetPump(Branch::Main).IsRunning());
    // The standby pump has no fault and does start, which shows that the scripted dialog really
    // wrote the switches and that the fault alone held the main pump back.
    EXPECT_TRUE(group->GetPump(Branch::Standby).IsRunning());
}

TEST_F(SimuGroupTest, PumpGroupCopyAndArchive)
{
    CSimuDoublePumpGroup* source = NewPumpGroup();
    using Branch = CSimuDoublePumpGroup::Branch;
    source->GetPump(Branch::Standby).SetHead(44.0);
    source->GetPump(Branch::Standby).SetRunning(true);
    source->GetFrontValve(Branch::Standby).SetOpening(0.7);
    CSimuDoublePumpGroup* copy = NewPumpGroup();
    copy->CopyParameters(*source);
    EXPECT_EQ(copy->GetPump(Branch::Standby).GetHead(), 44.0);
    EXPECT_DOUBLE_EQ(copy->GetFrontValve(Branch::Standby).GetOpening(), 0.7);
    EXPECT_EQ(std::string(copy->GetPump(Branch::Main).GetCaption()), "主泵新的复制");

    const auto bytes = Stored(*source);
    PublishedEngine<CMarvoltSimuEngine> other;
    const auto loaded = Loaded<CSimuDoublePumpGroup>(bytes);
    ASSERT_EQ(loaded->GetChildCount(), 6u);
    // IDs must equal positions again after loading, as faults are directed to members by these
    // numbers.
    for (DWORD n = 0; n < 6; ++n)
        EXPECT_EQ(loaded->GetChildSimuObjectSet()[n]->GetID(), n);
    EXPECT_EQ(loaded->GetPump(Branch::Standby).GetHead(), 44.0);
    EXPECT_TRUE(loaded->GetPump(Branch::Standby).IsRunning());
    EXPECT_DOUBLE_EQ(loaded->GetFrontValve(Branch::Standby).GetOpening(), 0.7);
    // Loading restores the caption unchanged, whereas CopyParameters appends the copy suffix.
    EXPECT_EQ(std::string(loaded->GetRearValve(Branch::Standby).GetCaption()), "备泵后阀");
    EXPECT_EQ(loaded->GetAllFaultDesList().size(), 10u);
}

TEST_F(SimuGroupTest, GroupRecordWithoutItsMembersIsRefused)
{
    // A pump group record whose first member is missing.
    const auto bytes = StoreBytes([](CArchive& ar) {
        // The record is written by hand in the order the loader reads it. The explicit types
        // choose the overload of each insertion and so the number of bytes written; changing one
        // shifts everything after it.
        ar.WriteClass(RUNTIME_CLASS(CSimuDoublePumpGroup));
        ar << std::int32_t{0} << DWORD{9} << CString("泵组") << BYTE{1};
        ar << std::int32_t{1} << CString() << std::int32_t{0};
        ar << std::int32_t{0};
        // The cast selects the CObject pointer overload, which writes a null object where the
        // first pump or valve belongs. Loading must throw here rather than return a group with a
        // null member.
        ar << static_cast<const CObject*>(nullptr);
    });
    EXPECT_THROW(Loaded<CSimuDoublePumpGroup>(bytes), CArchiveException);
}

} // namespace
