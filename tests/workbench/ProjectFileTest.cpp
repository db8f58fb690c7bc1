/*
 * Checks how a project is written to its .vrex file and read back, down to the bytes. FrameBytes
 * builds the expected file: a flag count, the flags, type, mode, name and folder from its
 * arguments, then the two parts that a live project serializes itself. The tests compare it with
 * what creating, saving and saving under a new name leave on disk, and feed shortened or altered
 * files to the open command. Saving, closing and reopening shows what survives, such as ticks and
 * monitor records, and what does not, such as fault settings.
 */
#include "ProjectFileDialog.h"
#include "WorkbenchFixture.h"

#include "tests/support/ArchiveBytes.h"

#include "platform/ui/DocTemplate.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuEngine.h"
#include "processdata/ProcessHoldane.h"
#include "tests/support/qt/ByteArrays.h"
#include "tests/support/qt/FileDialogDetails.h"
#include "workbench/CommandIds.h"
#include "workbench/DataMonitorAgent.h"
#include "workbench/VelmoraDoc.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <vector>

namespace {

// The frame of a project that holds no module but maybe the engine.
std::vector<BYTE> FrameBytes(const std::vector<std::int32_t>& flags, std::int32_t type, std::int32_t mode,
                             const CString& name, const CString& folder, CVelmoraProject& parts)
{
    // The order of writes is the file's layout. The count is taken from the vector, so three flags
    // give a 3 and three integers, 16 bytes before the type. The last two parts come from the
    // project passed in, so a comparison pins down the header and the order of the parts, not the
    // parts' own format.
    return StoreBytes([&](CArchive& ar) {
        ar << static_cast<std::int32_t>(flags.size());
        for (const std::int32_t flag : flags)
            ar << flag;
        ar << type << mode << name << folder;
        parts.GetHoldane()->Serialize(ar);
        parts.GetDataMonitor()->Serialize(ar);
    });
}

// The engine's flag is the first of the seven; NewProject without a second argument makes such a
// project.
const std::vector<std::int32_t> kEngineOnly{1, 0, 0, 0, 0, 0, 0};

} // namespace

TEST_F(WorkbenchTest, ANewProjectIsWrittenAtOnceInTheFramesLayout)
{
    CVelmoraProject* project = NewProject("乙烯装置", false);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(GetCurrentProject(), project);
    EXPECT_EQ(project->GetName(), "乙烯装置");
    // A new project keeps the folder as it was given, without a final slash; after opening or
    // saving under a new name the folder ends in one.
    EXPECT_EQ(project->GetFolder(), ToCString(m_folder.path()));
    EXPECT_EQ(project->GetRunState(), CVelmoraProject::kStopped);
    EXPECT_FALSE(project->IsModified());
    EXPECT_EQ(Frame()->GetWindowText(), "乙烯装置 - Velmora");

    const CString path = PathOf("乙烯装置.vrex");
    // Nothing has called Save yet, so these bytes were written by the creation itself.
    EXPECT_EQ(ReadFile(path), AsBytes(FrameBytes({0, 0, 0, 0, 0, 0, 0}, 0, 0, "乙烯装置", ToCString(m_folder.path()), *project)));
    ASSERT_NE(m_app.GetRecentFileList(), nullptr);
    EXPECT_EQ((*m_app.GetRecentFileList())[0], path);
    EXPECT_TRUE(Prompts().Messages().empty());
}

TEST_F(WorkbenchTest, SaveThenOpenGivesTheSameProject)
{
    CVelmoraProject* project = NewProject("合成氨");
    MonitorRecord record;
    record.tagId = 42;
    record.name = "FIC101";
    record.firstText = "进料流量";
    project->GetDataMonitor()->SetRecords({record});
    // Five ticks and one monitor record give both serialized parts a content that the reopened
    // project can be checked against.
    for (int tick = 0; tick < 5; ++tick)
        project->OnTick();
    ASSERT_EQ(project->Save(), 1);
    const QByteArray saved = ReadFile(PathOf("合成氨.vrex"));

    ASSERT_TRUE(m_app.CloseProject());
    // The project was saved just before, so closing it has no reason to ask.
    EXPECT_TRUE(Prompts().Messages().empty());
    ASSERT_NE(m_app.OpenDocumentFile(PathOf("合成氨.vrex")), nullptr);
    CVelmoraProject* opened = Project();
    EXPECT_EQ(opened->GetHoldane()->GetNowTicks(), 5);
    ASSERT_EQ(opened->GetDataMonitor()->GetRecords().size(), 1u);
    EXPECT_EQ(opened->GetDataMonitor()->GetRecords()[0].name, "FIC101");
    EXPECT_EQ(opened->GetDataMonitor()->GetRecords()[0].firstText, "进料流量");
    // The name and folder now come from the opened path.
    EXPECT_EQ(opened->GetName(), "合成氨.vrex");
    EXPECT_EQ(opened->GetFolder(), ToCString(m_folder.path()) + "/");
    EXPECT_FALSE(opened->IsModified());

    ASSERT_EQ(opened->Save(), 1);
    // Only the stored name and folder differ from the first save.
    EXPECT_EQ(ReadFile(PathOf("合成氨.vrex")),
              AsBytes(FrameBytes(kEngineOnly, 0, 0, "合成氨.vrex", opened->GetFolder(), *opened)));
    // The first save stored 合成氨 and the folder without its slash, the second 合成氨.vrex and the
    // folder with it, so the two files must differ.
    EXPECT_NE(saved, ReadFile(PathOf("合成氨.vrex")));
}

