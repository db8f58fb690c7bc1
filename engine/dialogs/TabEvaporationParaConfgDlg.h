#pragma once

// The page "蒸发物性数据设置": the activity polynomial and the Antoine
// coefficients of each material that the device uses in place of the
// material's own, edited in the settings dialog's two maps.

#include "engine/dialogs/MaterialCoefficientPage.h"
#include "engine/thermo/CoefficientSetArchive.h"

class CTabEvaporationParaConfgDlg : public CMaterialCoefficientPage {
public:
    CTabEvaporationParaConfgDlg(ActivitySet& activities, EquilPFacSet& antoine, QWidget* parent = nullptr);

protected:
    // a0..a6, then A, B, C, Tmin, Tmax.
    std::vector<double> ValuesOf(CSimuMaterial& material) const override;
    void AddEntries(CSimuMaterial& material) override;
    void RemoveEntries(CSimuMaterial& material) override;
    void StoreValues(CSimuMaterial& material, const std::vector<double>& values) override;

private:
    ActivitySet& m_activities;
    EquilPFacSet& m_antoine;
};
