#include "platform/ui/QtPromptHandler.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

enum class Press { Default, Escape };

// Shows one message and presses a key on it as soon as it is up.
int AnswerMessage(UINT type, Press press, QString* shownText = nullptr)
{
    QTimer::singleShot(0, [press, shownText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        if (shownText)
            *shownText = box->windowTitle() + "|" + box->text();
        QAbstractButton* button = box->escapeButton();
        if (press == Press::Default)
            button = box->defaultButton();
        ASSERT_NE(button, nullptr);
        button->click();
    });
    CQtPromptHandler handler;
    return handler.ShowMessage("您确定吗？", "Velmora", type);
}

} // namespace

TEST(QtPromptHandlerTest, DefaultAndEscapeButtonsGiveTheExpectedAnswers)
{
    struct Case {
        UINT type;
        Press press;
        int answer;
    };
    const Case cases[] = {
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, Press::Default, IDNO},
        {MB_YESNO | MB_ICONQUESTION, Press::Default, IDYES},
        {MB_YESNO, Press::Escape, IDNO},
        {MB_YESNOCANCEL | MB_ICONINFORMATION, Press::Escape, IDCANCEL},
        {MB_OK | MB_ICONWARNING, Press::Default, IDOK},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnswerMessage(c.type, c.press), c.answer) << "type " << c.type;
}

TEST(QtPromptHandlerTest, ShowsTheCaptionAndText)
{
    QString shown;
    AnswerMessage(MB_OK, Press::Default, &shown);
    EXPECT_EQ(shown, QString::fromUtf8("Velmora|您确定吗？"));
}
