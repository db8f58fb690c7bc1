#pragma once

// How the scoring module reads process values: a list of watched tags, each
// with a history sampled once per simulation tick. The workbench implements
// it; scoring never owns it.

#include "platform/afx/String.h"

#include <vector>

class CArchive;

class CScoreSystemDataAgent {
public:
    virtual ~CScoreSystemDataAgent() = default;

    // Prepares the tags before a run.
    virtual void DoTagInitialize() = 0;
    // Appends the current value of every tag to its history.
    virtual void RefreshTagValues() = 0;
    virtual void Serialize(CArchive& ar) = 0;
    // The newest sample of a tag; 0.0 for an unknown tag or one without
    // samples.
    virtual double GetTagValue(int index) = 0;
    // The last count samples, oldest first (all of them when fewer).
    virtual std::vector<double> GetTagValues(int index, int count) = 0;
    // The index of the tag with exactly this name, -1 when none.
    virtual int GetTagIndex(CString name) = 0;
    // Lets the user pick an item and registers it; its caption, or empty.
    virtual CString SelectTag() = 0;

    // 1 after every simulation tick; the scoring timer works only while it
    // is set and clears it. 0 at the start of every run.
    int newSample = 0;
};
