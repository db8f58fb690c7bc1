/*
 * Puts messages and file choices on screen as modal Qt dialogs and turns the outcome back into the
 * caller's terms. A message type is split into an icon, a list of answer ids and a default answer;
 * each answer becomes a button, and the clicked button is mapped back to its id. A file choice
 * sets up a QFileDialog, its filters rewritten into Qt's form, and gives back the chosen path or
 * an empty string. Both take their owner from the same window search.
 */
#include "platform/ui/QtPromptHandler.h"

#include "platform/ui/DialogFocus.h"
#include "platform/ui/FileDialogDetails.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/QtText.h"
#include "platform/ui/WholeTitle.h"
#include "platform/ui/WinApp.h"

#include <QApplication>
#include <QFileDialog>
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

// The window a box or file dialog belongs to, so that it stands above it:
// the active window, or while none is (a box just closed has taken the
// activation with it) the modal dialog open, else the shown main window.
// Without an owner a window manager may open it under the main window.
QWidget* OwnerWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    QWidget* main = AfxGetApp() ? AfxGetApp()->GetMainWnd() : nullptr;
    return main && main->isVisible() ? main : nullptr;
}

// An id missing from the table gets the first entry's label and role, while ShowMessage still
// returns the id it asked for.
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
    // The type packs icon and button choices into one value, so the other bits are masked off
    // before comparing.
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
    QMessageBox box(IconFor(type), ToQString(caption), ToQString(text), QMessageBox::NoButton, OwnerWindow());
    const std::vector<int> answers = MessageButtons(type);
    const int defaultAnswer = DefaultMessageAnswer(type);
    // Pairs each button with its answer, since QMessageBox reports custom buttons by pointer and
    // not by id.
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
    KeepMessageTitleWhole(box);
    ExecReturningFocus(box);
    for (const auto& [button, answer] : buttons) {
        if (box.clickedButton() == button)
            return answer;
    }
    // Reached when the box ended without one of its buttons being clicked, so closing counts as
    // the escape answer.
    return escapeAnswer;
}

QStringList FileDialogNameFilters(const CString& filter)
{
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Steps over description and pattern pairs. "文本文件 (*.txt)|*.txt|" splits into three parts;
    // index 0 makes a pair, and index 2 stops the loop because the empty part after the last '|'
    // has no partner.
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
        QString description = parts[index].trimmed();
        if (const qsizetype bracket = description.indexOf(QLatin1Char('(')); bracket >= 0)
            description = description.left(bracket).trimmed();
        QString patterns = parts[index + 1].trimmed();
        // Qt separates patterns with spaces, so "*.bmp;*.jpg" becomes "*.bmp *.jpg".
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A pair without patterns is dropped. The two-argument arg fills both places at once, so a
        // '%1' inside the description stays as it is.
        if (!patterns.isEmpty())
            filters << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return filters;
}

CString CQtPromptHandler::ChooseFile(const CFileChoice& choice)
{
    QFileDialog dialog(OwnerWindow(), ToQString(choice.title));
    dialog.setAcceptMode(choice.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(choice.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt asks before overwriting by default, so only the opposite wish needs an option.
    if (!choice.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(ToQString(choice.defaultExtension));
    if (const QStringList filters = FileDialogNameFilters(choice.filter); !filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!choice.fileName.IsEmpty())
        dialog.selectFile(ToQString(choice.fileName));
    ShowFileDetailsWhole(dialog);
    // Cancelling gives an empty string, which is how the caller tells that no file was chosen.
    if (ExecReturningFocus(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return CString();
    return ToCString(dialog.selectedFiles().front());
}
