// The tool box of block templates: its pages from Models/system/index.dat.

#include "controllogic/ui/TemplatePageBox.h"

#include "platform/afx/Cp936.h"
#include "platform/diagramkit/QtBridge.h"

#include <QDir>
#include <QTemporaryDir>
#include <QToolBox>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// The program's folder is a test folder while it lives.
class ProgramFolder {
public:
    // VELMORA_PROGRAM_DIR belongs to the whole process, so only one ProgramFolder may live at a
    // time: the destructor of the first to go would unset the variable for the other.
    ProgramFolder()
    {
        QDir(m_dir.path()).mkpath("Models/system");
        setenv("VELMORA_PROGRAM_DIR", m_dir.path().toUtf8().constData(), 1);
    }
    ~ProgramFolder() { unsetenv("VELMORA_PROGRAM_DIR"); }

    // Takes UTF-8 text and stores it in code page 936; binary mode keeps the line ends as given.
    void Write(const char* name, const std::string& utf8) const
    {
        std::ofstream(m_dir.filePath(QString("Models/system/") + QString::fromUtf8(name)).toStdString(),
                      std::ios::binary)
            << cp936::FromUtf8(utf8);
    }

private:
    QTemporaryDir m_dir;
};

TEST(TemplatePageBox, PagesAreTheIndexedTemplatesNamedByTheirFiles)
{
    ProgramFolder folder;
    // Three lines give two pages: the middle one has no '#' and is skipped. The page title is the
    // file name without ".tpl", so the first page is "def" and not "abc".
    folder.Write("index.dat", "abc#def.tpl\nno hash here\n控制#控制器.tpl\n");
    folder.Write("def.tpl", "701#数据源\n");
    folder.Write("控制器.tpl", "901#PID控制器\n801#控制输出点\n");
    CTemplatePageBox box;
    box.Create(nullptr, "控制组件", 1);
    ASSERT_EQ(box.GetPageCount(), 2);
    EXPECT_EQ(box.GetToolBox()->itemText(0), QStringLiteral("def"));
    EXPECT_EQ(box.GetToolBox()->itemText(1), QStringLiteral("控制器"));
    EXPECT_EQ(box.GetItemList()[1].m_nID, 101);
    ASSERT_EQ(box.GetPageItems(1).size(), 2u);
    EXPECT_EQ(box.GetPageItems(1)[0].m_nType, 901u);
    EXPECT_EQ(box.GetToolBox()->currentIndex(), 0);
}

TEST(TemplatePageBox, WithoutAnIndexOneEmptyPageIsShown)
{
    ProgramFolder folder;
    CTemplatePageBox box;
    // Models/system exists but holds no index.dat, and Create still leaves one page to show.
    box.Create(nullptr, "控制组件", 1);
    ASSERT_EQ(box.GetPageCount(), 1);
    EXPECT_EQ(box.GetToolBox()->itemText(0), QStringLiteral("新页"));
    EXPECT_TRUE(box.GetPageItems(0).empty());
}

} // namespace
