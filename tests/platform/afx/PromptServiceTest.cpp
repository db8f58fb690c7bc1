/*
 * Checks how message boxes and file choices are answered with and without a prompt handler.
 * Without one, the default button answers and file choices are cancelled. With a ScriptedPrompts
 * object alive, its prepared answers are used in order and each request is recorded for the test
 * to inspect.
 */
#include "platform/afx/PromptService.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

TEST(PromptService, WithoutHandlerTheDefaultButtonAnswers)
{
    // The cases below hold only while no handler is installed.
    ASSERT_EQ(AfxGetPromptHandler(), nullptr);
    struct Case {
        UINT type;
        int answer;
    };
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON3, IDOK}, // no third button: the first
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfxMessageBox("测试", c.type), c.answer) << c.type;
}

TEST(PromptService, ScriptedAnswersAndRecordedMessages)
{
    ScriptedPrompts prompts({IDYES});
    EXPECT_EQ(AfxMessageBox("确认?", MB_YESNO | MB_DEFBUTTON2, "警告"), IDYES);
    // The single scripted answer is used up, so the default button decides: the second of Yes and
    // No.
    EXPECT_EQ(AfxMessageBox("再次确认?", MB_YESNO | MB_DEFBUTTON2), IDNO);
    ASSERT_EQ(prompts.Messages().size(), 2u);
    EXPECT_EQ(prompts.Messages()[0].caption, "警告");
    EXPECT_EQ(prompts.Messages()[1].caption, "Velmora");
}

TEST(PromptService, FileChoicesAreCancelledWithoutHandlerAndScriptedWithOne)
{
    CFileChoice choice;
    choice.save = true;
    choice.defaultExtension = "txt";
    // Asked before the scripted prompts exist, so this call is not among the two recorded below.
    EXPECT_TRUE(AfxChooseFile(choice).IsEmpty());

    ScriptedPrompts prompts;
    prompts.AnswerFile("/tmp/曲线.txt");
    EXPECT_EQ(AfxChooseFile(choice), "/tmp/曲线.txt");
    EXPECT_TRUE(AfxChooseFile(choice).IsEmpty()) << "a used-up script cancels";
    ASSERT_EQ(prompts.FileChoices().size(), 2u);
    EXPECT_TRUE(prompts.FileChoices()[0].save);
    EXPECT_EQ(prompts.FileChoices()[0].defaultExtension, "txt");
}
