/*
 * Follows the tool box from its text files to a shape placed in a document. The parsing tests feed
 * lines to the index and page readers and check which are kept and how they split. The later ones
 * write such files into a temporary folder, from which IndexBar fills its pages. The last test
 * opens a document whose DiagramFrame docks such a bar, clicks an item and then the canvas, saves
 * and reopens the diagram, and leaves design mode. The folder has to be set before the bar or
 * frame is created, as the index is looked up there.
 */
#include "platform/diagramkit/FOMultiToolBoxBar.h"

#include "platform/afx/Cp936.h"
#include "platform/diagramkit/FODoc.h"
#include "platform/diagramkit/FODrawView.h"
#include "platform/diagramkit/FOPMDIChildWnd.h"
#include "platform/diagramkit/QtBridge.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/WinApp.h"

#include <QImage>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>

#include <gtest/gtest.h>

#include <fstream>

namespace {

void WriteLocalText(const QString& path, const std::string& utf8)
{
    // Binary mode keeps the line ends as the caller wrote them. The stream is a temporary, so the
    // file is closed and complete when the statement ends.
    std::ofstream(path.toStdString(), std::ios::binary) << cp936::FromUtf8(utf8);
}

TEST(ToolBoxFiles, IndexLinesSplitAtTheLastHashAndCountIdsFrom100)
{
    const std::vector<CFOListItemObj> items = ParseToolBoxIndex({
        "#nocaption.dat",       // nothing before the hash
        "no hash at all",
        "  设备#Equipment.dat  ",  // white space around the line goes
        "",
        "阀门#1#Valves.dat",     // the caption keeps the first hash
        "仪表#",                 // nothing after the hash
        "a # b.dat",
    });
    // Three of the seven lines are kept. A dropped line uses up no id: the third line is the first
    // good one and gets 100, and the empty line after it leaves 101 for the next.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].m_strCaption, "设备");
    EXPECT_EQ(items[0].m_strFileName, "Equipment.dat");
    EXPECT_EQ(items[0].m_nID, 100);
    EXPECT_EQ(items[1].m_strCaption, "阀门#1");
    EXPECT_EQ(items[1].m_strFileName, "Valves.dat");
    EXPECT_EQ(items[1].m_nID, 101);
    // Only the ends of the whole line are trimmed; spaces beside the hash stay in the caption and
    // the file name.
    EXPECT_EQ(items[2].m_strCaption, "a ");
    EXPECT_EQ(items[2].m_strFileName, " b.dat");
}

TEST(ToolBoxFiles, IndexFileNamesStayInTheIndexFolder)
{
    const std::vector<CFOListItemObj> items = ParseToolBoxIndex(
        {"上级#../Shapes/PMDIndex.dat", "子目录#sub/page.tpl", "反斜杠#sub\\page.tpl", "点点#..tpl", "控制器#控制器.tpl"});
    // Names with a slash or a backslash are dropped, and so is "..tpl", which has no separator but
    // begins with two dots. The one line left gets the first id.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].m_strFileName, "控制器.tpl");
    EXPECT_EQ(items[0].m_nID, 100);
}

TEST(ToolBoxFiles, PageLinesGiveTypeCaptionAndIcon)
{
    const std::vector<CFOToolBoxItem> items = ParseToolBoxPage(
        {"; comment", "1302#手动阀#../pmdres/HandValve.bmp", "615#Source", "x#bad type", "0#zero", "616#", "1#a#b#c.png"},
        7);
    // The type stands before the first hash and must be a number other than 0, and the caption
    // must not be empty. With two or more hashes the last one starts the icon, so "1#a#b#c.png"
    // gives the caption "a#b"; with a single hash there is no icon.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].m_nType, 1302u);
    EXPECT_EQ(items[0].m_strCaption, "手动阀");
    // Unlike the file names of the index, an icon path may lead out of the folder and is kept as
    // written.
    EXPECT_EQ(items[0].m_strIcon, "../pmdres/HandValve.bmp");
    EXPECT_EQ(items[0].m_nPageId, 7);
    EXPECT_EQ(items[1].m_strIcon, "");
    EXPECT_EQ(items[2].m_strCaption, "a#b");
    EXPECT_EQ(items[2].m_strIcon, "c.png");
}

TEST(ToolBoxFiles, ReadsTheLocalCodePageAndMissingFilesGiveNothing)
{
    QTemporaryDir dir;
    const QString index = dir.filePath("Index.dat");
    // One line ends in \r\n and the other in \n, and both must be taken as line ends.
    WriteLocalText(index, "设备#Equipment.dat\r\n图形#Shapes.dat\n");
    const std::vector<CFOListItemObj> items = ReadToolBoxIndex(ToCString(index));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].m_strCaption, "图形");
    EXPECT_EQ(items[1].m_strFileName, "Shapes.dat");
    EXPECT_TRUE(ReadToolBoxIndex(ToCString(dir.filePath("missing.dat"))).empty());
}

