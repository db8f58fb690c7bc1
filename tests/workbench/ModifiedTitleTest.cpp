// The main window's title marks the project " *" exactly while it holds a
// change that closing would ask to save: from the moment a change is made in
// any of its diagrams, whichever window is active, until it is saved or
// undone back to what was saved; the changed diagram's own window shows the
// mark as long.

#include "tests/workbench/EveryDiagramFixture.h"

#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/ShowCommands.h"

namespace {

class ModifiedTitleTest : public EveryDiagramTest {
protected:
    struct Case : Diagram {
        CFODrawShape* label = nullptr;
    };

    // A new project with every diagram, each holding a label at (60, 60).
    std::vector<Case> CreateLabelledDiagrams(const char* name)
    {
        std::vector<Case> cases;
        for (const Diagram& diagram : CreateProjectWithEveryDiagram(name)) {
            EXPECT_NE(diagram.view, nullptr) << diagram.what;
            if (diagram.view)
                cases.push_back({diagram, Label(*diagram.view->GetCurrentModel(), {60, 60, 160, 100}, diagram.what)});
        }
        return cases;
    }

    static void DragLabel(const Case& c) { EveryDiagramTest::DragLabel(*c.view, *c.label); }

    // The title names the project, marked or not, before any maximised
    // window's own title.
    ::testing::AssertionResult TitleShows(const char* project, bool marked) const
    {
        const QString title = Frame()->windowTitle();
        const QString name = QString::fromUtf8(project);
        const bool shown =
            marked ? title.startsWith(name + QStringLiteral(" * - Velmora")) : title.startsWith(name) && !title.contains('*');
        return shown ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << title.toStdString();
    }

    // The diagram's own window shows the mark exactly while it holds a
    // change.
    static ::testing::AssertionResult OwnTitleMarked(const Case& c, bool marked)
    {
        const QString title = c.view->GetParentFrame()->GetWidget()->windowTitle();
        if (title.endsWith(QStringLiteral(" *")) == marked)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << title.toStdString();
    }

    // No window of the workspace is marked.
    ::testing::AssertionResult NoChildWindowMarked() const
    {
        for (const CMDIChildWnd* child : Frame()->GetChildFrames())
            if (child->windowTitle().contains('*'))
                return ::testing::AssertionFailure() << child->windowTitle().toStdString();
        return ::testing::AssertionSuccess();
    }
};

TEST_F(ModifiedTitleTest, AChangeInEveryDiagramMarksTheTitleAtOnceWhicheverWindowIsActiveAndUndoClearsIt)
{
    const std::vector<Case> cases = CreateLabelledDiagrams("标记");
    ASSERT_EQ(cases.size(), 4u);
    // The windows fill the workspace, each adding its own title.
    cases[0].view->GetParentFrame()->ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_EQ(Project()->Save(), 1);
    ASSERT_FALSE(Project()->IsModified());
    EXPECT_TRUE(TitleShows("标记", false));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DragLabel(c);
        ASSERT_NE(c.label->GetSnapRect().TopLeft(), CPoint(60, 60));
        EXPECT_TRUE(Project()->IsModified());
        EXPECT_TRUE(TitleShows("标记", true));
        for (const Case& other : cases)
            EXPECT_TRUE(OwnTitleMarked(other, &other == &c)) << other.what;
        for (const Case& other : cases) {
            other.view->GetParentFrame()->ActivateFrame();
            EXPECT_TRUE(TitleShows("标记", true)) << "with " << other.what << " active";
        }

        c.view->GetParentFrame()->ActivateFrame();
        QTest::keyClick(c.view->GetCanvasViewport(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(c.label->GetSnapRect().TopLeft(), CPoint(60, 60));
        EXPECT_FALSE(Project()->IsModified());
        EXPECT_TRUE(TitleShows("标记", false));
        EXPECT_TRUE(OwnTitleMarked(c, false));
    }
}

TEST_F(ModifiedTitleTest, SaveAsClearsTheMarkOfEveryDiagramAlsoOverTheOpenFile)
{
    const std::vector<Case> cases = CreateLabelledDiagrams("原名");
    ASSERT_EQ(cases.size(), 4u);
    cases[0].view->GetParentFrame()->ShowWindow(SW_SHOWMAXIMIZED);
    // First under a new name, then over the file the project now is.
    for (const char* name : {"另名", "另名"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            DragLabel(c);
            ASSERT_TRUE(Project()->IsModified());
            ASSERT_TRUE(m_app.SaveProjectAs(PathOf((std::string(name) + ".vrex").c_str())));
            EXPECT_FALSE(Project()->IsModified());
            EXPECT_TRUE(TitleShows(name, false));
            EXPECT_TRUE(NoChildWindowMarked());
            // Closing has nothing to ask.
            EXPECT_TRUE(Prompts().Messages().empty());
        }
    }
    ASSERT_TRUE(m_app.CloseProject());
    EXPECT_TRUE(Prompts().Messages().empty());
}

} // namespace
