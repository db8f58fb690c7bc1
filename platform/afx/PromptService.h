#pragma once

// How model code asks the user: a message box with a caption, an icon, a set
// of buttons and a default button, or the choice of a file to open or save.
// The user interface installs a handler that shows a real dialog; tests
// install scripted answers. Without a handler the default button is the
// answer, no file is chosen and the text goes to stderr.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/String.h"

#include <vector>

// Buttons.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_TYPEMASK = 0xF;
// Icons.
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_ICONMASK = 0xF0;
// Default button (first, second, third).
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFMASK = 0xF00;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The program's title, the caption of messages that name none.
extern const char* const kAppTitle;

// The answers a message box of this type offers, in screen order.
std::vector<int> MessageButtons(UINT type);
// The answer of the preselected button.
int DefaultMessageAnswer(UINT type);

// The file dialog's settings: open an existing file or name one to save.
struct CFileChoice {
    bool save = false;
    // The dialog's caption; empty: the platform's own for the mode.
    CString title;
    // Added to a chosen name that has no extension ("txt", without the dot).
    CString defaultExtension;
    // The name proposed at first.
    CString fileName;
    // Pairs of a description and its patterns, each part ended by '|':
    // "文本文件 (*.txt)|*.txt|所有文件(*.*)|*.*|". Several patterns of one
    // description are separated by ';'.
    CString filter;
    // Saving over an existing file asks first.
    bool overwritePrompt = true;
};

class CPromptHandler {
public:
    virtual ~CPromptHandler() = default;
    virtual int ShowMessage(const CString& text, const CString& caption, UINT type) = 0;
    // The chosen path, or an empty text when the user cancelled.
    virtual CString ChooseFile(const CFileChoice& choice) = 0;
};

// The handler is not owned; pass null to remove it.
void AfxSetPromptHandler(CPromptHandler* handler);
CPromptHandler* AfxGetPromptHandler();

int AfxMessageBox(const CString& text, UINT type = MB_OK, const CString& caption = kAppTitle);
// The path the user chose, empty when cancelled (or without a handler).
CString AfxChooseFile(const CFileChoice& choice);
