// Every kind of device copied and pasted on the process diagram comes with
// its settings but with a tag ("位号") of its own, named after the one
// copied ("储罐新的复制"), as the valves and pumps always were.

#include "tests/workbench/EveryDiagramFixture.h"

#include "engine/core/SimuConnDevice.h"
#include "platform/diagramkit/FOCommandIds.h"
#include "workbench/diagram/PMDDeviceShape.h"
#include "workbench/diagram/PMDShapeTable.h"


namespace {

using PastedDeviceTagsTest = EveryDiagramTest;

TEST_F(PastedDeviceTagsTest, EveryKindOfDevicePastedHasATagOfItsOwn)
{
    CFODrawView& view = *CreateProjectWithEveryDiagram("粘贴位号").front().view;
    view.GetParentFrame()->ActivateFrame();
    CFODataModel& model = *view.GetCurrentModel();
    int kinds = 0;
    for (UINT type = 600; type < 1400; ++type) {
        if (FindPMDShapeRow(type) == nullptr)
            continue;
        CRect box(40 + 200 * (kinds % 8), 40 + 400 * (kinds / 8), 80 + 200 * (kinds % 8), 80 + 400 * (kinds / 8));
        CFODrawShape* shape = model.AddShapeByType(type, box);
        auto* original = dynamic_cast<CPMDDeviceShape*>(shape);
        if (original == nullptr || original->GetDevice() == nullptr)
            continue;
        ++kinds;
        SCOPED_TRACE(testing::Message() << "kit type " << type);
        view.SelectShape(shape);
        ASSERT_TRUE(view.OnCmdMsg(ID_EDIT_COPY, nullptr));
        ASSERT_TRUE(view.OnCmdMsg(ID_EDIT_PASTE, nullptr));
        ASSERT_EQ(view.GetSelectShapes().size(), 1u);
        auto* pasted = dynamic_cast<CPMDDeviceShape*>(view.GetSelectShapes().front());
        ASSERT_NE(pasted, nullptr);
        ASSERT_NE(pasted->GetDevice(), nullptr);
        EXPECT_EQ(pasted->GetDevice()->GetCaption(), original->GetDevice()->GetCaption() + "新的复制");
    }
    EXPECT_GT(kinds, 40);
}

} // namespace
