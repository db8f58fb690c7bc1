#pragma once

// A device that ends some stream lines and starts others (tee, venturi
// scrubber, multistage compressor). The engine has every fork mix what flowed
// in once per tick, then settle its pressure in a fixed number of sweeps;
// once the lines' flows are known, a fork that holds nothing passes on
// exactly what flowed in.

class CSimuStreamFork {
public:
    virtual ~CSimuStreamFork() = default;

    virtual void DeterminePressure() = 0;
    virtual void TransferMaterial() = 0;
    virtual bool IsFlowBalanced() = 0;
    // Called after the lines' flows of the tick are settled and before the
    // devices step, again while any fork changed a flow: true when this one
    // changed a flow. Nothing for a fork that does not pass material on.
    virtual bool PassOnInflow() { return false; }
};
