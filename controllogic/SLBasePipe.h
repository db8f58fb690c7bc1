#pragma once

// CSLBasePipe: the value one link carries from the block at its start (an
// output port) to the block at its end (an input port). The link shape owns
// it and keeps its ends in step with the diagram; the solver marks it while
// it orders the blocks (a link marked before ordering starts is a feedback
// link, read with the value of the previous tick).

#include "platform/afx/AfxTypes.h"

class CSLBaseModule;

class CSLBasePipe {
public:
    CSLBasePipe() = default;
    virtual ~CSLBasePipe() = default;
    CSLBasePipe(const CSLBasePipe&) = delete;
    CSLBasePipe& operator=(const CSLBasePipe&) = delete;

    // The value becomes 0.0; its validity stays. Returns true.
    virtual bool Reset();

    double GetValue() const { return m_dValue; }
    bool IsValid() const { return m_bValid != 0; }
    // A valid value.
    void Put(double value)
    {
        m_bValid = 1;
        m_dValue = value;
    }
    // Invalid; the value keeps the last valid one.
    void Invalidate() { m_bValid = 0; }

    bool IsMarked() const { return m_bMarked != 0; }
    void SetMarked(bool marked) { m_bMarked = marked ? 1 : 0; }

    // The blocks at the two ends (null when an end is on no block) and the
    // number of the port the link ends on.
    CSLBaseModule* GetFromModule() const { return m_pFrom; }
    CSLBaseModule* GetToModule() const { return m_pTo; }
    int GetToPortIndex() const { return m_nToIndex; }
    void SetEnds(CSLBaseModule* from, CSLBaseModule* to, int toPortIndex)
    {
        m_pFrom = from;
        m_pTo = to;
        m_nToIndex = toPortIndex;
    }

private:
    double m_dValue = 0.0;
    BYTE m_bValid = 1;
    BYTE m_bMarked = 0;
    CSLBaseModule* m_pFrom = nullptr;
    CSLBaseModule* m_pTo = nullptr;
    int m_nToIndex = -1;
};
