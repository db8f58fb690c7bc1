#pragma once

// The No. 1 distillation column "1#精馏塔" (engine type 27): sections of
// equilibrium trays over boiling bottom pools, on the tray-column frame. Each
// tray condenses the gas reaching it into its liquid and boils the surplus
// off at the bubble point; each pool holds the liquid inventory and boils it
// off, and pool 1 drives a reboiler hung below it. The column's own activity
// and vapour-pressure coefficients are the components' while it steps; the
// top gas space never lets its outlets take more gas than it holds, and its
// pressure follows the outlets' downstream pressure. 600 Pa across each tray
// and above each pool by default.

#include "engine/models/columns/SimuTrayColumn.h"
#include "engine/thermo/CoefficientSetArchive.h"

class CSimuDISC001Pool;
class CSimuDISC001Tray;

class CSimuDISC001 : public CSimuTrayColumn {
    DECLARE_SERIAL(CSimuDISC001)

public:
    CSimuDISC001();
    explicit CSimuDISC001(DWORD id);

    // Device part, int32 version 1, the reset flag, fourteen numbers, the
    // non-condensable list, the counts with the trays and pools, the
    // locations, the top, bottom and initial gas compositions (the last not
    // in a version-0 record), the four coefficient maps, the properties.
    void Serialize(CArchive& ar) override;
    // The pools' reboiler streams are found anew, and the reboiler the
    // section-1 bottom feeds takes the column's coefficients, whenever it
    // was connected.
    bool DoInitialize() override;
    // The property editor; the trays and pools then take the column's
    // geometry, efficiency and initial state.
    void DoConfigure() override;
    // "综合设置" with the evaporation, non-condensable gas, tower-structure
    // and initial-gas pages.
    void DoParameterConfigure() override;
    void DoSimulationOnce(double dt) override;
    // The frame's cold state; then the top gas space holds the initial gas.
    void ResetSystemCoolCondition() override;

    // Where they differ from the frame's: a section-bottom point above
    // section 1 gives its pool's liquid and the column's contents; a tray
    // point always has material.
    MaterialSet* GetMaterialSet(CSimuConnPoint* point) override;
    MixPMaterialSet* GetMixPMaterialSet(CSimuConnPoint* point) override;

    CSimuDISC001Tray* Tray(std::size_t index) const;
    CSimuDISC001Pool* Pool(std::size_t index) const;
    const MaterialList& GetNonCondenMaterialSet() const { return m_nonCondensables; }
    const MaterialSet& GetInitialGasMaterialSet() const { return m_initialGas; }
    const MaterialSet& GetBottomLiquid() const { return m_liquidSet; }
    const ActivitySet& GetActivitySet() const { return m_activity; }
    const EquilPFacSet& GetEquilPFacSet() const { return m_equilPFac; }
    double GetBoilUp() const { return m_boilUp; }
    double GetTrayEfficiency() const { return m_trayEfficiency; }
    double GetTrayPressureDrop() const { return m_trayPressureDrop; }

protected:
    // The frame's three, the bottom liquid, the top composition, then the
    // numbers (bind indexes 7 to 17).
    void CreateDefaultProperty() override;
    void CreateContentProperties() override;
    // The seven points of the default table at their locations.
    void CreateDefaultComponent() override;
    std::unique_ptr<CSimuColumnTray> MakeTray(std::size_t section) const override;
    std::unique_ptr<CSimuColumnPool> MakePool(std::size_t section) const override;
    // The pools learn the top outlets.
    void AfterStreamsBound() override;

private:
    void InitialiseDefaults();
    // The top pressure is never below what the top outlets' lines need
    // downstream; with no gas held it is that pressure.
    void RaiseTopPressureToOutlets();
    // The solids fed at every inlet this step (mol/s), mixed in the holder's
    // solid composition.
    double GatherSolidFeeds();
    // The reboiler the section-1 bottom outlets feed takes the coefficients.
    void PushCoefficientsToReboiler() const;
    // The trays and pools take the column's settings.
    void ApplyChildSettings();

    double m_trayEfficiency = 0.7;
    double m_designPressure = 101325.0;
    double m_designTemperature = 20.0;
    double m_trayPressureDrop = 600.0; // Pa
    double m_boilUp = 0.0;             // mol/s, the gas leaving pool 1
    MaterialList m_nonCondensables;
    MaterialSet m_initialGas;
    ActivitySet m_activity;
    ActivitySet m_restoreActivity;
    EquilPFacSet m_equilPFac;
    EquilPFacSet m_restoreEquilPFac;
};
