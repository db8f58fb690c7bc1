#pragma once

// A settings page over one of the dialog's material values (material ->
// value as a fraction): one row per entry in material ID order, 增加
// appends the picked material with 0 (a material may be listed twice: the
// page says how its rows combine), and "应用" rebuilds the values from the
// rows once every value is a number.

#include "engine/dialogs/MaterialGridPage.h"
#include "engine/thermo/MaterialSet.h"

class CMaterialValuePage : public CMaterialGridPage {
public:
    bool Apply() override;
    // One row per entry of the composition.
    void ShowStored() override;

protected:
    CMaterialValuePage(const char* title, MaterialSet& values, QWidget* parent);

    void AddMaterial(CSimuMaterial& material) override;
    // The value of a material listed again: of a share, the sum of both
    // rows; of a value each row sets, the later row's.
    virtual double Combined(double earlier, double later) const = 0;
    // What the page makes of the values the rows give before they are stored.
    virtual MaterialSet Finish(MaterialSet values) const = 0;

private:
    MaterialSet& m_values;
};
