/*
 * Stores a step, lets a dialog edit it, ties it to its neighbours through link signals and words
 * its progress for display. Loading and editing both work on a spare plain rule that Assign copies
 * into the live one at the end, so links, ticks and a kind's own fields are left alone.
 * InitConnections has to bind the links before RunOnce can follow the input signal; RunOnce turns
 * that signal into orderMet, which ScoreStep waits for. The state texts read the met, done and
 * unanswered fields that the tests leave behind.
 */
#include "scoring/OperationRule.h"

#include "platform/afx/Archive.h"
#include "scoring/DraskelDialogs.h"
#include "scoring/EditedAfterRun.h"
#include "scoring/OpeartionLink.h"
#include "scoring/OperationPortError.h"
#include "scoring/OperationTexts.h"

#include <algorithm>
#include <memory>

IMPLEMENT_SERIAL(COperationRule, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

// The bytes of the shortest stored records, their texts empty.
constexpr std::uint64_t kMinConditionBytes = 2 * 1 + 8 * 4 + 3 * 8;
// A condition takes at least 58 bytes: two empty texts, eight ints and three doubles. The end
// condition and the score add 45, which makes 103. Both figures must follow any change to the
// serialized fields.
constexpr std::uint64_t kMinRequirementBytes = kMinConditionBytes + 1 + 3 * 4 + 4 * 8;
// One empty text, one bool, six ints and four doubles: 58 bytes.
constexpr std::uint64_t kMinActionBytes = 1 + 1 + 6 * 4 + 4 * 8;

void SerializeCondition(CArchive& ar, OperationCondition& c)
{
    if (ar.IsStoring())
        ar << c.variable << c.variableIndex << c.relation << c.referenceVariable << c.referenceIndex << c.value
           << c.compareWithVariable << c.rangeForm << c.upperDeviation << c.lowerDeviation << c.duration << c.steady
           << c.met;
    else
        ar >> c.variable >> c.variableIndex >> c.relation >> c.referenceVariable >> c.referenceIndex >> c.value >>
            c.compareWithVariable >> c.rangeForm >> c.upperDeviation >> c.lowerDeviation >> c.duration >> c.steady >>
            c.met;
}

void SerializeRequirement(CArchive& ar, OperationCondition& r)
{
    // A requirement's record begins with a full condition record, so a change to the condition
    // layout moves the requirement's fields too.
    SerializeCondition(ar, r);
    // The end variable comes before the custom-end flag.
    if (ar.IsStoring())
        ar << r.score << r.endVariable << r.customEnd << r.endRelation << r.endValue << r.endRangeForm
           << r.endUpperDeviation << r.endLowerDeviation;
    else
        ar >> r.score >> r.endVariable >> r.customEnd >> r.endRelation >> r.endValue >> r.endRangeForm >>
            r.endUpperDeviation >> r.endLowerDeviation;
}

void SerializeAction(CArchive& ar, OperationAction& a)
{
    // Both branches must list the fields in the same order, since the record carries no field
    // names.
    if (ar.IsStoring())
        ar << a.kind << a.object << a.objectIndex << a.value << a.valueGiven << a.rangeForm << a.upperDeviation
           << a.lowerDeviation << a.minimumDuration << a.completionTime << a.done << a.score;
    else
        ar >> a.kind >> a.object >> a.objectIndex >> a.value >> a.valueGiven >> a.rangeForm >> a.upperDeviation >>
            a.lowerDeviation >> a.minimumDuration >> a.completionTime >> a.done >> a.score;
}

template <typename Record>
void SerializeList(CArchive& ar, std::vector<Record>& list, std::uint64_t minRecordBytes,
                   void (*serialize)(CArchive&, Record&))
{
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(list.size());
        for (Record& record : list)
            serialize(ar, record);
        return;
    }
    std::int32_t count = 0;
    ar >> count;
    // The count is checked before the list is sized by it; a negative one would become a huge size
    // in the cast below.
    ar.CheckCount(count, minRecordBytes);
    // Fresh records give the fields that are not stored, such as unanswered, their defaults.
    list.assign(static_cast<std::size_t>(count), Record{});
    for (Record& record : list)
        serialize(ar, record);
}

