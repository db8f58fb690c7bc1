#pragma once

// The page "初始化气体设置": the mole fractions of the initial gas, stored
// normalised (unless they sum to exactly 1 or 0); a component listed twice
// has the shares of both rows.

#include "engine/dialogs/MaterialValuePage.h"

class CTabInitialGasMaterialConfgDlg : public CMaterialValuePage {
public:
    CTabInitialGasMaterialConfgDlg(MaterialSet& composition, QWidget* parent = nullptr);

protected:
    double Combined(double earlier, double later) const override { return earlier + later; }
    MaterialSet Finish(MaterialSet values) const override;
};
