#pragma once

// A device that ends some stream lines and starts others (tee, venturi
// scrubber, multistage compressor). The engine has every fork mix what flowed
// in once per tick, then settle its pressure in a fixed number of sweeps.

class CSimuStreamFork {
public:
    virtual ~CSimuStreamFork() = default;

    virtual void DeterminePressure() = 0;
    virtual void TransferMaterial() = 0;
    virtual bool IsFlowBalanced() = 0;
};
