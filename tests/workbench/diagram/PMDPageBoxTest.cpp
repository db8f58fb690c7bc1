/*
 * Writes index and page files in code page 936 to a temporary program folder and checks the pages
 * the tool box builds from them. The environment variable must be set and the files written before
 * Create, which reads them.
 */
#include "workbench/diagram/PMDPageBox.h"

#include "platform/afx/Cp936.h"
#include "platform/diagramkit/ProgramFolder.h"
#include "platform/ui/QtText.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// The program folder is a test folder while the fixture lives.
class PageBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The output stream does not create folders, so Shapes must exist before a file is
        // written.
        ASSERT_TRUE(QDir(m_folder.path()).mkdir("Shapes"));
        setenv("VELMORA_PROGRAM_DIR", m_folder.path().toUtf8().constData(), 1);
    }
    void TearDown() override { unsetenv("VELMORA_PROGRAM_DIR"); }

    void WriteShapesFile(const char* name, const std::string& utf8) const
    {
        std::ofstream(m_folder.filePath(QString("Shapes/") + name).toStdString(), std::ios::binary)
            << cp936::FromUtf8(utf8);
    }

    QTemporaryDir m_folder;
};

TEST_F(PageBoxTest, IndexLinesBecomePagesWithIdsFrom100)
{
    // Lines without a separator, without a caption, without a file name or without text give no
    // page and use up no id, so the two valid ones get 100 and 101. Outer blanks are trimmed, and
    // the last # separates, which leaves the caption 阀门#二 whole.
    WriteShapesFile("PMDIndex.dat", "无井号的行\r\n"
                                    "#Empty.dat\r\n"
                                    "   节点#Nodes.dat   \r\n"
                                    "\r\n"
                                    "阀门#二#Valves.dat\r\n"
                                    "仪表#\r\n");
    WriteShapesFile("Nodes.dat", "615#源\n616#汇\n");
    CPMDPageBox box;
    box.Create(nullptr, "功能组件", 1212);

    const std::vector<CFOListItemObj>& items = box.GetItemList();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].m_strCaption, "节点");
    EXPECT_EQ(items[0].m_strFileName, "Nodes.dat");
    EXPECT_EQ(items[0].m_nID, 100);
    EXPECT_EQ(items[1].m_strCaption, "阀门#二");
    EXPECT_EQ(items[1].m_strFileName, "Valves.dat");
    EXPECT_EQ(items[1].m_nID, 101);
    ASSERT_EQ(box.GetPageCount(), 2);
    ASSERT_EQ(box.GetPageItems(0).size(), 2u);
    EXPECT_EQ(box.GetPageItems(0)[1].m_nType, 616u);
    // A page file that is missing gives an empty page.
    EXPECT_TRUE(box.GetPageItems(1).empty());
}

TEST_F(PageBoxTest, MissingIndexFileGivesAnEmptyToolBoxWithoutMessage)
{
    // Set up before Create so that a message shown while the index is read would be recorded.
    ScriptedPrompts prompts;
    CPMDPageBox box;
    box.Create(nullptr, "功能组件", 1212);
    EXPECT_TRUE(box.GetItemList().empty());
    EXPECT_EQ(box.GetPageCount(), 0);
    EXPECT_TRUE(prompts.Messages().empty());
}

} // namespace
