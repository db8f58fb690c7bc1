#pragma once

#include "trend/PointsCollection.h"

// What a graph is made with.
struct GraphOptions {
    // The limit stored in the graph record.
    int pointLimit = CPointsCollection::kDefaultMaxPoints;
    // The frame keeps its tool-bar states current on a timer of its own
    // (for graphs shown in modal dialogs).
    bool idleUpdate = false;
    // The stand-alone trend library's graph: curves in slots the caller
    // chooses, each with axis settings of its own; the window's value-axis
    // settings go with the current value ruler; values read with four
    // decimals; no legend strip under the plot but a legend bar and a bar
    // of the current curve's points beside it; no text export or ISE.
    bool standAlone = false;
};
