#pragma once

// The basic operation step of a rule diagram. Besides the base rule's
// scoring it checks that the trainee did not act out of turn: no open
// action's object changed during the samples before the step began, and the
// order and process conditions still hold when it completes. When either
// fails the actions earn nothing and their text carries a remark.

#include "scoring/OperationRule.h"

class COperationNormalRule : public COperationRule {
    DECLARE_SERIAL(COperationNormalRule)

public:
    // The base record; loading reads the two checks back from it: the
    // conditions held when a complete step's stored order and conditions
    // (tested again at its completion) are met, and the actions were
    // untouched unless the stored grade took their score away for no other
    // reason.
    void Serialize(CArchive& ar) override;
    void ResetForScoring() override;
    void CalculateActionPart() override;
    CString GetActionStateText() const override;
    // 0 at the first open action whose object changed between the sixth
    // sample and the sixth-from-last of the samples before the start tick
    // (only when more than 15 of them exist), else 1.
    int CheckActionsUntouched() const;

    // At completion the order and all process conditions still held.
    int conditionsHeld = 1;
    // When the step began no open action's object had been touched.
    int actionsUntouched = 1;

protected:
    void OnStepCompleted() override;
    void OnStepStarted() override;
};
