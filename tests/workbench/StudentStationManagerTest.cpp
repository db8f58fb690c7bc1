/*
 * Checks that the student station manager keeps a single list window and stores two settings. A
 * second DoConfig reuses the open window, and one after closing makes a new one.
 */
#include "WorkbenchFixture.h"

#include "tests/support/ArchiveBytes.h"

#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/MDIChildWnd.h"
#include "workbench/DocTemplateTable.h"
#include "workbench/StudentStationDoc.h"
#include "workbench/StudentStationManager.h"

#include <cstdint>

TEST_F(WorkbenchTest, StudentStationManagerOpensOneListWindowAndForgetsItWhenClosed)
{
    CStudentStationManager manager;
    manager.DoConfig();
    ASSERT_EQ(manager.GetViews().size(), 1u);
    CDocument* document = manager.GetViews()[0]->GetDocument();
    EXPECT_EQ(document->GetTitle(), "学生站管理1");
    EXPECT_EQ(document->GetDocTemplate(), m_app.GetDocTemplate(kStudentStationTemplate));

    manager.DoConfig();
    EXPECT_EQ(manager.GetViews().size(), 1u);

    document->OnCloseDocument();
    // Closing alone is not enough here: the destroyed window is deleted in this call, and the
    // manager's list is checked after it.
    DeleteDestroyedWindows();
    EXPECT_TRUE(manager.GetViews().empty());
    manager.DoConfig();
    EXPECT_EQ(manager.GetViews()[0]->GetDocument()->GetTitle(), "学生站管理1");
}

TEST(StudentStationManagerTest, StoresItsTwoSettingsAndSavingClearsTheChangedMark)
{
    CStudentStationManager manager;
    // A new manager stores 15 and then 1, as two 32-bit integers. The first is the station
    // capacity, as the loaded 8 below shows.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { manager.Serialize(ar); }),
              StoreBytes([](CArchive& ar) { ar << std::int32_t{15} << std::int32_t{1}; }));
    manager.OnSaved();
    EXPECT_EQ(manager.GetChanged(), 0);
    CStudentStationManager loaded;
    LoadBytes(StoreBytes([](CArchive& ar) { ar << std::int32_t{8} << std::int32_t{0}; }),
              [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetStationCapacity(), 8);
    EXPECT_EQ(loaded.GetChanged(), 0);
}
