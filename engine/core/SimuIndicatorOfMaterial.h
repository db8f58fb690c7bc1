#pragma once

// An instrument that shows, in percent, the fraction of one material (by
// name) in a composition property, or in one phase of a mixed-phase
// composition property. Its limit faults narrow the range instead of
// pinning the reading to a limit.

#include "engine/core/SimuIndicator.h"

class CSimuIndicatorOfMaterial : public CSimuIndicator {
    DECLARE_SERIAL(CSimuIndicatorOfMaterial)

public:
    explicit CSimuIndicatorOfMaterial(DWORD id);

    // The object part, version 0, the settings, material name, phase,
    // reading, last reading and the properties.
    void Serialize(CArchive& ar) override;

    const CString& GetMaterialName() const { return m_materialName; }
    void SetMaterialName(CString name) { m_materialName = std::move(name); }
    int GetPhase() const { return m_phase; }
    void SetPhase(int phase) { m_phase = phase; }

protected:
    CSimuIndicatorOfMaterial();
    // The reading property, in "%".
    void CreateDefaultProperty() override;
    // The material's fraction × 100; 0 when the target is no composition or
    // the material or phase is absent.
    double ReadTarget() override;
    // 5: at most up limit − 20 % of the range; 6: at least low limit + 20 %.
    double ApplyLimitFault(double value) override;
    const std::vector<CString>& FaultList() const override;

private:
    CString m_materialName;
    int m_phase = 0;
};
