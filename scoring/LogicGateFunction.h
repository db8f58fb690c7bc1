#pragma once

// The AND and OR gates of the operation network: two inputs (index 0 and 1)
// and one output. A missing input reads as false; without an output link a
// gate changes nothing.

#include "scoring/OperationBaseModule.h"

class CLogicGateFunction : public COperationBaseModule {
public:
    bool RunOnce() override;
    bool InitConnections() override;

    COpeartionLink* GetOutputLink() const { return m_output; }

protected:
    // Ports: input A (0, 0), input B (0, 1), output (1, 0).
    CLogicGateFunction();
    virtual bool Combine(bool a, bool b) const = 0;

private:
    COpeartionLink* m_output = nullptr;
    COpeartionLink* m_inputA = nullptr;
    COpeartionLink* m_inputB = nullptr;
};

class CLogicAndFunction final : public CLogicGateFunction {
protected:
    bool Combine(bool a, bool b) const override { return a && b; }
};

class CLogicOrFunction final : public CLogicGateFunction {
protected:
    bool Combine(bool a, bool b) const override { return a || b; }
};
