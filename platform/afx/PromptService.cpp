/*
 * Passes each question to one process-wide handler when it is set and otherwise settles it here,
 * without waiting for a user. The fallback answer comes from the same button list that
 * MessageButtons gives, so it is one the box offers.
 */
#include "platform/afx/PromptService.h"

#include <cstdio>

const char* const kAppTitle = "Velmora";

namespace {

CPromptHandler* g_promptHandler = nullptr;

} // namespace

std::vector<int> MessageButtons(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int DefaultMessageAnswer(UINT type)
{
    const std::vector<int> buttons = MessageButtons(type);
    // MB_YESNO | MB_DEFBUTTON2 is 0x104, which gives position 1 and so IDNO. MB_DEFBUTTON3 with
    // those two buttons gives 2, past the list, and falls back to IDYES. The list has at least one
    // entry, so front() is defined.
    const size_t position = (type & MB_DEFMASK) >> 8;
    return position < buttons.size() ? buttons[position] : buttons.front();
}

void AfxSetPromptHandler(CPromptHandler* handler)
{
    g_promptHandler = handler;
}

CPromptHandler* AfxGetPromptHandler()
{
    return g_promptHandler;
}

int AfxMessageBox(const CString& text, UINT type, const CString& caption)
{
    if (g_promptHandler)
        return g_promptHandler->ShowMessage(text, caption, type);
    std::fprintf(stderr, "[%s] %s\n", caption.GetString(), text.GetString());
    return DefaultMessageAnswer(type);
}

CString AfxChooseFile(const CFileChoice& choice)
{
    if (g_promptHandler)
        return g_promptHandler->ChooseFile(choice);
    std::fprintf(stderr, "[%s] no file chosen\n", choice.title.GetString());
    return CString();
}
