#include "tests/support/exercise/ExerciseScoring.h"

#include "dcs/DCSPageKey.h"
#include "dcs/HaldrinState.h"
#include "dcs/StepGuideManager.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/Haldrin.h"
#include "engine/core/SimuProperty.h"
#include "platform/diagramkit/FOPortShape.h"
#include "scoring/Draskel.h"
#include "scoring/OperationRecords.h"
#include "scoring/OperationRule.h"
#include "scoring/ScoringState.h"
#include "scoring/ui/DraskelDoc.h"
#include "scoring/ui/ExtDataModel.h"
#include "scoring/ui/OperationStepShapes.h"
#include "scoring/ui/RuleDiagramTypes.h"
#include "tests/support/exercise/ReferencePlant.h"
#include "workbench/EvalutionSystemAgent.h"
#include "workbench/VelmoraProject.h"

#include <stdexcept>

namespace {

// The safety rule's awards: within the limits, past high or low, past
// high-high or low-low.
constexpr double kWithinLimits = 10.0;
constexpr double kBeyondInnerLimit = 5.0;
constexpr double kBeyondOuterLimit = 0.0;
// How far from its target a step's value may be, in percent.
constexpr double kStepBand = 10.0;

[[noreturn]] void Fail(const char* what) { throw std::logic_error(std::string("reference exercise: ") + what); }

class CScoredTags {
public:
    explicit CScoredTags(CEvalutionSystemAgent& agent) : m_agent(agent) {}

    // Registers the item under the name once; its index in the agent.
    int Add(const CString& name, CSimuProperty& item)
    {
        if (m_agent.GetTagIndex(name) < 0)
            m_agent.RegisterTag({item.GetID(), name, {}, item.GetCaption()});
        return m_agent.GetTagIndex(name);
    }

private:
    CEvalutionSystemAgent& m_agent;
};

// Each loop's share of the score: its value steady near the set point at
// the end of its phase, how soon it settled and how little it strayed.
std::unique_ptr<CQualityRule> LoopRule(CScoredTags& tags, const ExerciseLoop& loop)
{
    auto rule = std::make_unique<CQualityRule>();
    rule->name = loop.tag;
    rule->tagName = loop.tag;
    rule->tagIndex = tags.Add(loop.tag, *loop.measured);
    rule->setpoint = loop.setPoint;
    const double span = loop.high - loop.low;
    rule->upperLimit = loop.setPoint + 0.05 * span;
    rule->lowerLimit = loop.setPoint - 0.05 * span;
    rule->steadyScore = 4.0;
    // Settled within a quarter of an hour, straying no farther than an
    // empty vessel starts from its level's set point.
    rule->maxSettlingTime = 900.0;
    rule->maxDeviation = 0.5 * span;
    rule->settlingScore = 2.0;
    rule->dynamicScore = 2.0;
    return rule;
}

// The valve opened to the move's target, within 10 % of it: an open action
// with a value is tested against its band, where an adjust action would
// count as done at its first test.
OperationAction OpenTo(CScoredTags& tags, const ExerciseMove& move, double score)
{
    CSimuProperty& opening = *move.opening;
    OperationAction action{kActionOpen, opening.GetCaption(), tags.Add(opening.GetCaption(), opening)};
    action.value = move.target;
    action.valueGiven = true;
    action.upperDeviation = kStepBand;
    action.lowerDeviation = kStepBand;
    action.score = score;
    return action;
}

COperationRule& Step(draskel::CExtDataModel& diagram, UINT type, int x, const CString& text)
{
    CRect box(x, 100, x + 120, 160);
    auto* shape = dynamic_cast<COperationStepShape*>(diagram.AddShapeByType(type, box));
    if (shape == nullptr || shape->GetRule() == nullptr)
        Fail("no operation step");
    shape->GetRule()->text = text;
    return *shape->GetRule();
}

// A value to reach and its band as the steps name them: "25%±10%".
CString TargetText(double value)
{
    CString text;
    text.Format("%.0f%%±%.0f%%", value, kStepBand);
    return text;
}

// What a step asks of an opening, short enough for a line of the step
// guide: "打开FV201到25%±10%".
CString MoveText(const char* verb, const ExerciseMove& move)
{
    return verb + ValveTagOf(*move.opening) + "到" + TargetText(move.target);
}

void Chain(draskel::CExtDataModel& diagram, COperationRule& from, COperationRule& to)
{
    CFOPortShape* out = nullptr;
    CFOPortShape* in = nullptr;
    for (CFODrawShape* shape : diagram.GetFormObjects()) {
        auto* step = dynamic_cast<COperationStepShape*>(shape);
        if (step != nullptr && step->GetRule() == &from)
            out = step->GetPortAt(1);
        if (step != nullptr && step->GetRule() == &to)
            in = step->GetPortAt(0);
    }
    if (out == nullptr || in == nullptr ||
        diagram.AddLinkShape(kOperationLinkType, {out->GetSpotPoint(), in->GetSpotPoint()}, out, in, 0) == nullptr)
        Fail("an operation link refused");
}

// The steps on every DCS page's step guide, each by its text, which names
// what it asks with its targets.
void GuideEveryPage(const std::vector<const COperationRule*>& steps)
{
    StepGuideList guide;
    for (const COperationRule* step : steps) {
        const int number = static_cast<int>(guide.size()) + 1;
        guide[number] = {number, step->text, false};
    }
    for (int key = 0; key < kDCSPageCount; ++key) {
        if (CHaldrin::GetDCSDocumentManager()->FindPage(key) != nullptr)
            *CHaldrinState::GetStepGuideManager()->GetStepList(key) = guide;
    }
}

} // namespace

