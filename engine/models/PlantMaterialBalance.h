#pragma once

// The material account of a whole plant, component by component, in moles:
// what the sources fed and the sinks drew through their pipes, what the
// devices hold, what reactions converted (used up, negative for what they
// made), what models dropped on purpose (see CSimuMaterialHoldup) and what
// returns of the plant to its cold state ("模型回冷态") cleared out of the
// holders. Taken after each step, it closes to 0 when no model makes or
// loses material:
//
//   fed - drawn - (held now - held at the opening) - converted - dropped
//       - cleared = 0
//
// It only reads the engine: the streams' flows and contents at the
// boundary devices' points, the holdups and dropped tallies of the models
// that hold material and the reactors' tallies of what reacted.

#include "engine/thermo/MaterialSet.h"

#include <vector>

class CBaseQuorvel;

class CPlantMaterialBalance {
public:
    // One component's account, mol.
    struct Account {
        CSimuMaterial* material = nullptr;
        double fed = 0.0;
        double drawn = 0.0;
        double heldAtOpening = 0.0;
        double held = 0.0;
        double converted = 0.0;
        double dropped = 0.0;
        double cleared = 0.0;

        // fed - drawn - (held - heldAtOpening) - converted - dropped -
        // cleared.
        double Imbalance() const;
        // The largest of the amounts the account is made of; what an
        // imbalance is measured against.
        double Scale() const;
    };

    explicit CPlantMaterialBalance(CBaseQuorvel& engine);

    // The plant as it stands becomes the opening stock; the tallies of what
    // flowed start again from 0.
    void Open();
    // Counts what crossed the plant's boundaries in the step just taken
    // (dt seconds) and takes the holdups and conversions as they stand.
    void CountStep(double dt);
    // Takes the plant just returned to its cold state, before its next
    // step: what the holders held and hold no more counts as cleared, and
    // the tallies of what reacted and was dropped, which the models start
    // again from 0, carry on from where they stood.
    void CountColdReset();

    // Every component that was fed, drawn, held or converted, by material
    // ID.
    std::vector<Account> Accounts() const;
    // The largest |imbalance| / scale over the components, 0 when nothing
    // moved at all; not finite when an amount is not.
    double WorstRelativeImbalance() const;

private:
    // What the models hold and what they converted and dropped so far.
    struct Stock {
        MaterialSet held;
        MaterialSet converted;
        MaterialSet dropped;
    };
    Stock StockNow() const;

    CBaseQuorvel& m_engine;
    MaterialSet m_fed;
    MaterialSet m_drawn;
    MaterialSet m_cleared;
    Stock m_opening;
    Stock m_now;
};