// A bar that reads its pages from an index file of a test folder.
class IndexBar : public CFOMultiToolBoxBar {
public:
    // Set in the constructor because LoadToolBoxItems builds the index path from it, and the pages
    // already exist when Create returns.
    explicit IndexBar(const QString& folder) { SetShapesFolder(ToCString(folder)); }
    void LoadToolBoxItems() override { GetItemList() = ReadToolBoxIndex(GetShapesFolder() + "/Index.dat"); }
};

TEST(ToolBoxPages, APageReadsItsIconsWhenItIsFirstShown)
{
    QTemporaryDir dir;
    WriteLocalText(dir.filePath("Index.dat"), "基本图形#Basic.dat\n文字#Text.dat\n");
    WriteLocalText(dir.filePath("Basic.dat"), "1#矩形#rect.png\n2#椭圆\n");
    WriteLocalText(dir.filePath("Text.dat"), "3#文字框\n");
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(dir.filePath("rect.png")));
    IndexBar bar(dir.path());
    bar.Create(nullptr, "功能组件", 1212);
    ASSERT_EQ(bar.GetPageCount(), 2);
    // Creating the bar makes the items but reads no icons; that waits until their page is shown.
    EXPECT_TRUE(bar.GetPageList(0)->item(0)->icon().isNull());

    bar.show();
    // An icon may return a pixmap smaller than the size asked for, so the centre is worked out
    // from the image received.
    const QImage icon = bar.GetPageList(0)->item(0)->icon().pixmap(32, 32).toImage();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixel(icon.width() / 2, icon.height() / 2), qRgb(0, 0, 255));
    // The second item names no icon file, yet it has an icon once its page is shown.
    EXPECT_FALSE(bar.GetPageList(0)->item(1)->icon().isNull());
    EXPECT_TRUE(bar.GetPageList(1)->item(0)->icon().isNull());
    bar.GetToolBox()->setCurrentIndex(1);
    EXPECT_FALSE(bar.GetPageList(1)->item(0)->icon().isNull());
}

class DiagramFrame : public CFOPMDIChildWnd {
    DECLARE_DYNCREATE(DiagramFrame)

public:
    // Static because the document template creates the frame through its runtime class, without
    // arguments, so a test cannot hand the folder to a constructor.
    static QString s_folder;
    IndexBar* m_bar = nullptr;

    bool LoadFrame(CCreateContext* context, CMDIFrameWnd* mainFrame) override
    {
        // The base class goes first, since the bar is created under the client window and docked
        // in this frame. If it fails, no bar is made and m_bar stays null.
        if (!CFOPMDIChildWnd::LoadFrame(context, mainFrame)) return false;
        m_bar = new IndexBar(s_folder);
        m_bar->Create(GetClientWindow(), "功能组件", 1212);
        m_bar->EnableDocking(CBRS_ALIGN_LEFT);
        EnableDocking(CBRS_ALIGN_LEFT);
        DockControlBarEx(m_bar, AFX_IDW_DOCKBAR_LEFT, 0.5, 200);
        AttachToolBox(m_bar);
        return true;
    }
};
IMPLEMENT_DYNCREATE(DiagramFrame, CFOPMDIChildWnd)
QString DiagramFrame::s_folder;

