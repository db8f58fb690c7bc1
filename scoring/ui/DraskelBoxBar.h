#pragma once

// CDraskelBoxBar: the tool box "功能组件" of a scoring rule diagram. Its
// pages are the shape files named in Shapes/DraskelIndex.dat of the
// program's folder (one line "caption#file" per page); a missing or
// unreadable index leaves it empty.

#include "platform/diagramkit/FOMultiToolBoxBar.h"

class CDraskelBoxBar : public CFOMultiToolBoxBar {
public:
    explicit CDraskelBoxBar(QWidget* parent = nullptr);

    void LoadToolBoxItems() override;

    // Shapes/DraskelIndex.dat in the program's folder.
    static CString GetIndexFilePath();
};
