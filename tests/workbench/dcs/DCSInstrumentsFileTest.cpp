// The instrument shapes of a DCS page saved with the project and opened
// again with their bindings and settings.

#include "tests/workbench/dcs/DCSWorkbenchFixture.h"

#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/LevelInstrumentShape.h"
#include "dcs/ui/OperationShape.h"
#include "dcs/ui/SwitchShapes.h"
#include "workbench/VelmoraDoc.h"

namespace {

// Places five instrument shapes of different classes on one page, gives each some settings, then
// saves, closes and reopens the project and compares what comes back. Place and Loaded cast to the
// expected class and give null for another one, so a shape restored as the wrong kind fails the
// test before its members are read.
template <typename Shape>
Shape* Place(CFODataModel& model, UINT type, CRect box)
{
    return dynamic_cast<Shape*>(model.AddShapeByType(type, box));
}

// The index is the shape's position in the model, and the caller names the class it expects there.
template <typename Shape>
const Shape* Loaded(CFODataModel& model, int index)
{
    return dynamic_cast<const Shape*>(model.GetShapeAt(index));
}

} // namespace

TEST_F(DCSWorkbenchTest, InstrumentShapesOpenAgainWithTheirBindings)
{
    AddPage(1, 1);
    CFODataModel& model = *Page(0)->GetModel();
    auto* data = Place<CDataInstrumentShape>(model, kDCSDataInstrumentType, CRect(20, 20, 180, 50));
    auto* level = Place<CLevelInstrumentShape>(model, kDCSLevelInstrumentType, CRect(200, 20, 218, 92));
    auto* indicator = Place<CSwitchInstrumentShape>(model, kDCSSwitchInstrumentType, CRect(240, 20, 270, 50));
    auto* control = Place<CSwitchShape>(model, kDCSSwitchType, CRect(280, 20, 330, 70));
    auto* valve = Place<COperationShape>(model, kDCSOperationType, CRect(340, 20, 380, 40));
    // Ends the test here if a shape was not created as its class, since the lines below write
    // through these pointers.
    ASSERT_TRUE(data && level && indicator && control && valve);
    data->m_strTag = "FI101";
    data->m_dwDataItemID = 31;
    data->m_strItemUnit = "kg/s";
    data->m_strDisplayUnit = "kg/h";
    data->m_dHighLimit = 80.0;
    level->m_dMax = 4.0;
    level->m_bShowScale = 1;
    level->m_strTag = "LI101-液位";
    indicator->m_strTag = "XI101";
    control->m_strTag = "XV101";
    control->m_dwDataItemID = 32;
    valve->m_strTag = "FV101";
    valve->m_dValue = 37.8;

    ASSERT_EQ(Project()->Save(), 1);
    // Read while the project is still open, as the document is reached through it.
    const CString path = Project()->GetDocument()->GetPathName();
    ASSERT_TRUE(m_app.CloseProject());
    ASSERT_NE(m_app.OpenDocumentFile(path), nullptr);
    EXPECT_TRUE(Prompts().Messages().empty());
    // The model is fetched anew, because the pointers from before the close belong to the closed
    // project.
    CFODataModel& opened = *Page(0)->GetModel();
    ASSERT_EQ(opened.GetShapeCount(), 5);
    // Shapes are expected in the order they were placed, from the data instrument at 0 to the
    // valve at 4.
    const auto* dataAgain = Loaded<CDataInstrumentShape>(opened, 0);
    const auto* levelAgain = Loaded<CLevelInstrumentShape>(opened, 1);
    const auto* indicatorAgain = Loaded<CSwitchInstrumentShape>(opened, 2);
    const auto* controlAgain = Loaded<CSwitchShape>(opened, 3);
    const auto* valveAgain = Loaded<COperationShape>(opened, 4);
    ASSERT_TRUE(dataAgain && levelAgain && indicatorAgain && controlAgain && valveAgain);
    EXPECT_EQ(dataAgain->m_strTag, "FI101");
    EXPECT_EQ(dataAgain->m_dwDataItemID, 31u);
    EXPECT_EQ(dataAgain->m_strDisplayUnit, "kg/h");
    EXPECT_EQ(dataAgain->m_dHighLimit, 80.0);
    EXPECT_TRUE(dataAgain->HasImage());
    EXPECT_EQ(levelAgain->m_dMax, 4.0);
    EXPECT_EQ(levelAgain->m_bShowScale, 1);
    EXPECT_EQ(levelAgain->m_strTag, "LI101-液位");
    EXPECT_EQ(indicatorAgain->m_strTag, "XI101");
    EXPECT_EQ(controlAgain->m_dwDataItemID, 32u);
    EXPECT_EQ(valveAgain->m_strTag, "FV101");
    // 37.8 has no exact binary form, so this exact comparison would fail if the value had passed
    // through a float, which gives about 37.799999.
    EXPECT_EQ(valveAgain->m_dValue, 37.8);
    EXPECT_EQ(valveAgain->GetObjectCaption(), "操作");
}
