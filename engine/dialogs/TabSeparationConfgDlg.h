#pragma once

// The page "分离效率设置": the separation efficiency of each material, a
// fraction stored within 0..1.

#include "engine/dialogs/MaterialValuePage.h"

class CTabSeparationConfgDlg : public CMaterialValuePage {
public:
    CTabSeparationConfgDlg(MaterialSet& efficiencies, QWidget* parent = nullptr);

protected:
    MaterialSet Finish(MaterialSet values) const override;
};
