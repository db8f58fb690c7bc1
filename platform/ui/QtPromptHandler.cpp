#include "platform/ui/QtPromptHandler.h"

#include "platform/ui/QtText.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

struct ButtonText {
    int answer;
    QMessageBox::ButtonRole role;
    const char* text;
};

constexpr ButtonText kButtons[] = {
    {IDOK, QMessageBox::AcceptRole, "确定"},       {IDCANCEL, QMessageBox::RejectRole, "取消"},
    {IDABORT, QMessageBox::RejectRole, "中止(&A)"}, {IDRETRY, QMessageBox::AcceptRole, "重试(&R)"},
    {IDIGNORE, QMessageBox::AcceptRole, "忽略(&I)"}, {IDYES, QMessageBox::YesRole, "是(&Y)"},
    {IDNO, QMessageBox::NoRole, "否(&N)"},
};

const ButtonText& ButtonFor(int answer)
{
    for (const ButtonText& button : kButtons) {
        if (button.answer == answer)
            return button;
    }
    return kButtons[0];
}

QMessageBox::Icon IconFor(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

int CQtPromptHandler::ShowMessage(const CString& text, const CString& caption, UINT type)
{
    QMessageBox box(IconFor(type), ToQString(caption), ToQString(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    const std::vector<int> answers = MessageButtons(type);
    const int defaultAnswer = DefaultMessageAnswer(type);
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (const int answer : answers) {
        const ButtonText& button = ButtonFor(answer);
        QPushButton* pushButton = box.addButton(QString::fromUtf8(button.text), button.role);
        buttons.emplace_back(pushButton, answer);
        if (answer == defaultAnswer)
            box.setDefaultButton(pushButton);
    }
    // Escape answers Cancel, or No when there is no Cancel; a box with
    // neither keeps its one answer.
    const int escapeAnswer = std::count(answers.begin(), answers.end(), IDCANCEL) ? IDCANCEL
                             : std::count(answers.begin(), answers.end(), IDNO) ? IDNO
                                                                                : answers.back();
    for (const auto& [button, answer] : buttons) {
        if (answer == escapeAnswer)
            box.setEscapeButton(button);
    }
    box.exec();
    for (const auto& [button, answer] : buttons) {
        if (box.clickedButton() == button)
            return answer;
    }
    return escapeAnswer;
}
