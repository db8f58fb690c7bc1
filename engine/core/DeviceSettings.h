#pragma once

// What a device hands the settings dialog "综合设置" and takes back: the
// pages it wants raised, and its data for each. The dialog edits a copy;
// the device reads back, on OK, only what it gave (see
// CSimuEngineDialogs::EditDeviceSettings).

#include "engine/core/ConnPointPositionSet.h"
#include "engine/core/ConnPointRoleRule.h"
#include "engine/thermo/CoefficientSetArchive.h"
#include "engine/thermo/ConnPointLocationSet.h"
#include "engine/thermo/MaterialSet.h"
#include "platform/afx/String.h"

#include <vector>

// The contents a vessel starts from after a reset, as the initial-level page
// edits them: a composition and a share for each of liquid, gas and solid,
// and the level in %.
struct InitialLiquidContents {
    struct Phase {
        MaterialPhaseState phase = MATERIAL_PHASE_LIQUID;
        MaterialSet composition;
        double share = 0.0;
        bool operator==(const Phase&) const = default;
    };
    std::vector<Phase> phases;
    double level = 0.0;
    bool operator==(const InitialLiquidContents&) const = default;
};

struct CSimuDeviceSettings {
    // The nine pages, in member order; only raised pages are shown, each
    // editing the data named beside it.
    bool m_bConnPointPosition = false;    // connPointPositions, offering connPointPositionNames
    bool m_bTowerSet = false;             // sectionTrayCounts, connPointLocations
    bool m_bEvaporationPara = false;      // activity, equilPFac
    bool m_bHenry = false;                // henrySections
    bool m_bExtraction = false;           // phaseEquilFac
    bool m_bSeparation = false;           // separatorEfficiencies (fractions of 1)
    bool m_bNonCondenMaterial = false;    // nonCondenMaterials
    bool m_bInitialGasMaterial = false;   // initialGas (mole fractions)
    bool m_bInitialLiquidMaterial = false; // initialLiquid
    // The pages show their data and offer no edit: the device keeps none
    // of what the dialog leaves, and the dialog says so.
    bool showOnly = false;

    ConnPointPositionSet connPointPositions;
    std::vector<CString> connPointPositionNames;
    // What the names must keep; the page refuses an assignment that breaks
    // it (no rule: any names).
    CConnPointRoleRule connPointRoles;
    SectionTrayCounts sectionTrayCounts;
    // The fewest trays a section may have; the tower page refuses fewer.
    int minSectionTrayCount = 1;
    // Whether the column keeps the number of sections it has: the tower page
    // then offers no way to add or delete one.
    bool fixedSectionCount = false;
    ConnPointLocationSet connPointLocations;
    ActivitySet activity;
    EquilPFacSet equilPFac;
    HenrySectionSet henrySections;
    PhaseEquilFacSet phaseEquilFac;
    MaterialSet separatorEfficiencies;
    MaterialList nonCondenMaterials;
    MaterialSet initialGas;
    InitialLiquidContents initialLiquid;

    // Filled on OK for the evaporation and extraction pages: for every
    // component of activity, equilPFac and phaseEquilFac, what the bank's
    // component of that ID holds at that moment.
    ActivitySet oldActivity;
    EquilPFacSet oldEquilPFac;
    PhaseEquilFacSet oldPhaseEquilFac;

    // Takes the data of the raised pages from the edited settings (the
    // flags and the offered names stay), and fills the old-coefficient maps
    // from the bank.
    void TakeEditedPages(const CSimuDeviceSettings& edited);
};
