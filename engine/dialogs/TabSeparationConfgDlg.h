#pragma once

// The page "分离效率设置": the separation efficiency of each material, a
// fraction stored within 0..1; of a material listed twice, the later row's.

#include "engine/dialogs/MaterialValuePage.h"

class CTabSeparationConfgDlg : public CMaterialValuePage {
public:
    CTabSeparationConfgDlg(MaterialSet& efficiencies, QWidget* parent = nullptr);

protected:
    double Combined(double /*earlier*/, double later) const override { return later; }
    MaterialSet Finish(MaterialSet values) const override;
};
