/*
 * Creates the shared run state on the first Scoring() call.
 */
#include "scoring/ScoringState.h"

ScoringState& Scoring()
{
    static ScoringState state;
    return state;
}