TEST_F(WorkbenchTest, AStoredFlagCountBelowSevenLeavesTheRestAbsent)
{
    CVelmoraProject* project = NewProject("短标志", false);
    // The mode doubles as a check on the reader's position: the 1 is found as exam mode only if
    // exactly three flags were read. A reader that took seven would swallow the type and the mode
    // as flags.
    WriteFile(PathOf("short.vrex"), AsBytes(FrameBytes({0, 0, 0}, 0, 1, "短标志", "/old/", *project)));
    ASSERT_NE(m_app.OpenDocumentFile(PathOf("short.vrex")), nullptr);
    EXPECT_EQ(Project()->GetMode(), CVelmoraProject::kExamMode);
    EXPECT_TRUE(Prompts().Messages().empty());
}

TEST_F(WorkbenchTest, ADamagedProjectFileShowsOneMessageAndOpensNothing)
{
    NewProject("完好", false);
    const QByteArray good = ReadFile(PathOf("完好.vrex"));
    ASSERT_TRUE(m_app.CloseProject());

    // The engine's flag on a file without the engine's part.
    QByteArray engineFlag = good;
    // Bytes 0 to 3 hold the count, lowest byte first, and flag i starts at byte 4 + 4 * i, so this
    // byte is the engine's flag.
    engineFlag[4] = 1;
    // The last module this program cannot read yet, flagged on the file.
    QByteArray unreadableFlag;
    const char* unreadableName = nullptr;
    // The search runs from the last module down and leaves out index 0, the engine, which has its
    // own case above. If every module can be read, the name stays null and the case is not added.
    for (int index = ProjectModuleFlags::kCount - 1; index > 0 && !unreadableName; --index) {
        const auto module = static_cast<ProjectModule>(index);
        if (CVelmoraProject::AvailableModules().Has(module))
            continue;
        unreadableFlag = good;
        unreadableFlag[4 + 4 * index] = 1;
        unreadableName = ProjectModuleFlags::NameOf(module);
    }
    QByteArray tooManyFlags = good;
    // The lowest byte of the count turns 7 into 8, one more than the frame has.
    tooManyFlags[0] = 8;
    QByteArray negativeCount = good;
    // The highest byte carries the sign, so the count becomes 0x80000007, which is -2147483641.
    negativeCount[3] = static_cast<char>(0x80);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* messagePart;
    };
    // The cuts follow the layout: 4 bytes of count and 7 * 4 of flags make 32, type and mode bring
    // it to 40, and 44 stops four bytes into the name. The zip's first four bytes read as a count
    // of 67324752, far above seven.
    std::vector<Case> cases = {
        {"empty", QByteArray(), "已损坏"},
        {"flags only", good.left(32), "已损坏"},
        {"inside the name", good.left(44), "已损坏"},
        {"inside the data center", good.left(good.size() - 6), "已损坏"},
        {"not a project", QByteArray("PK\x03\x04 this is a zip"), "已损坏"},
        {"more flags than the frame has", tooManyFlags, "已损坏"},
        {"negative flag count", negativeCount, "已损坏"},
        {"engine flag without its part", engineFlag, "已损坏"},
    };
    if (unreadableName)
        cases.push_back({"a module this program cannot read", unreadableFlag, unreadableName});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(PathOf("damaged.vrex"), c.bytes);
        // A script of its own for each case lets the check below demand exactly one message per
        // file.
        ScriptedPrompts prompts;
        EXPECT_EQ(m_app.OpenDocumentFile(PathOf("damaged.vrex")), nullptr);
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_GE(prompts.Messages()[0].text.Find(c.messagePart), 0) << prompts.Messages()[0].text.GetString();
        EXPECT_EQ(Project(), nullptr);
        // Windows already destroyed are cleared away first, so that the count of child frames
        // shows only what a failed open left behind.
        DeleteDestroyedWindows();
        EXPECT_TRUE(Frame()->GetChildFrames().empty());
    }
}

TEST_F(WorkbenchTest, AFailedSaveSaysSoAndKeepsTheProjectModified)
{
    CVelmoraProject* project = NewProject("只读");
    project->OnTick();
    // With its folder gone the file cannot be written. The tick before it has modified the
    // project, and the failed save must not clear that.
    ASSERT_TRUE(QDir(m_folder.path()).removeRecursively());
    EXPECT_EQ(project->Save(), 0);
    EXPECT_EQ(Prompts().Messages().size(), 1u);
    EXPECT_TRUE(project->IsModified());
}

