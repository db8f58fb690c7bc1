// DCS pages in the running workbench: made from the menu, switched on their
// consoles, renamed, switched between editing and operation, deleted, and
// furnished with backgrounds from the tool box.

#include "tests/workbench/dcs/DCSWorkbenchFixture.h"

#include "dcs/DCSPageKey.h"
#include "dcs/UINameManager.h"
#include "dcs/ui/BackgroundShape.h"
#include "dcs/ui/DCSCommandIds.h"
#include "dcs/ui/SetModeValueDlg.h"
#include "dcs/ui/SimuDCSBoxBar.h"
#include "dcs/ui/SimuDCSChildFrame.h"
#include "dcs/ui/SimuDCSDataModel.h"
#include "dcs/ui/SwitchShapes.h"
#include "dcs/ui/TextImgButton.h"
#include "dcs/ui/UINameSettingDlg.h"
#include "platform/ui/QtText.h"
#include "platform/ui/ShowCommands.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolBox>
#include <QToolTip>

namespace {

// Drives the DCS pages of an open project through menu commands, console clicks, page menus and
// dialogs, and checks what the user would then see. A page's key is ten times its zero-based
// section plus its zero-based number, so AddPage(2, 2) gives key 11 and the default name Unit12.
// Many checks compare the keys held by the document manager, read through this helper, with the
// page shown and the active view id in the shared CHaldrinState. Dialogs and prompts are modal, so
// their answers are set up before the action that opens them. The helper needs an open project,
// because the manager is null after closing.
std::vector<int> Keys() { return CHaldrin::GetDCSDocumentManager()->GetKeys(); }

// The added pages get the keys 0, 2 and 11, and only the last one added ends up visible and
// active. The first page alone already marks the project as modified.
TEST_F(DCSWorkbenchTest, AddingPagesIsOfferedOnlyWithTheModuleAndShowsTheNewPage)
{
    EXPECT_TRUE(Enabled(ID_DCS_ADD_PAGE));
    EXPECT_FALSE(Enabled(ID_DCS_CONFIG)) << "no page yet";
    EXPECT_FALSE(Project()->IsModified());
    AddPage(1, 1);
    EXPECT_TRUE(Project()->IsModified()) << "closing asks to save the new page";
    AddPage(1, 3);
    AddPage(2, 2);
    EXPECT_EQ(Keys(), (std::vector<int>{0, 2, 11}));
    EXPECT_EQ(VisibleKeys(), (std::vector<int>{11}));
    EXPECT_EQ(CHaldrinState::GetActiveFormViewId(), 11);
    EXPECT_TRUE(Enabled(ID_DCS_CONFIG));
    EXPECT_EQ(Page(11)->GetTitle(), "仿DCS组态-Section2-Unit12");

    // The same page again adds nothing and says nothing.
    AddPage(1, 3);
    EXPECT_EQ(Keys().size(), 3u);
    EXPECT_TRUE(Prompts().Messages().empty());
    // Asking for the existing key 2 does not bring that page to the front either; page 11 stays
    // active.
    EXPECT_EQ(CHaldrinState::GetActiveFormViewId(), 11);

    // Checks both ways of losing the command: no project open at all, and a project open that was
    // made without the DCS module.
    ASSERT_TRUE(m_app.CloseProject());
    EXPECT_FALSE(Enabled(ID_DCS_ADD_PAGE));
    EXPECT_EQ(CHaldrin::GetDCSDocumentManager(), nullptr);
    NewProject("无DCS");
    EXPECT_FALSE(Enabled(ID_DCS_ADD_PAGE));
}

TEST_F(DCSWorkbenchTest, ConsoleButtonsSwitchPagesAndSections)
{
    AddPage(1, 1);
    AddPage(1, 3);
    AddPage(2, 2);
    // Each page has its own console, and its page buttons are indexed from zero within that page's
    // section. On the console of page 11, button 1 therefore stands for key 11 and reads Unit12.
    CViewSwitchConsole& console = *Console(11);
    // Section 2 has page 2 only; sections 3..6 have none.
    for (int i = 0; i < kDCSPagesPerSection; ++i)
        EXPECT_EQ(console.PageButton(i).isVisibleTo(&console), i == 1) << i;
    for (int s = 0; s < kDCSSectionCount; ++s)
        EXPECT_EQ(console.SectionButton(s).isVisibleTo(&console), s < 2) << s;
    EXPECT_EQ(console.PageButton(1).text(), "Unit12");
    EXPECT_EQ(console.SectionButton(0).text(), "Section1");
    EXPECT_FALSE(console.AlarmLamp(0).isVisibleTo(&console));

    // The section button leads to page 0, the lowest key of section 1, although page 2 was added
    // after it. The later clicks go to the console of whichever page is then shown.
    Click(console.SectionButton(0));
    EXPECT_EQ(VisibleKeys(), (std::vector<int>{0}));
    EXPECT_EQ(CHaldrinState::GetActiveFormViewId(), 0);

    CViewSwitchConsole& first = *Console(0);
    EXPECT_TRUE(first.PageButton(2).isVisibleTo(&first));
    EXPECT_EQ(first.PageButton(2).text(), "Unit3");
    Click(first.PageButton(2));
    EXPECT_EQ(VisibleKeys(), (std::vector<int>{2}));
    EXPECT_EQ(CHaldrinState::GetActiveFormViewId(), 2);
    // The marked button of each console is its own page's.
    EXPECT_EQ(Console(2)->PageButton(2).GetNormalPicture().toImage(),
              Console(11)->PageButton(1).GetNormalPicture().toImage());

    Click(Console(2)->SectionButton(1));
    EXPECT_EQ(VisibleKeys(), (std::vector<int>{11}));
    // "DCS组态界面" shows the active page again after it was closed.
    PageFrame(11)->ShowWindow(SW_HIDE);
    Frame()->FindCommandAction(ID_DCS_CONFIG)->trigger();
    EXPECT_EQ(VisibleKeys(), (std::vector<int>{11}));
}

TEST_F(DCSWorkbenchTest, PageAndSectionRenamedThroughThePageMenu)
{
    AddPage(2, 1);
    AddPage(2, 4);
    // Saving clears the modified state left by adding the pages, so the later IsModified check can
    // only be met by the renaming.
    ASSERT_EQ(Project()->Save(), 1);
    ChooseFromPageMenu(13, "修改画面名称", [] {
        // The handler is armed inside the callback because the rename dialog is modal: the menu
        // command does not return until something closes the dialog.
        WhenNextModalOpens<CUINameSettingDlg>([](CUINameSettingDlg& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "当前画面名称设置");
            EXPECT_EQ(dialog.NameEdit().text(), "Unit14");
            dialog.NameEdit().setText(QStringLiteral("回流罐"));
            QTest::keyClick(&dialog.NameEdit(), Qt::Key_Return);
        });
    });
    ChooseFromPageMenu(13, "修改工段名称", [] {
        WhenNextModalOpens<CUINameSettingDlg>([](CUINameSettingDlg& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "当前工段名称设置");
            dialog.NameEdit().setText(QStringLiteral("精馏工段"));
            QTest::keyClick(&dialog.NameEdit(), Qt::Key_Return);
        });
    });

    EXPECT_EQ(CHaldrinState::GetUINameManager()->GetUIName(13), "回流罐");
    EXPECT_TRUE(Project()->IsModified());
    EXPECT_EQ(Page(13)->GetTitle(), "仿DCS组态-精馏工段-回流罐");
    EXPECT_EQ(Page(10)->GetTitle(), "仿DCS组态-精馏工段-Unit11");
    EXPECT_GE(PageFrame(13)->GetWindowText().Find("回流罐"), 0);
    // Both pages of section 2 must show the new names, so a rename has to reach every console of
    // the section and not just the one it was started from. Button 3 is key 13 on either console,
    // since 13 - 10 = 3.
    for (const int key : {10, 13}) {
        EXPECT_EQ(Console(key)->PageButton(3).text(), "回流罐") << key;
        EXPECT_EQ(Console(key)->SectionButton(1).text(), "精馏工段") << key;
    }
}

