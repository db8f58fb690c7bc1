// Every modal dialog of every module, however it closes (OK, Escape, the
// close box), leaves the main window active with the keyboard in the view
// it was opened from: Ctrl+S saves at once, without a click on the canvas.

#include "tests/workbench/EveryDiagramFixture.h"
#include "tests/workbench/EveryDialogClass.h"
#include "tests/support/qt/DialogEnding.h"
#include "tests/workbench/NextModalDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace {

class KeysAfterEveryDialogTest : public EveryDiagramTest {
protected:
    // Opens the dialog over the diagram view, where the modeller works,
    // and ends it as a user does once it is up.
    void OpenAndEnd(const DialogClass& dialogClass, DialogEnding ending, CFODrawView& view)
    {
        view.GetParentFrame()->ActivateFrame();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }));
        const std::unique_ptr<QDialog> dialog = dialogClass.make(Frame());
        QDialog* shown = dialog.get();
        QTimer::singleShot(0, shown, [shown, ending] {
            if (!QTest::qWaitFor([shown] { return QApplication::activeWindow() == shown; }))
                ADD_FAILURE() << "the dialog did not become active";
            EndDialog(*shown, ending);
            if (shown->isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                shown->done(QDialog::Rejected);
            }
        });
        dialogClass.run(*dialog);
    }
};

TEST_F(KeysAfterEveryDialogTest, CtrlSSavesAtOnceAfterEveryDialogHoweverItCloses)
{
    const std::vector<Diagram> diagrams = CreateProjectWithEveryDiagram("每个对话框");
    CFODrawView& view = *diagrams[0].view;
    const EveryDialogClass every(*Project(), Frame(), m_folder.path());
    for (const DialogClass& dialogClass : every.Classes()) {
        for (const DialogEnding ending : kEveryDialogEnding) {
            if (ending == DialogEnding::Escape && !dialogClass.escapeCloses)
                continue;
            SCOPED_TRACE(testing::Message() << dialogClass.name << ", " << NameOf(ending));
            Project()->SetModified(true);
            OpenAndEnd(dialogClass, ending, view);
            EXPECT_TRUE(PressKey(Qt::Key_S, Qt::ControlModifier)) << "no window takes the key";
            EXPECT_FALSE(Project()->IsModified()) << "Ctrl+S saved";
        }
    }
}

// A file chosen through the prompt service (printing to a file, a trend's
// text export, the score sheet) on screen: the file dialog hands the keys
// back to the view, or to the dialog it was opened from.
TEST_F(KeysAfterEveryDialogTest, CtrlSSavesAtOnceAfterAFileChosenThroughThePromptService)
{
    const std::vector<Diagram> diagrams = CreateProjectWithEveryDiagram("选择文件");
    CFODrawView& view = *diagrams[0].view;
    CQtPromptHandler onScreen;
    AfxSetPromptHandler(&onScreen);
    const auto chooseInFileDialog = [this](const char* name) {
        WhenNextModalOpens<QFileDialog>([this, name](QFileDialog& dialog) {
            dialog.selectFile(ToQString(PathOf(name)));
            QMetaObject::invokeMethod(&dialog, "accept");
        });
    };

    // Over the view, as the print path and the trend export ask.
    view.GetParentFrame()->ActivateFrame();
    Project()->SetModified(true);
    chooseInFileDialog("曲线.txt");
    CFileChoice choice;
    choice.save = true;
    choice.defaultExtension = "txt";
    EXPECT_EQ(AfxChooseFile(choice), PathOf("曲线.txt"));
    EXPECT_TRUE(PressKey(Qt::Key_S, Qt::ControlModifier)) << "no window takes the key";
    EXPECT_FALSE(Project()->IsModified()) << "Ctrl+S saved";

    // From the score result: the sheet's file, then Escape in the result.
    Project()->SetModified(true);
    CPhaseScoreResultDlg result("学员", 0, ToCString(m_folder.path()), Frame());
    bool resultActiveAfterChoice = false;
    WhenNextModalOpens<CPhaseScoreResultDlg>([&](CPhaseScoreResultDlg& dialog) {
        ASSERT_TRUE(QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }));
        chooseInFileDialog("评分.xlsx");
        QTest::mouseClick(&dialog.ExportButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        resultActiveAfterChoice = QApplication::activeWindow() == &dialog;
        EXPECT_TRUE(PressKey(Qt::Key_Escape, Qt::NoModifier));
        EXPECT_FALSE(dialog.isVisible()) << "Escape closed the result";
        if (dialog.isVisible())
            dialog.done(QDialog::Rejected);
    });
    result.exec();
    AfxSetPromptHandler(&Prompts());
    EXPECT_TRUE(resultActiveAfterChoice) << "the file dialog handed the keys back to the result";
    EXPECT_FALSE(result.GetExportPath().IsEmpty());
    EXPECT_TRUE(PressKey(Qt::Key_S, Qt::ControlModifier)) << "no window takes the key";
    EXPECT_FALSE(Project()->IsModified()) << "Ctrl+S saved";
}

} // namespace
