#pragma once

// The heat a reboiler's steam gives goes into the liquid it holds, which
// takes no more than brings all of it to the steam's temperature and boils
// it off: a reboiler run nearly dry under a large duty takes little of its
// steam, and heat beyond that would come out of nothing it holds.

#include <string>
#include <vector>

class CMarvoltSimuEngine;
class CSimuReboiler;

class CReboilerHeatAccount {
public:
    // How far the heat may exceed what boils the liquid away, as a share of
    // that: the liquid's vapour is taken at the steam's temperature in
    // place of its bubble point, and its holdup may change during the tick.
    static constexpr double kSlack = 1.0;

    // The plant must be built; its reboilers are read here.
    explicit CReboilerHeatAccount(CMarvoltSimuEngine& engine);

    // Every reboiler whose steam gave more heat in the tick of dt seconds
    // than boils away the liquid it held before or after the tick,
    // described. Call it after every tick.
    std::vector<std::string> Overheated(double dt);

private:
    struct Reboiler {
        CSimuReboiler* device = nullptr;
        double room = 0.0; // J, what boils away its liquid at the end of the last tick
    };
    // J: the liquid it holds brought from its temperature to vapour at its
    // hottest medium.
    static double BoilAwayHeat(CSimuReboiler& reboiler);

    std::vector<Reboiler> m_reboilers;
};

// Fails the test at that tick for the first reboiler that took too much.
void ExpectEveryReboilerHeatHeld(CReboilerHeatAccount& account, double dt, int tick);
