// The main window's title marks the project " *" exactly while it holds a
// change that closing would ask to save: from the moment a change is made in
// any of its diagrams, whichever window is active, until it is saved or
// undone back to what was saved.

#include "tests/workbench/EveryDiagramFixture.h"

#include "platform/ui/ShowCommands.h"

namespace {

class ModifiedTitleTest : public EveryDiagramTest {
protected:
    // The title names the project, marked or not, before any maximised
    // window's own title.
    ::testing::AssertionResult TitleShows(bool marked) const
    {
        const QString title = Frame()->windowTitle();
        const bool shown = marked ? title.startsWith(QStringLiteral("标记 * - Velmora")) : !title.contains('*');
        return shown ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << title.toStdString();
    }
};

TEST_F(ModifiedTitleTest, AChangeInEveryDiagramMarksTheTitleAtOnceWhicheverWindowIsActiveAndUndoClearsIt)
{
    struct Case : Diagram {
        CFODrawShape* label = nullptr;
    };
    std::vector<Case> cases;
    for (const Diagram& diagram : CreateProjectWithEveryDiagram("标记")) {
        ASSERT_NE(diagram.view, nullptr) << diagram.what;
        cases.push_back({diagram, Label(*diagram.view->GetCurrentModel(), {60, 60, 160, 100}, diagram.what)});
    }
    // The windows fill the workspace, each adding its own title.
    cases[0].view->GetParentFrame()->ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_EQ(Project()->Save(), 1);
    ASSERT_FALSE(Project()->IsModified());
    EXPECT_TRUE(TitleShows(false));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.view->GetParentFrame()->ActivateFrame();
        // In design mode, as the user puts a page that left it.
        c.view->GetCurrentModel()->SetDesignMode(TRUE);
        QWidget& canvas = *c.view->GetCanvasViewport();
        const auto at = [&c](const CPoint& logical) { return ToQPoint(c.view->FOLPtoDP(logical)); };
        // The label dragged aside.
        QTest::mousePress(&canvas, Qt::LeftButton, {}, at({110, 80}));
        QTest::mouseMove(&canvas, at({160, 110}));
        QTest::mouseMove(&canvas, at({210, 140}));
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, at({210, 140}));
        ASSERT_NE(c.label->GetSnapRect().TopLeft(), CPoint(60, 60));
        EXPECT_TRUE(Project()->IsModified());
        EXPECT_TRUE(TitleShows(true));
        for (const Case& other : cases) {
            other.view->GetParentFrame()->ActivateFrame();
            EXPECT_TRUE(TitleShows(true)) << "with " << other.what << " active";
        }

        c.view->GetParentFrame()->ActivateFrame();
        QTest::keyClick(&canvas, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(c.label->GetSnapRect().TopLeft(), CPoint(60, 60));
        EXPECT_FALSE(Project()->IsModified());
        EXPECT_TRUE(TitleShows(false));
    }
}

} // namespace
