/*
 * Maps each kind of thermodynamic functor to the dialog class that edits it. The coefficient
 * editors all go through one template, which builds the dialog, runs it and drops its answer. The
 * component bank editor is built directly because its constructor takes two objects and its answer
 * goes back to the caller.
 */
#include "engine/dialogs/ThermoDialogService.h"

#include "engine/dialogs/CoefficientDialogs.h"
#include "engine/dialogs/SimuMaterialBankConfgDlg.h"
#include "platform/afx/PromptService.h"

namespace {

// Dialog comes first because each caller must name it, while Functor is deduced from the argument.
template <typename Dialog, typename Functor>
void RunCoefficientDialog(Functor& functor, QWidget* parent)
{
    Dialog dialog(functor, parent);
    dialog.DoModal();
}

} // namespace

void CThermoDialogService::EditActivity(CActivtyRegressionFunctor& functor)
{
    RunCoefficientDialog<CActivityRegressionConfgDlg>(functor, m_parent);
}

void CThermoDialogService::EditHeatCapacity(CSimpleCPFunctor& functor)
{
    RunCoefficientDialog<CCPConfgDlg>(functor, m_parent);
}

void CThermoDialogService::EditDensity(CDensityRegressionFunctor& functor)
{
    RunCoefficientDialog<CDensityRegressionConfgDlg>(functor, m_parent);
}

void CThermoDialogService::EditEnthalpy(CEnthalpyRegressionFunctor& functor)
{
    RunCoefficientDialog<CEnthalpyRegressionFunctorConfgDlg>(functor, m_parent);
}

void CThermoDialogService::EditVapourPressure(CEquilPRegressionFunctor& functor)
{
    RunCoefficientDialog<CEquipRegressionFunctorConfgDlg>(functor, m_parent);
}

void CThermoDialogService::EditHenry(CHenryRegressionFunctor& functor)
{
    RunCoefficientDialog<CHenryRegressionConfgDlg>(functor, m_parent);
}

void CThermoDialogService::EditPhaseEquilibrium(CSimplePhaseEquilibriumFunctor& functor)
{
    RunCoefficientDialog<CPhaseEquipConfgDlg>(functor, m_parent);
}

bool CThermoDialogService::EditMaterialBank(MaterialWorkingMap& workingCopies, CSimuMaterialBank& bank)
{
    // True only when the dialog closes with IDOK; closing it with another answer gives false.
    CSimuMaterialBankConfgDlg dialog(workingCopies, bank, m_parent);
    return dialog.DoModal() == IDOK;
}
