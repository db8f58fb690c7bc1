#pragma once

// CPMDPageBox: the tool box "功能组件" of a process diagram. Its pages are
// the shape files named in Shapes/PMDIndex.dat of the program's folder.

#include "platform/diagramkit/FOMultiToolBoxBar.h"

class CPMDPageBox : public CFOMultiToolBoxBar {
public:
    explicit CPMDPageBox(QWidget* parent = nullptr);

    // The index file's pages, ids from 100; none when the file is missing.
    void LoadToolBoxItems() override;

    // Shapes/PMDIndex.dat in the program's folder.
    static CString GetIndexFilePath();
};
