/*
 * Copies, stores and resets a scoring phase together with its rules. Two templates do the list
 * work for the three owned rule kinds, leaning on each kind's own CopyFrom and Serialize. The
 * operation rules are only pointed at: they are reset here but neither copied nor written.
 */
#include "scoring/ScorePhase.h"

#include "platform/afx/Archive.h"
#include "scoring/OperationRule.h"

namespace {

// The bytes of the shortest stored rule of each kind: its texts empty, no
// rows.
constexpr std::uint64_t kMinQualityRuleBytes = 3 * 1 + 8 * 4 + 14 * 8;
// Three texts of at least one byte, seven ints with the band count among them, and seven doubles.
// A field added to CSafetyRule::Serialize changes this sum.
constexpr std::uint64_t kMinSafetyRuleBytes = 3 * 1 + 7 * 4 + 7 * 8;
constexpr std::uint64_t kMinAccumulativeRuleBytes = 3 * 1 + 7 * 4 + 5 * 8;

template <typename Rule>
std::vector<std::unique_ptr<Rule>> CloneRules(const std::vector<std::unique_ptr<Rule>>& rules)
{
    std::vector<std::unique_ptr<Rule>> copies;
    copies.reserve(rules.size());
    for (const auto& rule : rules) {
        auto copy = std::make_unique<Rule>();
        copy->CopyFrom(*rule);
        copies.push_back(std::move(copy));
    }
    return copies;
}

template <typename Rule>
void SerializeRules(CArchive& ar, std::vector<std::unique_ptr<Rule>>& rules, std::uint64_t minRuleBytes)
{
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(rules.size());
        for (const auto& rule : rules)
            rule->Serialize(ar);
        return;
    }
    std::int32_t count = 0;
    ar >> count;
    // Checked before the old list is cleared and before any rule is built, so a refused count
    // leaves the list as it was.
    ar.CheckCount(count, minRuleBytes);
    rules.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        auto rule = std::make_unique<Rule>();
        rule->Serialize(ar);
        rules.push_back(std::move(rule));
    }
}

} // namespace

CString ScorePhase::NewPhaseName(std::size_t phasesBefore)
{
    CString name;
    name.Format("第%zu阶段", phasesBefore + 1);
    return name;
}

// The owning pointers rule out a plain copy, so the fields are listed by hand; one added to the
// struct has to be added here too.
ScorePhase ScorePhase::Clone() const
{
    ScorePhase copy;
    copy.name = name;
    copy.qualityRules = CloneRules(qualityRules);
    copy.safetyRules = CloneRules(safetyRules);
    copy.accumulativeRules = CloneRules(accumulativeRules);
    copy.minutes = minutes;
    copy.elapsedTicks = elapsedTicks;
    copy.finished = finished;
    copy.startHere = startHere;
    copy.disturbed = disturbed;
    copy.operationWeight = operationWeight;
    copy.ruleWeight = ruleWeight;
    copy.spare = spare;
    return copy;
}

void ScorePhase::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << name << finished << startHere << minutes << elapsedTicks << operationWeight << ruleWeight << disturbed
           << spare;
    else
        ar >> name >> finished >> startHere >> minutes >> elapsedTicks >> operationWeight >> ruleWeight >>
            disturbed >> spare;
    SerializeRules(ar, qualityRules, kMinQualityRuleBytes);
    SerializeRules(ar, safetyRules, kMinSafetyRuleBytes);
    SerializeRules(ar, accumulativeRules, kMinAccumulativeRuleBytes);
}

void ScorePhase::ResetForScoring()
{
    // The settings, such as minutes, weights and startHere, stay as they are, and so does the
    // disturbed mark.
    finished = 0;
    spare = 0;
    elapsedTicks = 0;
    for (const auto& rule : qualityRules)
        rule->Reset();
    for (const auto& rule : safetyRules)
        rule->Reset();
    for (const auto& rule : accumulativeRules)
        rule->Reset();
    for (COperationRule* rule : operationRules)
        rule->ResetForScoring();
}