// Each item takes the result of the first item held before that tests the
// same (each held item serves once); a new one is unanswered when the run
// would have tested it.
template <typename Item>
void CarryOver(std::vector<Item>& items, const std::vector<Item>& held, bool tested, int Item::*result)
{
    // Marks the held items already used, so duplicates pair off in order. If two equal tests were
    // held with results 1 and 0, the first equal item takes 1, the second 0, and a third counts as
    // new.
    std::vector<bool> served(held.size(), false);
    for (Item& item : items) {
        std::size_t i = 0;
        while (i < held.size() && (served[i] || !SameTest(item, held[i])))
            ++i;
        if (i < held.size()) {
            served[i] = true;
            item.*result = held[i].*result;
            // An item that was unanswered before the edit stays so until it is tested.
            item.unanswered = held[i].unanswered;
        } else {
            item.*result = 0;
            item.unanswered = tested;
        }
    }
}

// The remark line of a list that holds an item the run cannot answer.
template <typename Item>
CString UnansweredNote(const std::vector<Item>& items)
{
    const bool any = std::any_of(items.begin(), items.end(), [](const Item& item) { return item.unanswered; });
    return any ? CString("备注：") + kUnansweredRemark : CString();
}

// The lines of a list, each ending in a line break when lastBreak is set,
// all but the last otherwise.
template <typename Record, typename Line>
CString JoinLines(const std::vector<Record>& records, Line line, bool lastBreak)
{
    CString text;
    for (std::size_t i = 0; i < records.size(); ++i) {
        text += line(records[i]);
        if (lastBreak || i + 1 < records.size())
            text += "\n";
    }
    return text;
}

} // namespace

COperationRule::COperationRule()
{
    // The input comes first, at position 0, and the output at position 1; code that attaches links
    // by position relies on this order.
    Ports().AddPort(kInputPort, 0);
    Ports().AddPort(kOutputPort, 0);
}

// A new setting or progress field must be added here as well, or it would be lost both on loading
// and after the dialog, which hand their results over through this copy.
void COperationRule::Assign(const COperationRule& other)
{
    text = other.text;
    totalScore = other.totalScore;
    orderScore = other.orderScore;
    conditionScore = other.conditionScore;
    actionScore = other.actionScore;
    requirementScore = other.requirementScore;
    orderPart = other.orderPart;
    conditionPart = other.conditionPart;
    actionPart = other.actionPart;
    requirementPart = other.requirementPart;
    policy = other.policy;
    conditions = other.conditions;
    requirements = other.requirements;
    actions = other.actions;
    state = other.state;
    orderMet = other.orderMet;
}

void COperationRule::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << text << orderScore << conditionScore << actionScore << requirementScore << orderPart << conditionPart
           << actionPart << requirementPart << totalScore << policy << orderMet << state;
        SerializeList(ar, conditions, kMinConditionBytes, SerializeCondition);
        SerializeList(ar, requirements, kMinRequirementBytes, SerializeRequirement);
        SerializeList(ar, actions, kMinActionBytes, SerializeAction);
        return;
    }
    // Read aside: a damaged record leaves the rule as it was.
    const auto read = std::make_unique<COperationRule>();
    // The order must match the storing branch above, where the total follows the four parts
    // although FinalScore computes it last.
    ar >> read->text >> read->orderScore >> read->conditionScore >> read->actionScore >> read->requirementScore >>
        read->orderPart >> read->conditionPart >> read->actionPart >> read->requirementPart >> read->totalScore >>
        read->policy >> read->orderMet >> read->state;
    SerializeList(ar, read->conditions, kMinConditionBytes, SerializeCondition);
    SerializeList(ar, read->requirements, kMinRequirementBytes, SerializeRequirement);
    SerializeList(ar, read->actions, kMinActionBytes, SerializeAction);
    // Reached only when no read threw. The spare rule is a plain one, so a derived kind fills its
    // own fields after this call.
    Assign(*read);
}

