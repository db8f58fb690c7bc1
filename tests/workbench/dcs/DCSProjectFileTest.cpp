// The DCS part of the project file: pages with their names and shapes, the
// stores and the module state saved and opened again; the older 10-page
// layout; damaged parts.

#include "tests/workbench/dcs/DCSWorkbenchFixture.h"

#include "tests/support/ArchiveBytes.h"

#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/StepGuideManager.h"
#include "dcs/UINameManager.h"
#include "dcs/ui/SimuDCSDataModel.h"
#include "platform/ui/DocTemplate.h"
#include "processdata/ProcessHoldane.h"
#include "tests/support/qt/ByteArrays.h"
#include "workbench/DataMonitorAgent.h"
#include "workbench/DocTemplateTable.h"
#include "workbench/VelmoraDoc.h"

#include <cstdint>

namespace {

// Checks what the DCS part of a project file restores and how a bad one is refused. Some tests
// save a real project, close it and open it again; others build a file by hand, with valid engine
// and data monitor parts taken from the open project and a DCS part written word by word. The
// order of the words is the file format, so a change to what the modules store must be matched
// here. CHaldrinState is shared by successive projects, so tests reset parts of it between closing
// and opening to prove that values come from the file.
class DCSProjectFileTest : public DCSWorkbenchTest {
protected:
    // A project file with the engine and the DCS whose DCS part is written
    // by dcsPart; the engine and data monitor parts come from the open
    // project.
    CString WriteProjectFile(const char* name, const std::function<void(CArchive&)>& dcsPart)
    {
        // Needs an open project, because its engine and data monitor are serialized into the file.
        // Callers therefore close the project only after this returns.
        const CString path = PathOf(name);
        // The values are written as std::int32_t so that each takes exactly four bytes. The parts
        // follow the header in the order engine, data monitor, DCS.
        WriteFile(path, AsBytes(StoreBytes([&](CArchive& ar) {
                      ar << std::int32_t{7};
                      for (const std::int32_t flag : {1, 0, 0, 0, 0, 1, 0})
                          ar << flag;
                      ar << std::int32_t{0} << std::int32_t{0} << CString(name) << CString("");
                      Project()->GetHoldane()->Serialize(ar);
                      Project()->GetDataMonitor()->Serialize(ar);
                      dcsPart(ar);
                  })));
        return path;
    }
    // An empty page record.
    static void WritePage(CArchive& ar)
    {
        // A freshly made model has no shapes, so its record is the smallest complete page that can
        // be read back.
        CSimuDCSDataModel model;
        model.Serialize(ar);
    }
    static std::size_t DcsTemplateDocuments()
    {
        // Counts the page documents still registered with the DCS template, which shows pages left
        // over even when no project is open to ask.
        return AfxGetApp()->GetDocTemplate(kDcsPageTemplate)->GetDocuments().size();
    }
};

TEST_F(DCSProjectFileTest, SavedPagesOpenAgainEqual)
{
    // The three pages get the keys 0, 12 and 47; the last is (5 - 1) * 10 + (8 - 1). The section
    // index 4 used below is likewise zero-based and means section 5.
    AddPage(1, 1);
    AddPage(2, 3);
    AddPage(5, 8);
    CHaldrinState::GetUINameManager()->SetUIName("回流罐", 12);
    CHaldrinState::GetUINameManager()->SetSectionName("罐区", 4);
    Dcs()->UpdateUIName();
    CRect box(40, 30, 440, 270);
    CFODrawShape* background = Page(12)->GetModel()->AddShapeByType(6101, box);
    ASSERT_NE(background, nullptr);
    (*CHaldrinState::GetStepGuideManager()->GetStepList(12))[1] = {1, "打开回流阀", true};
    CHaldrinState::GetAlarmRecordManager()->AddAlarmRecord(12, "LI-12", "回流罐", kDCSWarningKind);
    CHaldrinState::SetAlarmEnable(1);
    ASSERT_TRUE(Page(47)->GetModel()->IsDesignMode());
    EXPECT_TRUE(Project()->IsModified());

    // The pages in key order: version 0, the count, each key and record.
    const auto pages = StoreBytes([](CArchive& ar) { Pages()->Store(ar); });
    ASSERT_GE(pages.size(), 12u);
    // Twelve bytes are three little-endian 32-bit words: version 0, count 3 and the first key 0.
    // The page record follows them.
    EXPECT_EQ(std::vector<BYTE>(pages.begin(), pages.begin() + 12), (std::vector<BYTE>{0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0}));

    ASSERT_EQ(Project()->Save(), 1);
    EXPECT_FALSE(Project()->IsModified());
    EXPECT_TRUE(Page(47)->GetModel()->IsDesignMode()) << "saving keeps a page being designed in design mode";
    const CString path = Project()->GetDocument()->GetPathName();
    ASSERT_TRUE(m_app.CloseProject());

    // A later run starts on page 1.1 with alarms off.
    CHaldrinState::SetActiveSectionNumber(0);
    // Together with the alarm switch below, this overwrites the shared state that outlives the
    // project, so the later checks cannot pass on values left from before the save.
    CHaldrinState::SetActiveDocNumber(0);
    CHaldrinState::SetAlarmEnable(0);
    ASSERT_NE(m_app.OpenDocumentFile(path), nullptr);
    ASSERT_NE(Dcs(), nullptr);
    EXPECT_TRUE(Prompts().Messages().empty());
    EXPECT_EQ(Pages()->GetKeys(), (std::vector<int>{0, 12, 47}));
    EXPECT_EQ(Page(12)->GetTitle(), "仿DCS组态-Section2-回流罐");
    EXPECT_EQ(Page(47)->GetTitle(), "仿DCS组态-罐区-Unit48");
    ASSERT_EQ(Page(12)->GetModel()->GetShapeCount(), 1);
    const CFODrawShape* loaded = Page(12)->GetModel()->GetShapeAt(0);
    EXPECT_EQ(loaded->GetType(), 6101u);
    EXPECT_EQ(loaded->GetSnapRect(), CRect(40, 30, 440, 270));
    EXPECT_EQ(CHaldrinState::GetAlarmEnable(), 1);
    EXPECT_TRUE(CHaldrinState::GetStepGuideManager()->GetStepList(12)->at(1).m_bDone);
    EXPECT_EQ(CHaldrinState::GetAlarmRecordManager()->GetPageStatusList()[12].warning, 1);
    for (const int key : Pages()->GetKeys()) {
        // Page 47 was saved in design mode, yet every page opens in operation and unmodified.
        EXPECT_FALSE(Page(key)->GetModel()->IsDesignMode()) << key;
        EXPECT_FALSE(Page(key)->IsModified()) << key;
    }
    // Section 1 has a page: its first becomes the active and only shown one.
    EXPECT_EQ(CHaldrinState::GetActiveFormViewId(), 0);
    EXPECT_EQ(VisibleKeys(), (std::vector<int>{0}));
    EXPECT_FALSE(Project()->IsModified());
}

// Each project numbers its alarm records on from its own store: a new one
// from 1, an opened one from what its file holds, whatever another project
// of the same run numbered before.
TEST_F(DCSProjectFileTest, EachProjectNumbersItsAlarmsFromItsOwnStore)
{
    // The manager is looked up on every call and not kept, because the test goes through several
    // projects.
    const auto nextAlarm = [] {
        return CHaldrinState::GetAlarmRecordManager()->AddAlarmRecord(0, "PI-101", "Unit1", kDCSAlarmKind)->m_nSequence;
    };
    AddPage(1, 1);
    EXPECT_EQ(nextAlarm(), 1);
    EXPECT_EQ(nextAlarm(), 2);
    ASSERT_EQ(Project()->Save(), 1);
    const CString alarmed = Project()->GetDocument()->GetPathName();
    ASSERT_TRUE(m_app.CloseProject());

    ASSERT_TRUE(m_app.CreateProject(DcsSettings("第二个")));
    AddPage(1, 1);
    EXPECT_EQ(nextAlarm(), 1) << "a new project after one that alarmed";
    ASSERT_EQ(Project()->Save(), 1);
    const CString second = Project()->GetDocument()->GetPathName();
    ASSERT_TRUE(m_app.CloseProject());

    ASSERT_NE(m_app.OpenDocumentFile(alarmed), nullptr);
    // The first file holds the records 1 and 2, so the next is 3, although the project opened in
    // between had only reached 1.
    EXPECT_EQ(nextAlarm(), 3);
    // The alarm just added is to be dropped. Clearing the flag lets the project close without a
    // save prompt, which the final check for no messages would catch.
    Project()->SetModified(false);
    ASSERT_TRUE(m_app.CloseProject());
    ASSERT_NE(m_app.OpenDocumentFile(second), nullptr);
    EXPECT_EQ(nextAlarm(), 2);
    Project()->SetModified(false);
    EXPECT_TRUE(Prompts().Messages().empty());
}

TEST_F(DCSProjectFileTest, AProjectWithPagesOnlyInALaterSectionShowsItsFirstPage)
{
    AddPage(3, 2);
    AddPage(3, 4);
    ASSERT_EQ(CHaldrinState::GetActiveFormViewId(), 23);
    ASSERT_EQ(Project()->Save(), 1);
    const CString path = Project()->GetDocument()->GetPathName();
    ASSERT_TRUE(m_app.CloseProject());
    CHaldrinState::SetActiveSectionNumber(0);
    ASSERT_NE(m_app.OpenDocumentFile(path), nullptr);
    // Page 23 was active when the project was saved, but opening shows 21, the lowest key. Section
    // 1 is empty, so the search has to go on to section index 2.
    EXPECT_EQ(CHaldrinState::GetActiveFormViewId(), 21);
    EXPECT_EQ(CHaldrinState::GetActiveSectionNumber(), 2);
    EXPECT_EQ(VisibleKeys(), (std::vector<int>{21}));
}

TEST_F(DCSProjectFileTest, AnOlderLayoutGivesTenPagesOfSectionOne)
{
    // Stores of the older layout hold ten entries, one for each page of section 1, where the
    // current ones hold kDCSPageCount. A reader that expects the wrong number would take the words
    // that follow for page data.
    const CString path = WriteProjectFile("旧版.vrex", [](CArchive& ar) {
        ar << std::int32_t{0} << std::int32_t{5};  // alarm store of 10 pages
        for (int page = 0; page < 10; ++page)
            ar << std::int32_t{0};
        ar << std::int32_t{0};  // step guides of 10 pages
        for (int page = 0; page < 10; ++page)
            ar << std::int32_t{0};
        ar << std::int32_t{0};  // names of version 0, then no version word
        for (int key = 0; key < 10; ++key) {
            CString name;
            name.Format("旧画面%d", key + 1);
            ar << name;
        }
        ar << std::int32_t{4} << std::int32_t{0};
        // The ten page records stand one after another with neither a count nor keys, so a
        // record's position alone gives its key, 0 to 9.
        for (int page = 0; page < 10; ++page)
            WritePage(ar);
    });
    ASSERT_TRUE(m_app.CloseProject());
    ASSERT_NE(m_app.OpenDocumentFile(path), nullptr);
    EXPECT_TRUE(Prompts().Messages().empty());
    EXPECT_EQ(Pages()->GetKeys(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Key 9 carries the tenth name, as the names were written with key + 1. The file holds no
    // section names, so the section keeps its default.
    EXPECT_EQ(Page(9)->GetTitle(), "仿DCS组态-Section1-旧画面10");
    EXPECT_EQ(VisibleKeys(), (std::vector<int>{0}));
    EXPECT_EQ(Console(0)->PageButton(3).text(), "旧画面4");
}

TEST_F(DCSProjectFileTest, ADamagedPartShowsOneMessageAndLeavesNoPageBehind)
{
    // Each case writes only the page list, starting with a valid version 0, so the damage lies in
    // what follows. Six sections of ten pages allow at most 60 pages, with keys 0 to 59; 61 pages
    // and key 60 are each just past the limit.
    const std::vector<std::pair<const char*, std::function<void(CArchive&)>>> cases = {
        {"61 pages", [](CArchive& ar) { ar << std::int32_t{0} << std::int32_t{61}; }},
        {"key 60", [](CArchive& ar) { ar << std::int32_t{0} << std::int32_t{1} << std::int32_t{60}; }},
        {"key twice", [](CArchive& ar) {
             // Both page records are complete and key 4 is valid by itself; only its second use is
             // wrong.
             ar << std::int32_t{0} << std::int32_t{2} << std::int32_t{4};
             WritePage(ar);
             ar << std::int32_t{4};
             WritePage(ar);
         }},
        {"count beyond the file", [](CArchive& ar) { ar << std::int32_t{0} << std::int32_t{50} << std::int32_t{1}; }},
        {"truncated second page", [](CArchive& ar) {
             // The first page is whole, so reading fails only after one page has been taken in.
             // The second has its key 2 and a single word where a record should be.
             ar << std::int32_t{0} << std::int32_t{2} << std::int32_t{1};
             WritePage(ar);
             ar << std::int32_t{2} << std::int32_t{1};
         }},
    };
    for (const auto& item : cases) {
        const char* what = item.first;
        const auto& pages = item.second;
        // Each round needs an open project with DCS: the first uses the one already open, the
        // later ones the project created at the end of the round before.
        AddPage(1, 1);
        const CString path = WriteProjectFile("损坏.vrex", [&](CArchive& ar) {
            ar << std::int32_t{0} << std::int32_t{1};  // alarm store: no record
            for (int page = 0; page < kDCSPageCount; ++page)
                ar << std::int32_t{0};
            ar << std::int32_t{1};  // step guides: none
            for (int page = 0; page < kDCSPageCount; ++page)
                ar << std::int32_t{0};
            // A default name manager writes a valid names part, so that reading gets past it to
            // the damaged page list.
            CUINameManager().Serialize(ar);
            ar << std::int32_t{0} << std::int32_t{3} << std::int32_t{1};
            pages(ar);
        });
        ASSERT_TRUE(m_app.CloseProject());
        // Counted after closing, so a message shown while closing is not taken for the one about
        // the damaged file.
        const std::size_t before = Prompts().Messages().size();
        EXPECT_EQ(m_app.OpenDocumentFile(path), nullptr) << what;
        EXPECT_EQ(Prompts().Messages().size(), before + 1) << what;
        EXPECT_EQ(Project(), nullptr) << what;
        // In two cases a whole page stands before the damage, and no document made for it may
        // survive the failed opening.
        EXPECT_EQ(DcsTemplateDocuments(), 0u) << what;
        // The file carries nonzero words before the page list, yet after the failure the alarm
        // switch and the active page number must both be 0.
        EXPECT_EQ(CHaldrinState::GetAlarmEnable(), 0) << what;
        EXPECT_EQ(CHaldrinState::GetActiveDocNumber(), 0) << what;
        DeleteDestroyedWindows();
        ASSERT_TRUE(m_app.CreateProject(DcsSettings("下一个")));
    }
}

} // namespace
