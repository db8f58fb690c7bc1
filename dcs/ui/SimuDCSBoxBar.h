#pragma once

// CSimuDCSBoxBar: the tool box "功能组件" of a DCS page. Its pages are the
// shape files named in Shapes/SimuDCSIndex.dat of the program's folder;
// a missing index gives an empty tool box.

#include "platform/diagramkit/FOMultiToolBoxBar.h"

class CSimuDCSBoxBar : public CFOMultiToolBoxBar {
public:
    explicit CSimuDCSBoxBar(QWidget* parent = nullptr);

    void LoadToolBoxItems() override;
    static CString GetIndexFilePath();
};
