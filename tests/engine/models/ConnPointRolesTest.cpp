/*
 * Checks how a device's connection points are tied to named roles: looking points up and binding
 * them by name, naming points added since, and the rule that refuses or passes over names that do
 * not fit. Most tests place points by hand on a bare device, edit its map of names and hand that
 * map to the code under test; the last creates devices by type and inspects the settings they
 * show. Throughout, direction 1 is an inlet and -1 an outlet.
 */
#include "engine/core/DeviceSettings.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/models/ConnPointRoles.h"
#include "engine/models/SimuEquipment.h"
#include "engine/models/vessels/SimuMixTank.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/core/FlowTestSupport.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const CString kFeed = "进料点";
const CString kBottom = "底部液体出料点";
const CString kTop = "顶部气体出料点";

// An equipment model with no points of its own; the test places them.
class CRoleTestDevice : public CSimuEquipment {
public:
    explicit CRoleTestDevice(DWORD id) : CSimuEquipment(id, "设备") {}

    // Call order matters, as several tests expect the first point added to win. Without a name the
    // point gets no entry in the map at all, which is a different case from an entry holding an
    // empty name.
    CSimuConnPoint* Add(double x, double z, int direction, const char* name = nullptr)
    {
        CSimuConnPoint* point = CreateConnPoint();
        point->SetXYZPosition(x, 0.0, z);
        point->SetStreamDirection(direction);
        if (name)
            positions[point] = name;
        return point;
    }

    // The functions under test take this map as an argument, so a test changes names by writing
    // here and then calling them again.
    ConnPointPositionSet positions;
};