TEST_F(DCSWorkbenchTest, EditStateSwitchedThroughThePageMenu)
{
    AddPage(1, 1);
    CFODataModel* model = Page(0)->GetModel();
    EXPECT_TRUE(model->IsDesignMode()) << "a new page is editable";
    ChooseFromPageMenu(0, "编辑状态切换", [] {
        WhenNextModalOpens<CSetModeValueDlg>([](CSetModeValueDlg& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "编辑状态切换");
            // The dialog opens with the current state checked. The second option is editing and
            // the first is operation, which is why the second is checked for a new page and the
            // first after the switch.
            EXPECT_TRUE(dialog.SecondOption().isChecked());
            // A radio button reacts only on its indicator and text, so the click goes 6 pixels in
            // from the left edge; the centre of a wide button could miss both.
            QTest::mouseClick(&dialog.FirstOption(), Qt::LeftButton, {}, QPoint(6, dialog.FirstOption().height() / 2));
            QTest::mouseClick(&dialog.ExecButton(), Qt::LeftButton);
        });
    });
    EXPECT_FALSE(model->IsDesignMode());
    ChooseFromPageMenu(0, "编辑状态切换", [] {
        WhenNextModalOpens<CSetModeValueDlg>([](CSetModeValueDlg& dialog) {
            EXPECT_TRUE(dialog.FirstOption().isChecked());
            dialog.reject();
        });
    });
    EXPECT_FALSE(model->IsDesignMode()) << "cancel changes nothing";
}

