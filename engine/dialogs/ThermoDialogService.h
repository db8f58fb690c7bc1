#pragma once

// The component bank editor and the coefficient dialogs as the workbench
// offers them to the model (SetThermoDialogHandler); each opens modally over
// the parent.

#include "engine/thermo/ThermoDialogService.h"

class QWidget;

class CThermoDialogService : public CThermoDialogHandler {
public:
    explicit CThermoDialogService(QWidget* parent) : m_parent(parent) {}

    void EditActivity(CActivtyRegressionFunctor& functor) override;
    void EditHeatCapacity(CSimpleCPFunctor& functor) override;
    void EditDensity(CDensityRegressionFunctor& functor) override;
    void EditEnthalpy(CEnthalpyRegressionFunctor& functor) override;
    void EditVapourPressure(CEquilPRegressionFunctor& functor) override;
    void EditHenry(CHenryRegressionFunctor& functor) override;
    void EditPhaseEquilibrium(CSimplePhaseEquilibriumFunctor& functor) override;
    bool EditMaterialBank(MaterialWorkingMap& workingCopies, CSimuMaterialBank& bank) override;

private:
    QWidget* m_parent;
};