TEST(DiagramFrameToolBox, ClickingAnItemThenTheCanvasPlacesTheShapeInTheDocument)
{
    QTemporaryDir dir;
    WriteLocalText(dir.filePath("Index.dat"), "基本图形#Basic.dat\n文字#Text.dat\n");
    WriteLocalText(dir.filePath("Basic.dat"), "1#矩形\n2#椭圆\n");
    WriteLocalText(dir.filePath("Text.dat"), "3#文字框\n");
    // Must be set before OpenDocumentFile, which creates the frame and with it the bar that reads
    // this folder.
    DiagramFrame::s_folder = dir.path();

    CWinApp app("DiagramKitTest");
    app.SetMainWnd(std::make_unique<CMDIFrameWnd>());
    CMultiDocTemplate* diagrams = app.AddDocTemplate(std::make_unique<CMultiDocTemplate>(
        130, RUNTIME_CLASS(CFODoc), RUNTIME_CLASS(DiagramFrame), RUNTIME_CLASS(CFODrawView), "\nDiagram\nDiagram"));
    // A null path opens a new, empty document together with its frame and view.
    auto* document = dynamic_cast<CFODoc*>(diagrams->OpenDocumentFile(nullptr));
    ASSERT_NE(document, nullptr);
    auto* view = dynamic_cast<CFODrawView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetCurrentModel(), document->GetModel());
    auto* frame = dynamic_cast<DiagramFrame*>(view->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    app.GetMainWnd()->show();
    frame->ActivateFrame();
    // The clicks below aim at places inside widgets, which are reliable only once the window is
    // really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.GetMainWnd()));

    IndexBar* bar = frame->m_bar;
    ASSERT_EQ(bar->GetPageCount(), 2);
    EXPECT_EQ(bar->FindObjByID(101)->m_strFileName, "Text.dat");
    EXPECT_EQ(bar->GetPageItems(0).size(), 2u);
    EXPECT_TRUE(frame->IsControlBarVisible(bar));
    frame->ShowControlBar(bar, FALSE, FALSE);
    EXPECT_FALSE(frame->IsControlBarVisible(bar));
    // The bar has to be visible again, as its page is clicked next; the short wait lets pending
    // layout and paint events run first.
    frame->ShowControlBar(bar, TRUE, FALSE);
    QTest::qWait(10);

    QListWidget* page = bar->GetPageList(0);
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, page->visualItemRect(page->item(1)).center());
    EXPECT_TRUE(view->IsCreatingShape());
    // The point is given in logical coordinates and converted by the view, so the click lands at
    // (300, 200) of the diagram whatever the view's scroll and scale.
    QTest::mouseClick(view->GetCanvasViewport(), Qt::LeftButton, {}, ToQPoint(view->FOLPtoDP(CPoint(300, 200))));
    CFODataModel* model = document->GetModel();
    ASSERT_EQ(model->GetShapeCount(), 1);
    // Type and caption both come from the page line "2#椭圆", the second item of the first page.
    EXPECT_EQ(model->GetShapeAt(0)->GetType(), 2u);
    EXPECT_EQ(model->GetShapeAt(0)->GetObjectCaption(), "椭圆");
    EXPECT_TRUE(document->IsModified());

    // Saved and opened again, the diagram is the same.
    const CString path = ToCString(dir.filePath("diagram.dgm"));
    ASSERT_TRUE(document->OnSaveDocument(path));
    EXPECT_FALSE(document->IsModified());
    auto* reopened = dynamic_cast<CFODoc*>(diagrams->OpenDocumentFile(path.GetString()));
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->GetModel()->GetShapeCount(), 1);
    EXPECT_EQ(reopened->GetModel()->GetShapeAt(0)->GetSnapRect(), model->GetShapeAt(0)->GetSnapRect());

    // Outside design mode the tool box arms nothing.
    model->SetDesignMode(FALSE);
    EXPECT_FALSE(bar->IsActive());
    // A diagram stored outside design mode has its tool box greyed from the
    // moment it is read.
    const CString stored = ToCString(dir.filePath("running.dgm"));
    // Design mode is off by now and is saved with the diagram, so the document read back must
    // start with its own bar inactive.
    ASSERT_TRUE(document->OnSaveDocument(stored));
    auto* read = dynamic_cast<CFODoc*>(diagrams->OpenDocumentFile(stored.GetString()));
    ASSERT_NE(read, nullptr);
    auto* readFrame = dynamic_cast<DiagramFrame*>(read->GetFirstView()->GetParentFrame());
    ASSERT_NE(readFrame, nullptr);
    EXPECT_FALSE(read->GetModel()->IsDesignMode());
    EXPECT_FALSE(readFrame->m_bar->IsActive());
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, page->visualItemRect(page->item(0)).center());
    EXPECT_FALSE(view->IsCreatingShape());
    app.CloseAllDocuments(false);
    // Objects released with deleteLater go only when that event is delivered. No event loop runs
    // after this point, so the deletions are carried out here while app still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
