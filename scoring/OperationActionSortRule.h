#pragma once

// The action-order step of a rule diagram: its actions must first be done
// in their listed order. When the order is broken the actions earn nothing
// and their text carries a remark.

#include "scoring/OperationRule.h"

#include <map>

class COperationActionSortRule : public COperationRule {
    DECLARE_SERIAL(COperationActionSortRule)

public:
    // The base record; loading reads the order back from it: kept for a
    // complete step unless its stored grade took the actions' score away
    // (one or no action is always in order), not kept for a step that has
    // not completed, as for every such step.
    void Serialize(CArchive& ar) override;
    void ResetForScoring() override;
    // The base test, with a value band for switches too; notes the phase
    // tick at which each action was first found done.
    void CheckActions() override;
    void CalculateActionPart() override;
    CString GetActionStateText() const override;
    // At completion: whether the first-done ticks rise with the action
    // order (unchanged while not every action was done).
    void CheckActionOrder();

    bool orderKept = false;
    // Action position -> the phase tick at which it was first found done.
    std::map<int, int> firstDoneTicks;

protected:
    void OnStepCompleted() override;
};