class ConnPointRolesTest : public FlowNetworkTest {
protected:
    ConnPointRolesTest()
    {
        // The device is handed to the engine, and the fixture keeps a plain pointer that it never
        // deletes.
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

    // Two points carry the feed name and the lookup answers the earlier one; a name that no point
    // carries gives null.
    EXPECT_EQ(GetConnPointByPositionName(*device, device->positions, kFeed), feedA);
    EXPECT_EQ(GetConnPointByPositionName(*device, device->positions, kTop), nullptr);
    EXPECT_EQ(PositionNameOf(device->positions, bottom), kBottom);
    // A point missing from the map and a null point both give an empty name, so callers need no
    // check of their own beforehand.
    EXPECT_EQ(PositionNameOf(device->positions, unnamed), CString());
    EXPECT_EQ(PositionNameOf(device->positions, nullptr), CString());

    CConnPointRoleBinding roles;
    // A role's index is its place in this list: 0 the feeds, 1 the bottom, 2 the top. The unnamed
    // outlet falls under none of them.
    roles.Bind(*device, device->positions, {kFeed, kBottom, kTop});
    EXPECT_EQ(roles.Points(0), (std::vector<CSimuConnPoint*>{feedA, feedB}));
    EXPECT_EQ(roles.Points(1), (std::vector<CSimuConnPoint*>{bottom}));
    EXPECT_TRUE(roles.Points(2).empty());
    // An index past the three bound roles answers an empty list, just as a role without points
    // does.
    EXPECT_TRUE(roles.Points(7).empty());
    EXPECT_FALSE(roles.HasStream(0));

    // A pipe at the second feed: the role has a stream, its first point not.
    CSimuStream* pipe = Pipe(Out(AddSource(2e5)), feedB);
    EXPECT_TRUE(roles.HasStream(0));
    EXPECT_EQ(roles.FirstStream(0), nullptr);
    // With feedA renamed, feedB is the only feed left, so after binding again its pipe is what
    // FirstStream answers for role 0. Binding replaces the earlier result rather than adding to
    // it.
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

    // The map still has an entry for the removed point, and the result must not. Points already
    // named keep their names, while the two new ones take the first name given if an inlet and the
    // second if an outlet.
    const ConnPointPositionSet renamed = RenameConnPointPositions(*device, device->positions, kFeed, kBottom);
    EXPECT_EQ(renamed, (ConnPointPositionSet{
                           {feed, kFeed}, {top, kTop}, {newInlet, kFeed}, {newOutlet, kBottom}}));
}

// A condenser's roles: feeds and draw-offs any number of points, the
// cooling water's inlet and outlet one each, and a vent none or one.
TEST_F(ConnPointRolesTest, TheRoleRuleRefusesAPointOfTheWrongDirectionADoubledOrAMissingSingleRole)
{
    const CString vent = "放空点";
    CConnPointRoleRule rule;
    rule.Set({kFeed, 1, ConnPointRoleCount::Any})
        .Set({"采出点", -1, ConnPointRoleCount::Any})
        .Set({"冷却水入口点", 1, ConnPointRoleCount::One})
        .Set({"冷却水出口点", -1, ConnPointRoleCount::One})
        .Set({vent, -1, ConnPointRoleCount::AtMostOne});
    // Feeds and draw-offs come in pairs so that one of each can be renamed below without touching
    // the other. No point is the vent, which the rule allows.
    CSimuConnPoint* feed = device->Add(0.5, 1.0, 1, kFeed);
    CSimuConnPoint* drawOff = device->Add(0.5, 0.0, -1, "采出点");
    CSimuConnPoint* coolantIn = device->Add(0.0, 0.3, 1, "冷却水入口点");
    CSimuConnPoint* coolantOut = device->Add(1.0, 0.6, -1, "冷却水出口点");
    CSimuConnPoint* spareInlet = device->Add(0.2, 1.0, 1, kFeed);
    CSimuConnPoint* spareOutlet = device->Add(0.8, 0.0, -1, "采出点");
    EXPECT_EQ(rule.Refusal(device->positions), CString());
    EXPECT_EQ(CConnPointRoleRule().Refusal({{feed, "任意"}}), CString()) << "no rule, any names";

    const CString wrong = kConnPointPositionErrorText;
    struct Case {
        const char* what;
        std::vector<std::pair<CSimuConnPoint*, const char*>> renamed;
        CString refusal;
    };
    // Each row renames points of the valid layout and gives the refusal expected, empty for none.
    // Making the coolant outlet a feed breaks two things, its direction and the missing outlet,
    // and the general text is expected, so a wrong direction is reported ahead of a missing role.
    // The last two rows rename to a role of the right direction that takes any number, which
    // leaves the missing role as the only fault.
    const Case cases[] = {
        {"the vent once", {{spareOutlet, "放空点"}}, ""},
        {"the coolant outlet as a feed", {{coolantOut, "进料点"}}, wrong},
        {"an inlet as a draw-off", {{feed, "采出点"}}, wrong},
        {"an unknown name", {{drawOff, "出口"}}, wrong},
        {"no name", {{drawOff, ""}}, wrong},
        {"two coolant inlets", {{spareInlet, "冷却水入口点"}}, wrong},
        {"two vents", {{drawOff, "放空点"}, {spareOutlet, "放空点"}}, wrong},
        {"no coolant outlet", {{coolantOut, "采出点"}}, "配置出错，没有连接点的位置是“冷却水出口点”，请重新配置！"},
        {"no coolant inlet", {{coolantIn, "进料点"}}, "配置出错，没有连接点的位置是“冷却水入口点”，请重新配置！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one row's renaming out of the next.
        ConnPointPositionSet positions = device->positions;
        for (const auto& [point, name] : c.renamed)
            positions[point] = name;
        EXPECT_EQ(rule.Refusal(positions), c.refusal);
    }
}

// What a stored file may hold although the page refuses it: the device
// binds no point named for a role of the other direction, and of a single
// role only the first point of the right direction in its point list.
TEST_F(ConnPointRolesTest, TheRoleRuleBindsTheFirstPointOfASingleRoleAndNoneOfTheOtherDirection)
{
    CConnPointRoleRule rule;
    rule.Set({kFeed, 1, ConnPointRoleCount::Any})
        .Set({kBottom, -1, ConnPointRoleCount::Any})
        .Set({"冷却水入口点", 1, ConnPointRoleCount::One})
        .Set({"放空点", -1, ConnPointRoleCount::AtMostOne});
    // This outlet stands first in the list under the coolant inlet's name. It must not use up the
    // single place, or the proper inlet after it would go unbound.
    CSimuConnPoint* outletAsCoolant = device->Add(0.1, 0.5, -1, "冷却水入口点");
    CSimuConnPoint* coolant = device->Add(0.2, 0.5, 1, "冷却水入口点");
    CSimuConnPoint* secondCoolant = device->Add(0.3, 0.5, 1, "冷却水入口点");
    CSimuConnPoint* vent = device->Add(0.4, 1.0, -1, "放空点");
    CSimuConnPoint* secondVent = device->Add(0.5, 1.0, -1, "放空点");
    CSimuConnPoint* feed = device->Add(0.6, 1.0, 1, kFeed);
    CSimuConnPoint* secondFeed = device->Add(0.7, 1.0, 1, kFeed);
    CSimuConnPoint* outletAsFeed = device->Add(0.8, 0.0, -1, kFeed);
    CSimuConnPoint* unknown = device->Add(0.9, 0.0, -1, "出口");
    CSimuConnPoint* unnamed = device->Add(1.0, 0.0, 1);

    // The second coolant inlet and second vent lose to the earlier ones, while both feeds bind
    // because that role takes any number. A name outside the rule, or no name, is still bound: the
    // rule holds back only points named for one of its own roles.
    const std::pair<CSimuConnPoint*, bool> expected[] = {
        {outletAsCoolant, false}, {coolant, true}, {secondCoolant, false}, {vent, true},    {secondVent, false},
        {feed, true},             {secondFeed, true}, {outletAsFeed, false}, {unknown, true}, {unnamed, true}};
    for (const auto& [point, bound] : expected)
        EXPECT_EQ(rule.Binds(*device, device->positions, point), bound) << PositionNameOf(device->positions, point);
    EXPECT_TRUE(CConnPointRoleRule().Binds(*device, device->positions, secondCoolant)) << "no rule, any names";
}

// What the settings dialog hands back is taken only when it keeps the
// rule the device gave; the names from before stay otherwise.
TEST_F(ConnPointRolesTest, SettingsThatBreakTheRoleRuleAreNotTaken)
{
    CSimuConnPoint* inlet = device->Add(0.0, 0.5, 1, "管程进料点");
    device->Add(1.0, 0.5, -1, "管程出料点");
    ScriptedEngineDialogs dialogs;
    CSimuDeviceSettings settings;
    settings.m_bConnPointPosition = true;
    settings.m_bNonCondenMaterial = true;
    settings.connPointPositions = device->positions;
    settings.connPointRoles.Set({"管程进料点", 1, ConnPointRoleCount::One}).Set({"管程出料点", -1, ConnPointRoleCount::One});
    // The script stands in for the user: it gives the inlet the outlet's name, which breaks the
    // rule, and also adds an entry to an unrelated list. That second edit shows whether a refusal
    // drops everything or just the names.
    dialogs.settingsScript = [&](CSimuDeviceSettings& edited) {
        edited.connPointPositions[inlet] = "管程出料点";
        edited.nonCondenMaterials.push_back(nullptr);
        return true;
    };
    EXPECT_FALSE(OpenDeviceSettings(*device, settings));
    EXPECT_EQ(settings.connPointPositions, device->positions);
    EXPECT_TRUE(settings.nonCondenMaterials.empty());

    // The same script runs again with the same bad name; only the flag has changed, so the
    // acceptance comes from the flag alone.
    settings.m_bConnPointPosition = false;
    EXPECT_TRUE(OpenDeviceSettings(*device, settings)) << "a page not raised is not checked";
}

// Every device whose points play named roles offers the names under a rule
// its own default points keep; only the multistage compressor's stage
// labels, which several inlets share, go without one.
TEST_F(ConnPointRolesTest, EveryDeviceOfferingPositionNamesGivesARuleItsDefaultsKeep)
{
    ScriptedEngineDialogs dialogs;
    std::vector<int> ruled;
    // Types are tried in rising order, which the comparison at the end relies on. Numbers without
    // a factory entry are passed over, and a type numbered 64 or more would not be reached.
    for (int type = 0; type < 64; ++type) {
        const SimuObjectTypeEntry* entry = CSimuObjectFactory::Find(type);
        if (!entry || entry->kind != SimuObjectKind::Device || type == SIMUOBJECT_COMPRESSOR_OF_MULTISTAGE)
            continue;
        SCOPED_TRACE(type);
        CSimuConnDevice* created = Engine().CreateSimuDeviceByTypeID(static_cast<SIMUOBJECT_TYPE>(type));
        ASSERT_NE(created, nullptr);
        Engine().AddSimuDevice(created);
        // The mix tank is examined as an evaporator only; its other types are not covered here.
        if (auto* mixTank = dynamic_cast<CSimuMixTank*>(created))
            mixTank->ChangeDeviceType(CSimuMixTank::kEvaporatorType);
        // Without clearing, pages shown by the previous device would be counted for this one.
        dialogs.settingsShown.clear();
        created->DoParameterConfigure();
        for (const CSimuDeviceSettings& shown : dialogs.settingsShown) {
            if (!shown.m_bConnPointPosition || shown.connPointPositionNames.empty() || shown.showOnly)
                continue;
            // A device may show more than one such page but is listed once. Comparing with the
            // last entry is enough because types never come back.
            if (ruled.empty() || ruled.back() != type)
                ruled.push_back(type);
            // An empty rule refuses nothing, so without this check a device that gave no rule
            // would pass the next one.
            EXPECT_FALSE(shown.connPointRoles.IsEmpty());
            EXPECT_EQ(shown.connPointRoles.Refusal(shown.connPointPositions), CString());
            // A name offered without a role would be refused as unknown as soon as the user picked
            // it.
            for (const CString& name : shown.connPointPositionNames)
                EXPECT_TRUE(std::any_of(shown.connPointRoles.Roles().begin(), shown.connPointRoles.Roles().end(),
                                        [&name](const ConnPointRole& role) { return role.name == name; }))
                    << "an offered name without a role: " << name.GetString();
        }
    }
    // The order must follow the type numbers, as the vectors are compared element by element. A
    // device that starts or stops offering names fails here until the list is brought into line.
    const std::vector<int> named{
        SIMUOBJECT_CONDENSER_B,         SIMUOBJECT_REBOILER,           SIMUOBJECT_CONDENSER_WITH_LEVEL,
        SIMUOBJECT_REBOILER_WITH_WATER, SIMUOBJECT_TANK_VERTICAL,      SIMUOBJECT_TANK_HORIZONTAL,
        SIMUOBJECT_HEAT_EXCHANGER,      SIMUOBJECT_HEAT_EXCHANGER_D,   SIMUOBJECT_HEAT_EXCHANGER_C,
        SIMUOBJECT_HEAT_EXCHANGER_E,    SIMUOBJECT_EVAPOR_TANK,        SIMUOBJECT_FLASH_TANK_HORIZONTAL,
        SIMUOBJECT_FLASH_TANK,          SIMUOBJECT_LL_SEPARATOR_TANK,  SIMUOBJECT_AMMONIA_COOLER,
        SIMUOBJECT_FLASH_TOWER,         SIMUOBJECT_SEPARATOR,          SIMUOBJECT_WASHING_TOWER,
        SIMUOBJECT_EXTRACT_COLUMN_B,    SIMUOBJECT_ANALYTICAL_TOWER,   SIMUOBJECT_MIX_TANK};
    EXPECT_EQ(ruled, named);
}

} // namespace
