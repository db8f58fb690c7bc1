#pragma once

// CSLBaseSinkModule: the base of the blocks that end a diagram's signals
// (data output, output to the DCS): the solver computes them last in every
// tick. A sink reads the first link on its port and writes what it reads
// out of the diagram (SetOutputData). It writes only while it is configured
// (judged when the solver binds it) and its input is valid; the input is
// judged anew every tick, and a value that is no finite number counts as
// invalid, so nothing non-finite ever leaves the diagram. A sink does not
// consult its enabled flag.

#include "controllogic/SLBaseModule.h"

class CSLBaseSinkModule : public CSLBaseModule {
public:
    CSLBaseSinkModule();

    // GetInputData, then SetOutputData; true.
    bool Calculate() override;
    // Not configured: false. No input link: true. Otherwise the output
    // becomes the input's value and valid, or invalid when the input is;
    // true.
    bool GetInputData() override;
    // The first link on the block's port is its input; then the
    // configuration test (IsConfigured), which tells the user what is
    // missing. True.
    bool InitConnections() override;
    // The configuration judged again without a word (where the block
    // writes may have gone or come back since it was bound): a block that
    // does not know where to write writes nothing and shows its output
    // invalid.
    void JudgeConfiguration();

    CSLBasePipe* GetInputPipe() const { return m_pInPipe; }
    bool IsWriteAllowed() const { return m_bConfigured && m_bOutputValid != 0; }

protected:
    // Whether the block knows where to write; a block that does not is
    // told to the user once per binding (GetMissingConfigText).
    virtual bool IsConfigured() const = 0;
    virtual const char* GetMissingConfigText() const = 0;

    CSLBasePipe* m_pInPipe = nullptr;
    bool m_bConfigured = false;
};