TEST_F(WorkbenchTest, SaveAsNamesTheProjectAndTheNewFileAfterTheNewFile)
{
    CVelmoraProject* project = NewProject("原名");
    const QByteArray original = ReadFile(PathOf("原名.vrex"));
    project->OnTick();
    const CString folder = ToCString(m_folder.path()) + "/";
    for (const char* name : {"a", "b"}) {
        SCOPED_TRACE(name);
        const CString fileName = CString(name) + ".vrex";
        // Taken before the command runs, because the save changes the document's path: 原名.vrex in
        // the first round, a.vrex in the second.
        const QString proposed = QFileInfo(ToQString(project->GetDocument()->GetPathName())).fileName();
        ScriptedPrompts prompts;
        // The dialog proposes the project's folder and file; the user types
        // a new name over it.
        ChooseInTheFileDialog(Frame(), prompts, ID_PROJECT_SAVE_AS, name, [&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.findChild<QLineEdit*>("fileNameEdit")->text(), proposed);
            EXPECT_EQ(dialog.directory(), QDir(m_folder.path()));
            EXPECT_EQ(dialog.nameFilters().front(), "(*.vrex)");
            // The new file is not written yet while the dialog is open, so the first round expects
            // one .vrex file and the second two.
            ExpectSizesAndDatesWhole(dialog, static_cast<int>(QDir(m_folder.path()).entryList({"*.vrex"}).size()));
        });
        // The file dialog's watch over the documents ends once back in the
        // event loop: the new name it saved is no change.
        QCoreApplication::processEvents();
        EXPECT_TRUE(prompts.Messages().empty());
        // The name was typed without an extension; the saved path has .vrex added.
        EXPECT_EQ(project->GetDocument()->GetPathName(), PathOf(fileName.GetString()));
        EXPECT_EQ(project->GetName(), fileName);
        EXPECT_EQ(project->GetFolder(), folder);
        EXPECT_EQ(Frame()->GetWindowText(), CString(name) + " - Velmora");
        EXPECT_FALSE(project->IsModified());
        // The file holds the name and folder it was saved under.
        EXPECT_EQ(ReadFile(PathOf(fileName.GetString())), AsBytes(FrameBytes(kEngineOnly, 0, 0, fileName, folder, *project)));
    }
    // The tick and both saves went to the new files, and the project's first file keeps its bytes.
    EXPECT_EQ(ReadFile(PathOf("原名.vrex")), original);
    // A save under a new name is a save: closing has nothing to ask.
    ASSERT_TRUE(m_app.CloseProject());
    EXPECT_TRUE(Prompts().Messages().empty());
}

TEST_F(WorkbenchTest, FaultsBelongToTheRunAndTheFileKeepsNone)
{
    CVelmoraProject* project = NewProject("故障");
    ASSERT_EQ(project->Save(), 1);
    const QByteArray withoutFaults = ReadFile(PathOf("故障.vrex"));
    project->SetFaultSettings({{1, 0xFFFFFFFFu, 0}});
    ASSERT_EQ(project->Save(), 1);
    // Equal bytes show that the settings are left out of the file altogether, not merely ignored
    // when it is read.
    EXPECT_EQ(ReadFile(PathOf("故障.vrex")), withoutFaults);
    ASSERT_TRUE(m_app.CloseProject());
    ASSERT_NE(m_app.OpenDocumentFile(PathOf("故障.vrex")), nullptr);
    EXPECT_TRUE(Project()->GetFaultSettings().empty());
}

TEST_F(WorkbenchTest, ANewProjectWithTheEngineKeepsItThroughSaveAndOpen)
{
    NewProjectSettings settings = Settings("引擎");
    settings.modules.Set(ProjectModule::Engine);
    ASSERT_TRUE(m_app.CreateProject(settings));
    CVelmoraProject* project = Project();
    ASSERT_NE(project->GetEngine(), nullptr);
    // With the engine present there is no separate holdane: the engine itself fills that role, and
    // GetSimuEngine returns it until the project closes.
    EXPECT_EQ(project->GetHoldane(), project->GetEngine());
    EXPECT_EQ(GetSimuEngine(), project->GetEngine());
    // The length is given because the literal holds zero bytes, at the first of which QByteArray
    // would otherwise end. The bytes are a count of 7 and the engine's flag, 1.
    EXPECT_EQ(ReadFile(PathOf("引擎.vrex")).left(8), QByteArray("\x07\0\0\0\x01\0\0\0", 8));

    ASSERT_EQ(project->Start(), 1);
    for (int tick = 0; tick < 4; ++tick)
        project->OnTick();
    project->Stop();
    ASSERT_EQ(project->Save(), 1);
    ASSERT_TRUE(m_app.CloseProject());
    EXPECT_EQ(GetSimuEngine(), nullptr);

    ASSERT_NE(m_app.OpenDocumentFile(PathOf("引擎.vrex")), nullptr);
    ASSERT_NE(Project()->GetEngine(), nullptr);
    EXPECT_EQ(GetSimuEngine(), Project()->GetEngine());
    EXPECT_EQ(Project()->GetHoldane()->GetNowTicks(), 4);
    EXPECT_EQ(Project()->PresentModules(), settings.modules);
    EXPECT_TRUE(Prompts().Messages().empty());
}
