// However a dialog ends (OK, Escape, the close box) the keyboard goes back
// to where it was when the dialog opened; a dialog without a cancel button
// never drops what was entered without a word.

#include "UiTestFixture.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/DialogFocus.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/qt/DialogEnding.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs the dialog modally; once it shows, `whileOpen` acts in it.
int RunModal(QDialog& dialog, const std::function<void()>& whileOpen)
{
    QTimer::singleShot(0, &dialog, [&dialog, whileOpen] {
        // (A dialog's window counts as active while its owner is.)
        if (!QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }))
            ADD_FAILURE() << "the dialog did not become active";
        whileOpen();
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            dialog.done(QDialog::Rejected);
        }
    });
    return dialog.exec();
}

class DialogTest : public UiTest {
protected:
    void SetUp() override
    {
        MainFrame()->resize(800, 600);
        MainFrame()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainFrame()));
        m_view = OpenNote()->GetFirstView();
        MainFrame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainFrame()));
        m_view->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), m_view);
    }

    // The keyboard as the window system gives it: the active window and its
    // focus widget.
    void ExpectKeyboardInView() const
    {
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), MainFrame());
        EXPECT_EQ(QApplication::focusWidget(), m_view);
    }

    CView* m_view = nullptr;
};

TEST_F(DialogTest, TheKeyboardGoesBackToTheViewHoweverTheDialogEnds)
{
    for (const DialogEnding ending : kEveryDialogEnding) {
        SCOPED_TRACE(NameOf(ending));
        // Owned by the frame, and owned by nothing (as some callers open theirs).
        for (QWidget* parent : {static_cast<QWidget*>(MainFrame()), static_cast<QWidget*>(nullptr)}) {
            CDialog dialog(parent);
            RunModal(dialog, [&] { EndDialog(dialog, ending); });
            ExpectKeyboardInView();
        }
    }
}

TEST_F(DialogTest, QtsOwnDialogsRunThroughTheSameReturn)
{
    QMessageBox box(QMessageBox::Information, "提示", "完成", QMessageBox::Ok, MainFrame());
    QTimer::singleShot(0, &box, [&box] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    ExecReturningFocus(box);
    ExpectKeyboardInView();
}

TEST_F(DialogTest, ADialogOpenedFromADialogHandsTheKeyboardBackToIt)
{
    CDialog outer(MainFrame());
    auto* field = new QLineEdit(&outer);
    RunModal(outer, [&] {
        field->setFocus();
        // The inner one is owned by the main frame, as the dialog services
        // open theirs.
        CDialog inner(MainFrame());
        RunModal(inner, [&] { EndDialog(inner, DialogEnding::Escape); });
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), &outer);
        EXPECT_EQ(QApplication::focusWidget(), field);
        // Escape now reaches the outer dialog.
        EndDialog(outer, DialogEnding::Escape);
    });
    ExpectKeyboardInView();
}

// A dialog without a cancel button that says what closing it otherwise does.
class WithoutCancel : public CDialog {
public:
    using CDialog::Closing;

    WithoutCancel(Closing closing, bool okRefused) : m_closing(closing), m_okRefused(okRefused)
    {
        setWindowTitle("评分规则配置");
    }

    void accept() override
    {
        ++m_oks;
        if (!m_okRefused)
            CDialog::accept();
    }
    Closing ClosingWithoutOk() const override { return m_closing; }

    int m_oks = 0;

private:
    Closing m_closing;
    bool m_okRefused;
};

TEST_F(DialogTest, ClosingADialogWithoutCancelKeepsOrAsksAsItSays)
{
    using Closing = WithoutCancel::Closing;
    enum class Outcome { Kept, Dropped, StaysOpen };
    const struct {
        const char* what;
        Closing closing;
        bool okRefused;
        int answer; // to the question, 0 when none is asked
        Outcome outcome;
        int oks;
    } cases[] = {
        {"a dialog with a cancel", Closing::Cancels, false, 0, Outcome::Dropped, 0},
        {"ends as OK", Closing::EndsAsOk, false, 0, Outcome::Kept, 1},
        {"ends as OK, OK refused", Closing::EndsAsOk, true, 0, Outcome::StaysOpen, 1},
        {"asked, 是", Closing::AsksFirst, false, IDYES, Outcome::Kept, 1},
        {"asked, 否", Closing::AsksFirst, false, IDNO, Outcome::Dropped, 0},
        {"asked, 取消", Closing::AsksFirst, false, IDCANCEL, Outcome::StaysOpen, 0},
        {"asked, 是, OK refused", Closing::AsksFirst, true, IDYES, Outcome::StaysOpen, 1},
    };
    for (const auto& c : cases) {
        for (const DialogEnding ending : {DialogEnding::Escape, DialogEnding::CloseBox}) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << NameOf(ending));
            ScriptedPrompts prompts;
            if (c.answer != 0)
                prompts.Answer(c.answer);
            WithoutCancel dialog(c.closing, c.okRefused);
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            EndDialog(dialog, ending);

            EXPECT_EQ(dialog.m_oks, c.oks);
            EXPECT_EQ(dialog.isVisible(), c.outcome == Outcome::StaysOpen);
            if (c.outcome != Outcome::StaysOpen) {
                EXPECT_EQ(dialog.result(), c.outcome == Outcome::Kept ? QDialog::Accepted : QDialog::Rejected);
            }
            ASSERT_EQ(prompts.Messages().size(), c.answer != 0 ? 1u : 0u);
            if (c.answer != 0) {
                EXPECT_EQ(prompts.Messages()[0].text, CString("是否保留所做的修改？"));
                EXPECT_EQ(prompts.Messages()[0].caption, CString("评分规则配置"));
                EXPECT_EQ(prompts.Messages()[0].type & MB_TYPEMASK, MB_YESNOCANCEL);
            }
        }
    }
}

} // namespace
