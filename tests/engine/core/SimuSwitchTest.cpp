/*
 * Covers the engine's on/off switch: its initial state, who may operate it, copying, cold reset
 * and archiving. The tests work through the switch's second property, which writes the same state
 * that GetSwitchState reads. Switches come from the shared network fixture's engine, and that
 * engine also resets them and finds their properties by ID.
 */
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSwitch.h"
#include "tests/engine/core/FlowTestSupport.h"

namespace {

class SwitchTest : public FlowNetworkTest {
protected:
    CSimuSwitch* NewSwitch() { return static_cast<CSimuSwitch*>(Engine().CreateSimuSwitchByTypeID(SIMUOBJECT_SWITCH)); }
    static CSimuProperty* State(CSimuSwitch* simuSwitch) { return simuSwitch->GetPropertyByIndex(1); }
};

TEST_F(SwitchTest, ANewSwitchIsOffAndItsStateIsAnOperatedItem)
{
    CSimuSwitch* simuSwitch = NewSwitch();
    EXPECT_EQ(simuSwitch->GetCaption(), CString("开关"));
    EXPECT_FALSE(simuSwitch->GetSwitchState());
    EXPECT_EQ(State(simuSwitch)->GetData(), 0.0);
    EXPECT_EQ(State(simuSwitch)->GetValue(), CString("关"));
    EXPECT_EQ(State(simuSwitch)->GetDataItemType(), 2);
    EXPECT_EQ(Engine().GetSwitchList().front(), simuSwitch);
}

TEST_F(SwitchTest, OnlyTheWriterOfItsControlTypeSwitchesIt)
{
    CSimuSwitch* simuSwitch = NewSwitch();
    // A write carries the type of its writer and is dropped when that differs from the property's
    // control type. Here 3 differs, so the switch stays off.
    State(simuSwitch)->SetDataByType(1.0, 3);
    EXPECT_FALSE(simuSwitch->GetSwitchState());
    State(simuSwitch)->SetDataByType(1.0, State(simuSwitch)->GetControlType());
    EXPECT_TRUE(simuSwitch->GetSwitchState());
}

TEST_F(SwitchTest, ACopyStartsOffAndAColdResetTurnsEverySwitchOff)
{
    CSimuSwitch* original = NewSwitch();
    original->SetCaption("P1启动");
    State(original)->SetData(1.0);
    CSimuSwitch* copy = NewSwitch();
    copy->CopyParameters(*original);
    // The copy takes over the caption with a suffix, but not the state, although the original is
    // on.
    EXPECT_EQ(copy->GetCaption(), CString("P1启动新的复制"));
    EXPECT_FALSE(copy->GetSwitchState());
    Engine().ResetSystemCoolCondition();
    // The copy was off already, so the original is the one that proves the reset.
    EXPECT_FALSE(original->GetSwitchState());
}

TEST_F(SwitchTest, SavingAndLoadingKeepsStateAndProperties)
{
    CSimuSwitch* original = NewSwitch();
    State(original)->SetData(1.0);
    State(original)->SetControlType(6);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { original->Serialize(ar); });
    const std::unique_ptr<CSimuSwitch> loaded = LoadNew<CSimuSwitch>(bytes);
    EXPECT_EQ(loaded->GetID(), original->GetID());
    EXPECT_TRUE(loaded->GetSwitchState());
    ASSERT_EQ(loaded->GetPropertyCount(), 2u);
    EXPECT_EQ(State(loaded.get())->GetID(), State(original)->GetID());
    EXPECT_EQ(State(loaded.get())->GetControlType(), 6);
    // The original is still alive and shares this ID, yet the lookup now gives the property loaded
    // last.
    EXPECT_EQ(Engine().GetPropertyByID(State(original)->GetID()), State(loaded.get()));
}

} // namespace
