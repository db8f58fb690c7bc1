#pragma once

// The synchronisation bar of the operation network: copies its one input
// onto its two outputs (index 0 and 1), the only way a signal fans out.

#include "scoring/OperationBaseModule.h"

class CLogicParaFunction : public COperationBaseModule {
public:
    // Ports: input (0, 0), first output (1, 0), second output (1, 1).
    CLogicParaFunction();

    bool RunOnce() override;
    bool InitConnections() override;

    COpeartionLink* GetInputLink() const { return m_input; }

private:
    COpeartionLink* m_input = nullptr;
    COpeartionLink* m_firstOutput = nullptr;
    COpeartionLink* m_secondOutput = nullptr;
};
