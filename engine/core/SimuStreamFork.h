#pragma once

// A device that ends some stream lines and starts others (tee, venturi
// scrubber, multistage compressor). The engine has every fork mix what flowed
// in once per tick, then settle its pressure in a fixed number of sweeps;
// once the lines' flows are known, a fork that holds nothing passes on
// exactly what flowed in.

// How the lines leaving a fork may follow what flows into it.
enum class ForkOutflow {
    // Scaled either way to carry off the inflow: gas lines, whose density
    // follows their pressure, take more or less than came in; where none
    // carries anything yet, opened as the fork's pressure shares the inflow.
    FollowsInflow,
    // Scaled down only: once the devices set their limits, a line carries
    // at most what it does, so the fork passes on no more than its outlets
    // take and refuses the rest where it flows in.
    Limited,
};

class CSimuStreamFork {
public:
    virtual ~CSimuStreamFork() = default;

    virtual void DeterminePressure() = 0;
    virtual void TransferMaterial() = 0;
    virtual bool IsFlowBalanced() = 0;
    // Called after the lines' flows of the tick are settled, again after
    // the devices that hold material limited their lines, and then while
    // any fork changed a flow: true when this one changed a flow. Nothing
    // for a fork that does not pass material on.
    virtual bool PassOnInflow(ForkOutflow) { return false; }
};
