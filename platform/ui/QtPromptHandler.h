#pragma once

// The prompt service on screen: each message is a modal QMessageBox over
// the active window, with the buttons, icon and default button its type
// asks for; a file choice is a modal QFileDialog over the active window.

#include "platform/afx/PromptService.h"

#include <QStringList>

class CQtPromptHandler : public CPromptHandler {
public:
    int ShowMessage(const CString& text, const CString& caption, UINT type) override;
    CString ChooseFile(const CFileChoice& choice) override;
};

// The file dialog's name filters for a filter of '|'-ended parts
// ("文本文件 (*.txt)|*.txt|"): one "description (patterns)" per pair, the
// description's own bracketed patterns replaced by the pair's.
QStringList FileDialogNameFilters(const CString& filter);
