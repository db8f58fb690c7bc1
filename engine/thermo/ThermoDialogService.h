#pragma once

// The coefficient dialogs and the component bank editor live in the dialog
// library; the model reaches them through this handler, which the user
// interface installs. Without a handler the configure operations do nothing.

#include "platform/afx/AfxTypes.h"

#include <map>
#include <memory>

class CActivtyRegressionFunctor;
class CDensityRegressionFunctor;
class CEnthalpyRegressionFunctor;
class CEquilPRegressionFunctor;
class CHenryRegressionFunctor;
class CSimpleCPFunctor;
class CSimplePhaseEquilibriumFunctor;
class CSimuMaterial;
class CSimuMaterialBank;

// Material ID -> working copy of a component, owned by the map.
using MaterialWorkingMap = std::map<UINT, std::unique_ptr<CSimuMaterial>>;

class CThermoDialogHandler {
public:
    virtual ~CThermoDialogHandler() = default;

    // Each edits the functor in place, modally.
    virtual void EditActivity(CActivtyRegressionFunctor& functor) = 0;
    virtual void EditHeatCapacity(CSimpleCPFunctor& functor) = 0;
    virtual void EditDensity(CDensityRegressionFunctor& functor) = 0;
    virtual void EditEnthalpy(CEnthalpyRegressionFunctor& functor) = 0;
    virtual void EditVapourPressure(CEquilPRegressionFunctor& functor) = 0;
    virtual void EditHenry(CHenryRegressionFunctor& functor) = 0;
    virtual void EditPhaseEquilibrium(CSimplePhaseEquilibriumFunctor& functor) = 0;

    // The bank editor on working copies of the bank's components; new
    // components take their ID from bank.IssueNewMaterialID(). True when the
    // user confirms (the bank then merges the working copies).
    virtual bool EditMaterialBank(MaterialWorkingMap& workingCopies, CSimuMaterialBank& bank) = 0;
};

// The handler is not owned; null removes it.
void SetThermoDialogHandler(CThermoDialogHandler* handler);
CThermoDialogHandler* GetThermoDialogHandler();
