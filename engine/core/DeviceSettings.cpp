/*
 * Copies page data back from an edited copy, one block for each page flag. The flags tested are
 * the receiving object's own, so a flag changed in the copy has no effect, and data of an unraised
 * page keeps its old value.
 */
#include "engine/core/DeviceSettings.h"

#include "engine/thermo/BankCoefficients.h"

void CSimuDeviceSettings::TakeEditedPages(const CSimuDeviceSettings& edited)
{
    if (m_bConnPointPosition)
        connPointPositions = edited.connPointPositions;
    if (m_bTowerSet) {
        sectionTrayCounts = edited.sectionTrayCounts;
        connPointLocations = edited.connPointLocations;
    }
    if (m_bEvaporationPara) {
        activity = edited.activity;
        equilPFac = edited.equilPFac;
        // Built from the sets just taken, so these lines must follow the copies above.
        oldActivity = BankActivityOf(activity);
        oldEquilPFac = BankEquilPFacOf(equilPFac);
    }
    if (m_bHenry)
        henrySections = edited.henrySections;
    if (m_bExtraction) {
        phaseEquilFac = edited.phaseEquilFac;
        oldPhaseEquilFac = BankPhaseEquilFacOf(phaseEquilFac);
    }
    if (m_bSeparation)
        separatorEfficiencies = edited.separatorEfficiencies;
    if (m_bNonCondenMaterial)
        nonCondenMaterials = edited.nonCondenMaterials;
    if (m_bInitialGasMaterial)
        initialGas = edited.initialGas;
    if (m_bInitialLiquidMaterial)
        initialLiquid = edited.initialLiquid;
}
