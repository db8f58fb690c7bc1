#pragma once

// An operation step guide: numbered steps, each with a text and a done
// mark the trainee ticks. The list is keyed by step number; once the
// configuration dialog applied it, the keys are 1..n without gaps.

#include "platform/afx/String.h"

#include <map>

class CArchive;

struct StepGuideStep {
    int m_nNumber = 0;
    CString m_strText;
    bool m_bDone = false;
};

using StepGuideList = std::map<int, StepGuideStep>;

// The count, then per step in key order: number, text, done (one byte).
void WriteStepGuideList(CArchive& ar, const StepGuideList& list);
// Each step read is filed under its number; a later step with the same
// number replaces an earlier one.
StepGuideList ReadStepGuideList(CArchive& ar);