bool COperationRule::DoConfig()
{
    // The dialog edits a plain rule, never the kind.
    const auto copy = std::make_unique<COperationRule>();
    copy->Assign(*this);
    if (!DraskelDialogs().EditOperationRule(*copy))
        return false;
    // Must come before Assign: it compares the edited lists with this rule's old ones, which
    // Assign overwrites.
    copy->KeepWhatTheRunFound(*this);
    Assign(*copy);
    return true;
}

void COperationRule::KeepWhatTheRunFound(const COperationRule& before)
{
    // A waiting step tests its conditions once its order is met; the
    // actions and requirements are tested once it began.
    const bool began = state != kRuleWaiting;
    // The state and orderMet read here are the edited copy's own, taken over from the live rule by
    // Assign. With the order met but the step still waiting, a new condition becomes unanswered,
    // while a new action is merely not done.
    CarryOver(conditions, before.conditions, began || orderMet != 0, &OperationCondition::met);
    CarryOver(requirements, before.requirements, began, &OperationCondition::met);
    CarryOver(actions, before.actions, began, &OperationAction::done);
}

bool COperationRule::RunOnce()
{
    // The output follows the state on each tick: it goes up once the step is complete and is held
    // down while it is in progress. A waiting step leaves the link's signal as it finds it.
    if (state == kRuleComplete)
        SetSignal(m_output, true);
    else if (state == kRuleInProgress)
        SetSignal(m_output, false);
    else if (state == kRuleWaiting && (!m_input || m_input->signal))
        orderMet = 1;
    return true;
}

bool COperationRule::InitConnections()
{
    // Cleared first because ports without links are not visited below; a link removed since the
    // last call would otherwise stay bound.
    m_output = m_input = nullptr;
    ForEachBoundPort([this](const OperationPort& port, COpeartionLink* link) {
        if (port.direction == kOutputPort)
            m_output = link;
        else if (port.direction == kInputPort)
            m_input = link;
        else
            throw COperationPortError(kUnsupportedPort);
    });
    return true;
}

CString COperationRule::GetDisplayText() const
{
    CString shown;
    for (const OperationAction& action : actions)
        shown += FormatActionText(action) + ";\n";
    return shown;
}

// Settings and item scores stay. The four parts also keep their old values until FinalScore
// computes them again, and the ticks until the next transitions.
void COperationRule::ResetForScoring()
{
    state = kRuleWaiting;
    totalScore = 0.0;
    orderMet = 0;
    for (OperationCondition& condition : conditions) {
        condition.met = 0;
        condition.unanswered = false;
    }
    for (OperationCondition& requirement : requirements) {
        requirement.met = 0;
        requirement.unanswered = false;
    }
    for (OperationAction& action : actions) {
        action.done = 0;
        action.unanswered = false;
    }
}

CString COperationRule::GetOrderStateText() const
{
    return orderMet ? "满足" : "不满足";
}

CString COperationRule::GetConditionStateText() const
{
    // The last line gets no break here, so the remark has to bring its own in front.
    CString text = JoinLines(
        conditions,
        [](const OperationCondition& c) { return FormatConditionText(c) + (c.met == 1 ? "：满足" : "：不满足"); },
        false);
    if (const CString note = UnansweredNote(conditions); !note.IsEmpty())
        text += "\n" + note;
    return text;
}

CString COperationRule::ActionStateLines(bool lastBreak) const
{
    CString text = JoinLines(
        actions, [](const OperationAction& a) { return FormatActionText(a) + "：" + (a.done == 1 ? "完成" : "未完成"); },
        lastBreak);
    // The break goes on the side that the lines leave open: after the remark when each line
    // already ends in one, before it otherwise.
    if (const CString note = UnansweredNote(actions); !note.IsEmpty())
        text += lastBreak ? note + "\n" : "\n" + note;
    return text;
}

CString COperationRule::GetActionStateText() const
{
    return ActionStateLines(true);
}

CString COperationRule::GetRequirementStateText() const
{
    // An empty list counts as met, so a step without requirements reads "满足".
    const bool allMet = std::all_of(requirements.begin(), requirements.end(),
                                    [](const OperationCondition& r) { return r.met == 1; });
    if (allMet)
        return "满足";
    const CString note = UnansweredNote(requirements);
    return note.IsEmpty() ? CString("不满足") : "不满足\n" + note;
}
