#pragma once

// The page "萃取物性数据设置": the phase-equilibrium constant K of each
// material that the extraction column uses in place of the material's own,
// edited in the settings dialog's map. An entry (a, b) shows K = a / b (the
// functor's "no data" value when b is 0); an applied K is stored as (K, 1),
// a negative K as 0.

#include "engine/dialogs/MaterialCoefficientPage.h"
#include "engine/thermo/CoefficientSetArchive.h"

class CTabExtractionConfgDlg : public CMaterialCoefficientPage {
public:
    CTabExtractionConfgDlg(PhaseEquilFacSet& constants, QWidget* parent = nullptr);

protected:
    std::vector<double> ValuesOf(CSimuMaterial& material) const override;
    void AddEntries(CSimuMaterial& material) override;
    void RemoveEntries(CSimuMaterial& material) override;
    void StoreValues(CSimuMaterial& material, const std::vector<double>& values) override;

private:
    PhaseEquilFacSet& m_constants;
};
