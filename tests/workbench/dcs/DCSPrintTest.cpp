// A DCS page prints on landscape paper through the print dialog, whichever
// part of its window has the focus.

#include "tests/support/qt/PrintedPdf.h"
#include "tests/workbench/dcs/DCSWorkbenchFixture.h"

#include "platform/diagramkit/FOStaticShape.h"
#include "platform/ui/ViewPrinter.h"

namespace {

TEST_F(DCSWorkbenchTest, CtrlPInThePageConsolePrintsThePage)
{
    CViewPrinter::ForgetLastPrinter();
    AddPage(1, 1);
    // The main window is the active one again after the page dialog.
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    auto label = std::make_unique<CFOStaticShape>();
    CRect box(200, 200, 400, 240);
    label->Create(box, "精馏塔操作画面");
    Page(0)->GetModel()->InsertShape(std::move(label));
    PageFrame(0)->ActivateFrame();
    Console(0)->setFocus();
    Frame()->UpdateCommandUI();
    const QString path = ToQString(PathOf("画面.pdf"));
    PrintToFileWhenDialogOpens(path);
    QTest::keyClick(Console(0), Qt::Key_P, Qt::ControlModifier);
    const PrintedPdf pdf = ReadPrintedPdf(path);
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_EQ(pdf.pageSize, "842 x 595 pts (A4)");
    EXPECT_TRUE(pdf.text.contains("精馏塔操作画面"));
}

} // namespace