void BuildExerciseScoring(CVelmoraProject& project, const ReferencePlant& plant)
{
    auto* agent = dynamic_cast<CEvalutionSystemAgent*>(project.GetScoreAgent());
    auto* document = dynamic_cast<CDraskelDoc*>(project.GetScoring()->GetActiveDoc());
    if (agent == nullptr || document == nullptr || plant.loops.size() < 3 || plant.instruments.empty() ||
        plant.stepMoves.size() < 3)
        Fail("the scoring has nothing to score");
    CScoredTags tags(*agent);
    ScoringState& state = Scoring();
    state.scorePhases.clear();
    // The score's shares: 8 for each loop, 10 for the first tank's level
    // kept within its limits and 10 for the operation steps, 100 in all
    // (the feed's sum is only shown).

    ScorePhase& startUp = state.scorePhases.emplace_back();
    startUp.name = "开车";
    startUp.minutes = 20;
    startUp.qualityRules.push_back(LoopRule(tags, plant.loops.front()));
    const ExerciseInstrument& watched = plant.instruments.front();
    auto safety = std::make_unique<CSafetyRule>();
    safety->name = watched.tag;
    safety->tagName = watched.tag;
    safety->tagIndex = tags.Add(watched.tag, *watched.target);
    const double span = watched.high - watched.low;
    safety->highHighLimit = watched.high - 0.05 * span;
    safety->highLimit = watched.high - 0.10 * span;
    safety->lowLimit = watched.low + 0.10 * span;
    safety->lowLowLimit = watched.low + 0.05 * span;
    safety->normalScore = kWithinLimits;
    // Under "给分/不给分" the rule earns its normal score while the level
    // stays within the limits, else the smallest award of the bands it
    // entered: half past high or low, nothing past high-high or low-low
    // (a level that passes high-high has passed high too).
    for (int band = 1; band <= 4; ++band)
        safety->bands.push_back({band, -1, -1, 0, band % 2 == 1 ? kBeyondOuterLimit : kBeyondInnerLimit, 1});
    startUp.safetyRules.push_back(std::move(safety));
    CSimuProperty& fedOpening = *plant.stepMoves.front().opening;
    auto accumulation = std::make_unique<CAccumulativeRule>();
    accumulation->name = fedOpening.GetCaption();
    accumulation->tagName = fedOpening.GetCaption();
    accumulation->tagIndex = tags.Add(fedOpening.GetCaption(), fedOpening);
    accumulation->mode = CAccumulativeRule::kSumOnly;
    startUp.accumulativeRules.push_back(std::move(accumulation));

    ScorePhase& steady = state.scorePhases.emplace_back();
    steady.name = "稳定运行";
    steady.minutes = 40;
    for (std::size_t n = 1; n < plant.loops.size(); ++n)
        steady.qualityRules.push_back(LoopRule(tags, plant.loops[n]));

    // The trainee starts the first tanks up, carries the second one's
    // doubled feed away and holds the first one's level; each part's score
    // is the sum of its items' own, as the step settings dialog keeps it.
    draskel::CExtDataModel& diagram = *document->GetExtDataModel();
    COperationRule& open = Step(diagram, kBasicalOperationType, 60, MoveText("打开", plant.stepMoves[0]));
    open.orderScore = 1.0;
    open.actions.push_back(OpenTo(tags, plant.stepMoves[0], 2.0));
    open.actionScore = 2.0;
    COperationRule& adjust =
        Step(diagram, kOperationActionSortType, 260, MoveText("调节", plant.stepMoves[1]));
    adjust.orderScore = 1.0;
    adjust.actions.push_back(OpenTo(tags, plant.stepMoves[1], 2.0));
    adjust.actionScore = 2.0;
    const ExerciseLoop& held = plant.loops.front();
    const CString holdText = MoveText("打开", plant.stepMoves[2]) + "，" + held.tag + "保持" + TargetText(held.setPoint);
    COperationRule& hold = Step(diagram, kBasicalOperationType, 460, holdText);
    hold.orderScore = 1.0;
    hold.conditionScore = 1.0;
    hold.actions.push_back(OpenTo(tags, plant.stepMoves[2], 1.0));
    hold.actionScore = 1.0;
    hold.requirementScore = 1.0;
    OperationCondition filled;
    filled.variable = held.tag;
    filled.variableIndex = tags.Add(held.tag, *held.measured);
    filled.relation = 1;
    filled.value = held.low + 0.2 * (held.high - held.low);
    hold.conditions.push_back(filled);
    OperationCondition steadyLevel = filled;
    steadyLevel.relation = 0;
    steadyLevel.value = held.setPoint;
    steadyLevel.upperDeviation = kStepBand;
    steadyLevel.lowerDeviation = kStepBand;
    steadyLevel.duration = 60;
    steadyLevel.score = hold.requirementScore;
    hold.requirements.push_back(steadyLevel);
    Chain(diagram, open, adjust);
    Chain(diagram, adjust, hold);
    GuideEveryPage({&open, &adjust, &hold});
}
