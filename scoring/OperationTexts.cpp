/*
 * Builds display texts by joining fixed Chinese words with the captions and formatted values of
 * the records passed in. The two list functions walk a step's records in order and end each entry
 * with a semicolon, the last one too, so an empty list gives an empty text. No state is kept
 * between calls.
 */
#include "scoring/OperationTexts.h"

#include "scoring/ConditionRelation.h"

namespace {

// Find gives -1 for no match and 0 for a match at the very start, so a caption that consists of
// the word alone does not count.
bool ContainsAfterFirstCharacter(const CString& caption, const char* word)
{
    // In UTF-8 a match can only start on a character's first byte, so any
    // match past byte 0 lies after the first character.
    return caption.Find(word) > 0;
}

} // namespace

bool IsSwitchCaption(const CString& caption)
{
    return ContainsAfterFirstCharacter(caption, "开关");
}

bool IsValveOpeningCaption(const CString& caption)
{
    return ContainsAfterFirstCharacter(caption, "阀门开度");
}

CString ActionKindWord(int kind)
{
    switch (kind) {
    case kActionOpen: return "打开";
    case kActionClose: return "关闭";
    case kActionAdjust: return "调节";
    default: return {};
    }
}

CString FormatActionText(const OperationAction& action)
{
    CString text = ActionKindWord(action.kind) + action.object;
    if (!IsSwitchCaption(action.object)) {
        // Rounded to a whole number: 49.6 on a valve opening shows as "50%".
        text.AppendFormat("%0.0f", action.value);
        if (IsValveOpeningCaption(action.object))
            text += "%";
    }
    return text;
}

CString FormatConditionText(const OperationCondition& condition)
{
    CString text = condition.variable;
    if (condition.steady == 0)
        text += "的变化速率";
    text += RelationWord(condition.relation);
    if (condition.compareWithVariable)
        text += condition.referenceVariable;
    else
        text.AppendFormat("%.2f", condition.value);
    return text;
}

CString ConditionListText(const std::vector<OperationCondition>& conditions)
{
    CString text;
    for (const OperationCondition& condition : conditions)
        text += FormatConditionText(condition) + ";";
    return text;
}

CString ActionListText(const std::vector<OperationAction>& actions)
{
    CString text;
    for (const OperationAction& action : actions)
        text += ActionKindWord(action.kind) + action.object + ";";
    return text;
}