TEST_F(DCSWorkbenchTest, EditModeIsOfferedOnlyWhileStoppedAndARunLeavesIt)
{
    AddPage(1, 1);
    CFODataModel* model = Page(0)->GetModel();
    ASSERT_TRUE(model->IsDesignMode());
    ASSERT_TRUE(Frame()->OnCommand(ID_RUN));
    EXPECT_FALSE(model->IsDesignMode()) << "a run starts the page in operation";
    EXPECT_FALSE(PageMenuOffers(0, "编辑状态切换"));
    EXPECT_TRUE(PageMenuOffers(0, "修改画面名称"));

    // Sent all the same (a key or a stale menu), the command opens nothing.
    bool opened = false;
    // The zero timer fires inside the event loop of a dialog if one opens, records it and closes
    // it. Without that, a dialog opened by mistake would block the call below and hang the test.
    QTimer::singleShot(0, [&opened] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->reject();
        }
    });
    View(0)->OnSwitchEditState();
    // With no dialog open the timer is still pending here. It has to run now, while the local flag
    // it refers to exists and before the flag is checked.
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_FALSE(model->IsDesignMode());

    Frame()->OnCommand(ID_STOP);
    EXPECT_TRUE(PageMenuOffers(0, "编辑状态切换"));
    // Editing is chosen again by hand after the stop, so that the second run has a page in design
    // mode to switch back to operation.
    ChooseFromPageMenu(0, "编辑状态切换", [] {
        WhenNextModalOpens<CSetModeValueDlg>([](CSetModeValueDlg& dialog) {
            QTest::mouseClick(&dialog.SecondOption(), Qt::LeftButton, {}, QPoint(6, dialog.SecondOption().height() / 2));
            QTest::mouseClick(&dialog.ExecButton(), Qt::LeftButton);
        });
    });
    EXPECT_TRUE(model->IsDesignMode());
    ASSERT_TRUE(Frame()->OnCommand(ID_RUN));
    EXPECT_FALSE(model->IsDesignMode());
    Frame()->OnCommand(ID_STOP);
}

TEST_F(DCSWorkbenchTest, RestingOnASwitchIndicatorShowsItsWholeTag)
{
    AddPage(1, 1);
    CRect box(100, 100, 130, 130);
    auto* indicator =
        dynamic_cast<CSwitchInstrumentShape*>(Page(0)->GetModel()->AddShapeByType(kDCSSwitchInstrumentType, box));
    ASSERT_NE(indicator, nullptr);
    indicator->m_strTag = "01运行-开关";
    QWidget* canvas = View(0)->GetCanvasViewport();
    // The tooltip event is sent straight to the canvas, which avoids waiting for a real pointer to
    // rest. It needs the point both in canvas and in screen coordinates.
    const auto restAt = [canvas](const QPoint& point) {
        QHelpEvent rest(QEvent::ToolTip, point, canvas->mapToGlobal(point));
        QApplication::sendEvent(canvas, &rest);
    };
    // (115, 115) is the middle of the 30 x 30 indicator in page coordinates; the view converts it
    // to canvas pixels before the event is sent.
    restAt(ToQPoint(View(0)->FOLPtoDP(CPoint(115, 115))));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("01运行-开关"));
    restAt(ToQPoint(View(0)->FOLPtoDP(CPoint(400, 300))));
    // Qt hides a tooltip after a short delay, so the check polls for up to two seconds where an
    // immediate one could fail.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000)) << "no tip off the shapes";
}

