#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/models/ConnPointRoles.h"
#include "engine/models/SimuEquipment.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/support/ScriptedPrompts.h"

namespace {

const CString kFeed = "进料点";
const CString kBottom = "底部液体出料点";
const CString kTop = "顶部气体出料点";

// An equipment model with no points of its own; the test places them.
class CRoleTestDevice : public CSimuEquipment {
public:
    explicit CRoleTestDevice(DWORD id) : CSimuEquipment(id, "设备") {}

    CSimuConnPoint* Add(double x, double z, int direction, const char* name = nullptr)
    {
        CSimuConnPoint* point = CreateConnPoint();
        point->SetXYZPosition(x, 0.0, z);
        point->SetStreamDirection(direction);
        if (name)
            positions[point] = name;
        return point;
    }

    ConnPointPositionSet positions;
};

class ConnPointRolesTest : public FlowNetworkTest {
protected:
    ConnPointRolesTest()
    {
        device = new CRoleTestDevice(Engine().GenerateNewObjectID());
        Engine().AddSimuDevice(device);
    }

    CRoleTestDevice* device = nullptr;
};

TEST_F(ConnPointRolesTest, RolesAreFoundAndBoundInPointListOrder)
{
    CSimuConnPoint* feedA = device->Add(0.3, 1.0, 1, kFeed);
    CSimuConnPoint* bottom = device->Add(0.3, 0.0, -1, kBottom);
    CSimuConnPoint* feedB = device->Add(0.7, 1.0, 1, kFeed);
    CSimuConnPoint* unnamed = device->Add(0.7, 0.0, -1);

    EXPECT_EQ(GetConnPointByPositionName(*device, device->positions, kFeed), feedA);
    EXPECT_EQ(GetConnPointByPositionName(*device, device->positions, kTop), nullptr);
    EXPECT_EQ(PositionNameOf(device->positions, bottom), kBottom);
    EXPECT_EQ(PositionNameOf(device->positions, unnamed), CString());
    EXPECT_EQ(PositionNameOf(device->positions, nullptr), CString());

    CConnPointRoleBinding roles;
    roles.Bind(*device, device->positions, {kFeed, kBottom, kTop});
    EXPECT_EQ(roles.Points(0), (std::vector<CSimuConnPoint*>{feedA, feedB}));
    EXPECT_EQ(roles.Points(1), (std::vector<CSimuConnPoint*>{bottom}));
    EXPECT_TRUE(roles.Points(2).empty());
    EXPECT_TRUE(roles.Points(7).empty());
    EXPECT_FALSE(roles.HasStream(0));

    // A pipe at the second feed: the role has a stream, its first point not.
    CSimuStream* pipe = Pipe(Out(AddSource(2e5)), feedB);
    EXPECT_TRUE(roles.HasStream(0));
    EXPECT_EQ(roles.FirstStream(0), nullptr);
    device->positions[feedA] = kTop;
    roles.Bind(*device, device->positions, {kFeed, kBottom, kTop});
    EXPECT_EQ(roles.FirstStream(0), pipe);
    EXPECT_EQ(roles.Points(2), (std::vector<CSimuConnPoint*>{feedA}));
}

TEST_F(ConnPointRolesTest, PointsTheDiagramAddedAreNamedByDirectionAndGonePointsDropped)
{
    CSimuConnPoint* feed = device->Add(0.3, 1.0, 1, kFeed);
    CSimuConnPoint* gone = device->Add(0.3, 0.0, -1, kBottom);
    CSimuConnPoint* top = device->Add(0.5, 1.0, -1, kTop);
    CSimuConnPoint* newInlet = device->Add(0.1, 0.5, 1);
    CSimuConnPoint* newOutlet = device->Add(0.9, 0.5, -1);
    device->RemoveConnPoint(gone);

    const ConnPointPositionSet renamed = RenameConnPointPositions(*device, device->positions, kFeed, kBottom);
    EXPECT_EQ(renamed, (ConnPointPositionSet{
                           {feed, kFeed}, {top, kTop}, {newInlet, kFeed}, {newOutlet, kBottom}}));
}

// The rules of a double-pipe exchanger's four names.
TEST_F(ConnPointRolesTest, PositionRulesOfAFlowThroughDevice)
{
    const std::vector<CString> inlets{"管程进料点", "壳程进料点"};
    CSimuConnPoint* tubeIn = device->Add(0.0, 0.5, 1, "管程进料点");
    CSimuConnPoint* tubeOut = device->Add(1.0, 0.5, -1, "管程出料点");
    CSimuConnPoint* shellIn = device->Add(0.7, 0.0, 1, "壳程进料点");
    CSimuConnPoint* shellOut = device->Add(0.3, 1.0, -1, "壳程出料点");
    EXPECT_FALSE(HasConnPointPositionError(device->positions, inlets));

    struct Case {
        const char* what;
        CSimuConnPoint* point;
        const char* name;
    };
    const Case broken[] = {
        {"two points named 壳程进料点", tubeIn, "壳程进料点"},
        {"an outlet named 管程进料点", shellOut, "管程进料点"},
        {"an inlet named 管程出料点", shellIn, "管程出料点"},
        {"an inlet without a name", tubeIn, ""},
        {"two outlets named alike", tubeOut, "壳程出料点"},
    };
    for (const Case& c : broken) {
        SCOPED_TRACE(c.what);
        ConnPointPositionSet positions = device->positions;
        positions[c.point] = c.name;
        EXPECT_TRUE(HasConnPointPositionError(positions, inlets));
    }
}

TEST_F(ConnPointRolesTest, ARejectedAssignmentReopensThePageUntilItPassesOrIsCancelled)
{
    const std::vector<CString> names{"管程进料点", "管程出料点", "壳程进料点", "壳程出料点"};
    const std::vector<CString> inlets{"管程进料点", "壳程进料点"};
    CSimuConnPoint* tubeIn = device->Add(0.0, 0.5, 1, "管程进料点");
    CSimuConnPoint* shellIn = device->Add(0.7, 0.0, 1, "壳程进料点");
    ScriptedEngineDialogs dialogs;
    ScriptedPrompts prompts;

    // First a duplicate, then the two inlets swapped.
    int shown = 0;
    dialogs.settingsScript = [&](CSimuDeviceSettings& settings) {
        ++shown;
        settings.connPointPositions[tubeIn] = "壳程进料点";
        if (shown == 2)
            settings.connPointPositions[shellIn] = "管程进料点";
        return true;
    };
    EXPECT_TRUE(EditCheckedConnPointPositions(*device, device->positions, names, inlets));
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, CString(kConnPointPositionErrorText));
    EXPECT_EQ(prompts.Messages()[0].type, MB_OK);
    ASSERT_EQ(dialogs.settingsShown.size(), 2u);
    EXPECT_TRUE(dialogs.settingsShown[1].m_bConnPointPosition);
    EXPECT_EQ(dialogs.settingsShown[1].connPointPositionNames, names);
    // The page reopened over the rejected assignment.
    EXPECT_EQ(dialogs.settingsShown[1].connPointPositions.at(tubeIn), CString("壳程进料点"));
    EXPECT_EQ(device->positions.at(tubeIn), CString("壳程进料点"));
    EXPECT_EQ(device->positions.at(shellIn), CString("管程进料点"));

    // Cancelled on the page reopened over a rejected assignment: the names
    // from before the page first opened come back.
    dialogs.settingsScript = [&](CSimuDeviceSettings& settings) {
        settings.connPointPositions[shellIn] = "壳程进料点";
        ++shown;
        return shown < 4;
    };
    EXPECT_FALSE(EditCheckedConnPointPositions(*device, device->positions, names, inlets));
    EXPECT_EQ(shown, 4);
    ASSERT_EQ(dialogs.settingsShown.size(), 4u);
    EXPECT_EQ(dialogs.settingsShown[3].connPointPositions.at(shellIn), CString("壳程进料点"));
    EXPECT_EQ(device->positions.at(tubeIn), CString("壳程进料点"));
    EXPECT_EQ(device->positions.at(shellIn), CString("管程进料点"));
}

} // namespace
