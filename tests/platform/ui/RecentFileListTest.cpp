/*
 * Checks the recent file list, its order, its limit and its storage, and how the command line
 * picks the file to open.
 */
#include "platform/ui/RecentFileList.h"
#include "platform/ui/WinApp.h"

#include <gtest/gtest.h>

#include <QStringList>

TEST(RecentFileListTest, KeepsTheNewestFourFirstAndStoresThem)
{
    CRecentFileList list(4);
    for (const char* path : {"/p/a.vrex", "/p/b.vrex", "/p/c.vrex", "/p/d.vrex", "/p/e.vrex"})
        list.Add(path);
    // The fifth path pushed out a, leaving e, d, c, b; adding c again moves it to the front
    // instead of listing it twice.
    list.Add("/p/c.vrex");
    const std::vector<CString> expected{"/p/c.vrex", "/p/e.vrex", "/p/d.vrex", "/p/b.vrex"};
    EXPECT_EQ(list.GetPaths(), expected);

    CRecentFileList stored(4);
    stored.ReadList();
    EXPECT_EQ(stored.GetPaths(), expected);

    // Remove stores the shortened list by itself, so a fresh list reads three paths.
    stored.Remove(0);
    CRecentFileList afterRemove(4);
    afterRemove.ReadList();
    EXPECT_EQ(afterRemove.GetSize(), 3);
}

TEST(CommandLineTest, TheFirstNonOptionArgumentIsTheFileToOpen)
{
    struct Case {
        QStringList arguments;
        CCommandLineInfo::ShellCommand command;
        const char* file;
    };
    // The program's own name is skipped, options too, and a second file is ignored.
    const Case cases[] = {
        {{"velmora"}, CCommandLineInfo::FileNew, ""},
        {{"velmora", "/p/工程.vrex"}, CCommandLineInfo::FileOpen, "/p/工程.vrex"},
        {{"velmora", "--verbose", "a.vrex", "b.vrex"}, CCommandLineInfo::FileOpen, "a.vrex"},
    };
    for (const Case& c : cases) {
        CCommandLineInfo info;
        CWinApp::ParseCommandLine(c.arguments, info);
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_strFileName, c.file);
    }
}