TEST_F(DCSWorkbenchTest, DeletingAPageAsksFirst)
{
    AddPage(2, 3);
    AddPage(2, 5);
    AddPage(3, 1);
    // Page 20, added last, is shown at first. Its section button leads to page 12, the lowest of
    // section 2, and button 4 on that page's console leads to page 14.
    Click(Console(20)->SectionButton(1));
    Click(Console(12)->PageButton(4));
    ASSERT_EQ(CHaldrinState::GetActiveFormViewId(), 14);

    Prompts().Answer(IDNO);
    ChooseFromPageMenu(14, "删除当前画面");
    ASSERT_EQ(Prompts().Messages().size(), 1u);
    // The prompt's default is its second button, so confirming it without choosing does not pick
    // the first one.
    EXPECT_EQ(Prompts().Messages()[0].type & MB_DEFMASK, MB_DEFBUTTON2);
    EXPECT_EQ(Keys().size(), 3u);

    Prompts().Answer(IDYES);
    ChooseFromPageMenu(14, "删除当前画面");
    DeleteDestroyedWindows();
    EXPECT_EQ(Keys(), (std::vector<int>{12, 20}));
    // The lowest remaining page of the section is shown.
    EXPECT_EQ(CHaldrinState::GetActiveFormViewId(), 12);
    EXPECT_EQ(VisibleKeys(), (std::vector<int>{12}));
    EXPECT_FALSE(Console(20)->PageButton(4).isVisibleTo(Console(20)));

    // The last pages go: nothing left to show.
    Prompts().Answer(IDYES);
    // DeletePage asks for each page even when called directly, so each call needs its own answer
    // prepared.
    Dcs()->DeletePage(12);
    Prompts().Answer(IDYES);
    Dcs()->DeletePage(20);
    DeleteDestroyedWindows();
    EXPECT_FALSE(Dcs()->IsContainDCSDocument());
    EXPECT_FALSE(Enabled(ID_DCS_CONFIG));
}

TEST_F(DCSWorkbenchTest, BackgroundsDroppedFromTheToolBox)
{
    AddPage(1, 1);
    CSimuDCSLinkView* view = View(0);
    auto* frame = dynamic_cast<CSimuDCSChildFrame*>(PageFrame(0));
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->FileBarState());
    ChooseFromPageMenu(0, "显示功能组件");
    EXPECT_TRUE(frame->FileBarState());

    CSimuDCSBoxBar* box = frame->GetBoxBar();
    QWidget* canvas = view->GetCanvasViewport();
    // Finds the tool box entry for a shape type, turns the tool box to the page holding it and
    // returns the centre of its row in the list's own coordinates. Turning the page is part of the
    // job, since pick clicks on whichever page is current.
    auto itemOf = [box](UINT type) -> QPoint {
        for (int page = 0; page < box->GetPageCount(); ++page) {
            const auto& items = box->GetPageItems(page);
            for (std::size_t row = 0; row < items.size(); ++row) {
                if (items[row].m_nType == type) {
                    box->GetToolBox()->setCurrentIndex(page);
                    QListWidget* list = box->GetPageList(page);
                    return list->visualItemRect(list->item(static_cast<int>(row))).center();
                }
            }
        }
        return {};
    };
    auto pick = [&](UINT type) {
        // Must come before the click below reads currentIndex, because itemOf is what selects the
        // tool box page.
        const QPoint item = itemOf(type);
        QTest::mouseClick(box->GetPageList(box->GetToolBox()->currentIndex())->viewport(), Qt::LeftButton, {}, item);
    };
    auto at = [view](int x, int y) { return ToQPoint(view->FOLPtoDP(CPoint(x, y))); };
    CFODataModel* model = Page(0)->GetModel();

    // A click places the default 40 x 20 box around the point.
    pick(6100);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at(200, 150));
    ASSERT_EQ(model->GetShapeCount(), 1);
    auto* clicked = dynamic_cast<CBackgroundShape*>(model->GetShapeAt(0));
    ASSERT_NE(clicked, nullptr);
    // The click point (200, 150) is the centre: 20 to either side and 10 above and below give
    // (180, 140) to (220, 160).
    EXPECT_EQ(clicked->GetSnapRect(), CRect(180, 140, 220, 160));
    EXPECT_TRUE(clicked->HasImage());

    // A drag gives the box dragged.
    pick(6101);
    QTest::mousePress(canvas, Qt::LeftButton, {}, at(300, 100));
    QTest::mouseMove(canvas, at(500, 200));
    QTest::mouseMove(canvas, at(700, 340));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(700, 340));
    ASSERT_EQ(model->GetShapeCount(), 2);
    EXPECT_EQ(model->GetShapeAt(1)->GetType(), 6101u);
    // The corners are exactly the press and release points, so a drag ignores the default size:
    // 400 wide and 240 high.
    EXPECT_EQ(model->GetShapeAt(1)->GetSnapRect(), CRect(300, 100, 700, 340));
    EXPECT_TRUE(Page(0)->IsModified());

    // Outside design mode the tool box places nothing.
    model->SetDesignMode(FALSE);
    // The entry can still be clicked in the tool box, but the following click on the canvas must
    // leave the count at 2.
    pick(6102);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, at(100, 400));
    EXPECT_EQ(model->GetShapeCount(), 2);
}

} // namespace
