#pragma once

// The texts of an operation rule's actions and conditions, as the step
// shapes, the dialogs and the result show them.

#include "platform/afx/String.h"
#include "scoring/OperationRecords.h"

#include <vector>

// Whether the caption names a switch ("开关" after its first character);
// a switch's action shows and tests no value.
bool IsSwitchCaption(const CString& caption);
// Whether the caption names a valve opening ("阀门开度" after its first
// character), whose value shows with "%".
bool IsValveOpeningCaption(const CString& caption);

// The kind word of an action: "打开", "关闭", "调节", nothing for others.
CString ActionKindWord(int kind);

// Kind word, object caption and the value ("%0.0f", with "%" for a valve
// opening, none for a switch), e.g. "调节FV101-阀门开度50%".
CString FormatActionText(const OperationAction& action);
// Variable, "的变化速率" for a rate-of-change item, the relation word and
// the reference variable or the value ("%.2f"), e.g. "LT-1的变化速率小于0.50".
CString FormatConditionText(const OperationCondition& condition);

// A step's list as the step dialog and the progress list show it: each
// condition's text followed by ";".
CString ConditionListText(const std::vector<OperationCondition>& conditions);
// Each action's word and object caption (no value) followed by ";".
CString ActionListText(const std::vector<OperationAction>& actions);
