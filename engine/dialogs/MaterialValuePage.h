#pragma once

// A settings page over one of the dialog's compositions (material -> value
// as a fraction): one row per entry in material ID order, 增加 appends the
// picked material with 0 (a material may be listed twice; the later row
// wins), and "应用" rebuilds the composition from the rows once every value
// is a number.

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
    // What the page makes of the values the rows give before they are stored.
    virtual MaterialSet Finish(MaterialSet values) const = 0;

private:
    MaterialSet& m_values;
};
