// The keys a modeller presses reach their target at once, without a click
// on the canvas first: the main window's Ctrl+S and the diagram's Ctrl+Z,
// after a file dialog closed and after the tool bar switched diagrams.

#include "tests/workbench/EveryDiagramFixture.h"
#include "tests/workbench/NextModalDialog.h"

#include "workbench/CommandIds.h"

#include <QApplication>
#include <QFileDialog>
#include <QToolBar>

namespace {

// Sends clicks and keys through the windows as a user would, so that a keyboard focus left in the
// wrong place makes a test fail.
class KeysReachTheActiveViewTest : public EveryDiagramTest {
protected:
    void ClickToolButton(UINT command) const
    {
        auto* bar = Frame()->findChild<QToolBar*>(QStringLiteral("StandardToolBar"));
        ASSERT_NE(bar, nullptr);
        // Gives null when the command's action has no button on this bar, which the assertion
        // below reports.
        QWidget* button = bar->widgetForAction(Frame()->FindCommandAction(command));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Activation is asynchronous, so this waits for it and returns the outcome for the caller to
    // assert.
    bool ActivateMainWindow() const
    {
        Frame()->activateWindow();
        return QTest::qWaitForWindowActive(Frame());
    }
};

TEST_F(KeysReachTheActiveViewTest, CtrlZAndCtrlSWorkAtOnceAfterAFileDialog)
{
    const std::vector<Diagram> diagrams = CreateProjectWithEveryDiagram("键盘");
    ASSERT_TRUE(ActivateMainWindow());
    CFODrawView& view = *diagrams[0].view;
    const CFODrawShape* label = Label(*view.GetCurrentModel(), {60, 60, 160, 100}, "标签");
    DragLabel(view, *label);
    // Without this check, a drag that moved nothing would let the undo check below pass at (60,
    // 60).
    ASSERT_NE(label->GetSnapRect().TopLeft(), CPoint(60, 60));

    // Save As, the new file chosen in the file dialog.
    WhenNextModalOpens<QFileDialog>([this](QFileDialog& dialog) {
        dialog.selectFile(ToQString(PathOf("keys.vrex")));
        // accept() is protected in QFileDialog, so it is invoked by name.
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    // The handler above has to be registered first, since the file dialog is answered while this
    // call runs.
    Frame()->FindCommandAction(ID_PROJECT_SAVE_AS)->trigger();
    ASSERT_EQ(Project()->GetName(), "keys.vrex");
    // Starting from an unmodified project lets the checks below show that the undo modifies it and
    // that Ctrl+S then has something to save.
    ASSERT_FALSE(Project()->IsModified());

    EXPECT_TRUE(PressKey(Qt::Key_Z, Qt::ControlModifier));
    EXPECT_EQ(label->GetSnapRect().TopLeft(), CPoint(60, 60)) << "Ctrl+Z undid the drag";
    EXPECT_TRUE(Project()->IsModified());
    EXPECT_TRUE(PressKey(Qt::Key_S, Qt::ControlModifier));
    EXPECT_FALSE(Project()->IsModified()) << "Ctrl+S saved";
}

TEST_F(KeysReachTheActiveViewTest, CtrlZUndoesInTheDiagramTheToolBarSwitchedTo)
{
    const std::vector<Diagram> diagrams = CreateProjectWithEveryDiagram("切换");
    ASSERT_TRUE(ActivateMainWindow());
    const struct {
        const Diagram& diagram;
        UINT command;
    } cases[] = {{diagrams[0], ID_MODELER_CONFIG},
                 {diagrams[1], ID_CONTROL_LOGIC_CONFIG},
                 {diagrams[2], ID_SCORING_OPERATION_CONFIG}};
    std::vector<const CFODrawShape*> labels;
    // All three labels are moved before the first switch. If Ctrl+Z reached another diagram, that
    // diagram's label would go back and the one checked would stay where it was dragged.
    for (const auto& c : cases) {
        labels.push_back(Label(*c.diagram.view->GetCurrentModel(), {60, 60, 160, 100}, c.diagram.what));
        DragLabel(*c.diagram.view, *labels.back());
        ASSERT_NE(labels.back()->GetSnapRect().TopLeft(), CPoint(60, 60)) << c.diagram.what;
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].diagram.what);
        ClickToolButton(cases[i].command);
        // Confirms the switch itself, so a failure after it concerns the key and not the tool bar.
        ASSERT_EQ(Frame()->GetActiveView(), cases[i].diagram.view);
        EXPECT_TRUE(PressKey(Qt::Key_Z, Qt::ControlModifier));
        EXPECT_EQ(labels[i]->GetSnapRect().TopLeft(), CPoint(60, 60));
    }
}

} // namespace
