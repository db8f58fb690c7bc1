/*
 * Passes the gathered mole fractions through GetNormalizedMaterialSet before they are stored, so
 * shares of 2 and 2 become 0.5 each.
 */
#include "engine/dialogs/TabInitialGasMaterialConfgDlg.h"

#include "engine/thermo/CompositionArithmetic.h"

CTabInitialGasMaterialConfgDlg::CTabInitialGasMaterialConfgDlg(MaterialSet& composition, QWidget* parent)
    : CMaterialValuePage("初始化气体", composition, parent)
{
}

MaterialSet CTabInitialGasMaterialConfgDlg::Finish(MaterialSet values) const
{
    return GetNormalizedMaterialSet(std::move(values));
}
