#pragma once

// CTemplatePageBox: the tool box "控制组件" of a control-logic diagram. Its
// pages are the block template files that Models/system/index.dat of the
// program's folder names, each page titled by its file name without the
// extension; with no template listed it shows one empty page "新页".

#include "platform/diagramkit/FOMultiToolBoxBar.h"

class CTemplatePageBox : public CFOMultiToolBoxBar {
public:
    explicit CTemplatePageBox(QWidget* parent = nullptr);

    // The index file's entries, ids from 100; none when it is missing.
    void LoadToolBoxItems() override;
    void DoCreatePages() override;
    // The file name without its last four characters (".tpl").
    CString GetPageTitle(const CFOListItemObj& entry) const override;

    // Models/system/index.dat in the program's folder.
    static CString GetIndexFilePath();
};
