#pragma once

// The energy account of the devices of a plant whose law is an enthalpy
// balance and which hold nothing: the tees, which mix what flows in and hand
// it on, and the exchangers that pass both their sides through, the heat
// one side gives being the heat the other takes (every
// CSimuHeatExchangerFrame that is no CSimuMaterialHoldup; not the column's
// reboiler, which its pool drives, nor condenser B, whose cooling water
// takes the duty its rating gives whatever its feed gives up). What the
// lines bring into each of them equals what leaves it:
//
//   brought - left = 0
//
// summed over the ticks as the streams at its points carried it (mole flow
// times molar enthalpy, in by each point's direction). A tee closes its
// account every tick, to rounding and, where a recycle loop is torn at one
// of its inlets, to what the loop's solve leaves there: the tee mixed what
// that inlet brought a round before the solve stopped, and the stream may
// have moved by the solve's temperature tolerance since (its heat capacity
// flow times that tolerance, each tick). An exchanger lags its outlet temperatures behind its
// rating, so its sides balance only once its flows and temperatures have
// settled: its account is taken over a run left to its control loops,
// against the heat it exchanged (the larger of what its sides gave and
// took), or, where it exchanged next to nothing, a thousandth of the
// enthalpy carried through it.

#include <string>
#include <vector>

class CMarvoltSimuEngine;
class CSimuConnDevice;
class CSimuConnPoint;

class CPlantEnergyAccount {
public:
    // How far a tee's account may be out, as a share of what it took in.
    static constexpr double kTeeTolerance = 1e-9;
    // How far an exchanger's may be out over a settled run, as a share of
    // its scale.
    static constexpr double kExchangerTolerance = 0.02;
    static constexpr double kCarriedShare = 1e-3;

    struct Account {
        CSimuConnDevice* device = nullptr;
        bool tee = false;
        // J, what the lines brought in and carried out.
        double brought = 0.0;
        double left = 0.0;
        // J, the size of what was brought (each inflow's |F h| dt).
        double carried = 0.0;
        // J, what each side gained (out less in), by its inlet's place.
        std::vector<double> sides;
        // A tee's inlets where a recycle loop is torn, and what the loop's
        // solve may have left them out by (J).
        std::vector<CSimuConnPoint*> tornInlets;
        double tornLeeway = 0.0;

        double Imbalance() const { return brought - left; }
        // What the imbalance is measured against: for a tee what it took
        // in; for an exchanger the heat one side gave and the other took,
        // at least kCarriedShare of what it carried.
        double Scale() const;
        double Tolerance() const { return tee ? kTeeTolerance : kExchangerTolerance; }
        // J, how far the account may be out.
        double Leeway() const { return Tolerance() * Scale() + tornLeeway; }
    };

    // The plant must be built and initialised; its devices, and where its
    // recycle loops are torn, are found here.
    explicit CPlantEnergyAccount(CMarvoltSimuEngine& engine);

    // Counts what the streams carried in the step just taken (dt seconds).
    void CountStep(double dt);
    // The exchangers' accounts start again from what the lines carry from
    // now on (the tees' go on): for a run whose start is settled.
    void OpenExchangers();

    const std::vector<Account>& Accounts() const { return m_accounts; }
    // Every account out by more than its tolerance, described: the tees'
    // always, the exchangers' where the run is settled.
    std::vector<std::string> OpenAccounts(bool settled) const;
    std::string Described() const;

private:
    std::vector<Account> m_accounts;
};

// Fails the test at that tick for the first account out of its tolerance
// (the exchangers' only where the run is settled).
void ExpectEveryEnergyAccountClosed(const CPlantEnergyAccount& account, bool settled, int tick);
