#pragma once

// The action-order step of a rule diagram: its actions must first be done
// in their listed order. When the order is broken the actions earn nothing
// and their text carries a remark.

#include "scoring/OperationRule.h"

#include <map>

class COperationActionSortRule : public COperationRule {
    DECLARE_SERIAL(COperationActionSortRule)

public:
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
