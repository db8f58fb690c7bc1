/*
 * Runs the Qt message box and file dialog for real and answers them from inside. Both calls block
 * in a modal event loop, so each test queues a zero-delay timer first; it fires once that loop
 * runs, finds the active modal widget and presses a button or ends the dialog. The value the
 * handler then returns is what the tests compare.
 */
#include "platform/ui/QtPromptHandler.h"

#include "platform/ui/QtText.h"
#include "tests/support/qt/FileDialogDetails.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Default clicks the box's default button, Escape the button that the box itself ties to the
// Escape key.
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
    // MB_DEFBUTTON2 moves the default from Yes to No, so the first two rows differ only in that
    // flag and the icon. Escape gives IDNO without a cancel button and IDCANCEL with one.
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

TEST(QtPromptHandlerTest, FileFiltersBecomeNameFilters)
{
    // Names and patterns alternate between the bars. A pattern already in the name is not
    // repeated: "所有文件(*.*)" with "*.*" becomes "所有文件 (*.*)".
    EXPECT_EQ(FileDialogNameFilters("文本文件 (*.txt)|*.txt|所有文件(*.*)|*.*|"),
              QStringList({QString::fromUtf8("文本文件 (*.txt)"), QString::fromUtf8("所有文件 (*.*)")}));
    // Qt separates patterns by spaces, so "*.png;*.bmp" becomes "*.png *.bmp".
    EXPECT_EQ(FileDialogNameFilters("图片|*.png;*.bmp|"), QStringList({QString::fromUtf8("图片 (*.png *.bmp)")}));
    EXPECT_TRUE(FileDialogNameFilters("").isEmpty());
}

TEST(QtPromptHandlerTest, ASavedNameTakesTheDefaultExtensionAndCancelChoosesNothing)
{
    QTemporaryDir folder;
    CFileChoice choice;
    choice.save = true;
    choice.defaultExtension = "txt";
    choice.filter = "文本文件 (*.txt)|*.txt|";
    // The name has no extension, so "曲线" must come back as "曲线.txt".
    choice.fileName = ToCString(folder.filePath(QStringLiteral("曲线")));
    CQtPromptHandler handler;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // accept is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(handler.ChooseFile(choice), ToCString(folder.filePath(QStringLiteral("曲线.txt"))));

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    EXPECT_TRUE(handler.ChooseFile(choice).IsEmpty());
}

TEST(QtPromptHandlerTest, TheFileListShowsSizesAndDatesWhole)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("反应器工况.vrex")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(13829, 'x'));
    // Closing flushes the data, so the dialog lists the full 13829 bytes, about 13.5 KiB.
    file.close();
    CFileChoice choice;
    choice.fileName = ToCString(file.fileName());
    CQtPromptHandler handler;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ExpectSizesAndDatesWhole(*dialog, 1);
        dialog->reject();
    });
    EXPECT_TRUE(handler.ChooseFile(choice).IsEmpty());
}
