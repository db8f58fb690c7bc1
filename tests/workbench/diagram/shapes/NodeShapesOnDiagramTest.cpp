/*
 * Follows node and instrument shapes through their life on a diagram: dropped by kit type,
 * removed, brought back by undo, and reloaded with the project. At each stage the shape, the
 * model's list of bound shapes and the engine's lists by ID have to agree on the same object. IDs
 * are noted before a removal or a reopening, because they are what identifies an object across it.
 */
#include "tests/workbench/diagram/shapes/BoundShapeFixture.h"

#include "engine/core/SimuIndicator.h"
#include "engine/core/SimuSwitch.h"
#include "workbench/diagram/shapes/PMDInstrumentIndicatorOfMaterialShape.h"
#include "workbench/diagram/shapes/PMDInstrumentIndicatorShape.h"
#include "workbench/diagram/shapes/PMDSinkShape.h"
#include "workbench/diagram/shapes/PMDSourceShape.h"
#include "workbench/diagram/shapes/PMDSwitchShape.h"
#include "workbench/diagram/shapes/PMDTripletShape.h"

#include <algorithm>

namespace {

// The node and instrument shapes as the tool box drops them.
class NodeDiagramTest : public BoundShapeTest {
protected:
    CFODrawShape* Drop(UINT type, int x, int y)
    {
        CRect point(x, y, x, y);
        return Model()->AddShapeByType(type, point);
    }
    // Asks for exactly one entry, so a shape registered twice fails just as a missing one does.
    bool IsBound(const CFODrawShape* shape) const
    {
        const auto& bound = Model()->GetBoundShapes();
        return std::count(bound.begin(), bound.end(), dynamic_cast<const CPMDBaseShape*>(shape)) == 1;
    }
};

TEST_F(NodeDiagramTest, ToolBoxMakesEachClassInItsDefaultBoxBoundOnce)
{
    struct Row {
        UINT type;
        const CRuntimeClass* shapeClass;
        CRect box;  // after the outline was fitted
    };
    // The boxes belong to a drop at (100, 100). Source and sink start from the same 60 by 24 box
    // as the switch, {70, 88, 130, 112}, but their outline covers just 38 by 19 of it, which
    // leaves {70, 88, 108, 107}. The switch keeps the full box.
    const Row rows[] = {
        {615, RUNTIME_CLASS(CPMDSourceShape), {70, 88, 108, 107}},
        {616, RUNTIME_CLASS(CPMDSinkShape), {70, 88, 108, 107}},
        {1317, RUNTIME_CLASS(CPMDTripletShape), {90, 95, 110, 105}},
        {1324, RUNTIME_CLASS(CPMDInstrumentIndicatorOfMaterialShape), {20, 91, 180, 110}},
        {1325, RUNTIME_CLASS(CPMDInstrumentIndicatorShape), {20, 91, 180, 110}},
        {1365, RUNTIME_CLASS(CPMDSwitchShape), {70, 88, 130, 112}},
    };
    for (const Row& row : rows) {
        CFODrawShape* shape = Drop(row.type, 100, 100);
        ASSERT_NE(shape, nullptr) << row.type;
        // Compares the exact runtime class; a cast would also accept a class derived from the
        // expected one.
        EXPECT_EQ(shape->GetRuntimeClass(), row.shapeClass) << row.type;
        EXPECT_EQ(shape->GetType(), row.type);
        EXPECT_EQ(shape->GetSnapRect(), row.box) << row.type;
        EXPECT_TRUE(IsBound(shape)) << row.type;
        EXPECT_NE(dynamic_cast<CPMDBaseShape*>(shape)->GetSimuObject(), nullptr) << row.type;
    }
}

// The shapes outlive their removal, since undo has to bring back the same ones. The pointers taken
// at the start are therefore used again after it.
TEST_F(NodeDiagramTest, RemovalTakesSwitchInstrumentAndDeviceOffTheEngineListsUntilUndo)
{
    auto* lamp = static_cast<CPMDSwitchShape*>(Drop(CPMDSwitchShape::kKitType, 100, 100));
    auto* instrument = static_cast<CPMDInstrumentIndicatorShape*>(Drop(CPMDInstrumentIndicatorShape::kKitType, 100, 200));
    auto* material =
        static_cast<CPMDInstrumentIndicatorShape*>(Drop(CPMDInstrumentIndicatorOfMaterialShape::kKitType, 100, 250));
    auto* source = static_cast<CPMDSourceShape*>(Drop(CPMDSourceShape::kKitType, 100, 300));
    // Read while the objects are still listed, so that the lookups after the removal ask for IDs
    // that were really in use.
    const DWORD switchId = lamp->GetSwitch()->GetID();
    const DWORD instrumentId = instrument->GetIndicator()->GetID();
    const DWORD materialId = material->GetIndicator()->GetID();
    const DWORD deviceId = source->GetDevice()->GetID();

    ASSERT_TRUE(Model()->RemoveShapes({lamp, instrument, material, source}));
    EXPECT_EQ(Engine()->GetSimuSwitchByID(switchId), nullptr);
    EXPECT_EQ(Engine()->GetSimuIndicatorByID(instrumentId), nullptr);
    EXPECT_EQ(Engine()->GetSimuIndicatorByID(materialId), nullptr);
    EXPECT_EQ(Engine()->GetSimuDeviceByID(deviceId), nullptr);
    // Runs the model check while the four objects are off the lists. Its result is not looked at;
    // it has to get through without them.
    Project()->DoModelVerify();

    Model()->Undo();
    // Undo relists the very object the shape holds. A new object under the old ID would fail this
    // comparison.
    EXPECT_EQ(Engine()->GetSimuSwitchByID(switchId), lamp->GetSwitch());
    EXPECT_EQ(Engine()->GetSimuIndicatorByID(instrumentId), instrument->GetIndicator());
    EXPECT_EQ(Engine()->GetSimuIndicatorByID(materialId), material->GetIndicator());
    EXPECT_EQ(Engine()->GetSimuDeviceByID(deviceId), source->GetDevice());
}

// The order of the drops matters: shapes are compared by position after the reload, and the tee is
// expected at index 2 because it is dropped third.
TEST_F(NodeDiagramTest, ReopenedProjectRebindsEveryNodeAndInstrument)
{
    Drop(CPMDSourceShape::kKitType, 100, 100);
    Drop(CPMDSinkShape::kKitType, 300, 100);
    Drop(CPMDTripletShape::kKitType, 200, 100);
    Drop(CPMDSwitchShape::kKitType, 100, 200);
    Drop(CPMDInstrumentIndicatorShape::kKitType, 100, 250);
    Drop(CPMDInstrumentIndicatorOfMaterialShape::kKitType, 100, 300);
    std::vector<DWORD> ids;
    for (int i = 0; i < Model()->GetShapeCount(); ++i)
        ids.push_back(dynamic_cast<CPMDBaseShape*>(Model()->GetShapeAt(i))->GetSimuObject()->GetID());

    // Shape and object pointers from before are not used past this point; just the IDs are carried
    // over.
    ReopenProject();

    ASSERT_EQ(Model()->GetShapeCount(), 6);
    for (int i = 0; i < 6; ++i) {
        CFODrawShape* shape = Model()->GetShapeAt(i);
        const CBaseSimuObject* object = dynamic_cast<CPMDBaseShape*>(shape)->GetSimuObject();
        ASSERT_NE(object, nullptr) << shape->GetType();
        EXPECT_EQ(object->GetID(), ids[static_cast<std::size_t>(i)]);
        // Equal IDs are not enough: the shape has to point at the object the engine lists, not at
        // a second one carrying the same ID.
        EXPECT_EQ(object, Engine()->GetSimuObjectByID(object->GetID()));
        EXPECT_TRUE(IsBound(shape));
    }
    auto* tee = dynamic_cast<CPMDTripletShape*>(Model()->GetShapeAt(2));
    ASSERT_NE(tee, nullptr);
    // The three ports have to lead to the tee's own points in the same order, or pipes would join
    // the wrong branch.
    ASSERT_EQ(tee->GetPortsCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<CPMDPortShape*>(tee->GetPortAt(i))->GetConnPoint(),
                  tee->GetDevice()->GetConnPointByIndex(static_cast<std::size_t>(i)));
    ExpectEngineListsAgree();
    // A reload that had to ask or warn the user would leave a message here.
    EXPECT_TRUE(Prompts().Messages().empty());
}

} // namespace
