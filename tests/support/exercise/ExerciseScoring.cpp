#include "tests/support/exercise/ExerciseScoring.h"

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

std::unique_ptr<CQualityRule> LoopRule(CScoredTags& tags, const ExerciseLoop& loop)
{
    auto rule = std::make_unique<CQualityRule>();
    rule->name = loop.tag;
    rule->tagName = loop.tag;
    rule->tagIndex = tags.Add(loop.tag, *loop.measured);
    rule->setpoint = loop.setPoint;
    const double band = 0.05 * (loop.high - loop.low);
    rule->upperLimit = loop.setPoint + band;
    rule->lowerLimit = loop.setPoint - band;
    rule->maxDeviation = band;
    rule->staticResult = 10.0;
    rule->settlingResult = 5.0;
    rule->dynamicResult = 5.0;
    return rule;
}

COperationRule& Step(draskel::CExtDataModel& diagram, UINT type, int x, const char* text)
{
    CRect box(x, 100, x + 120, 160);
    auto* shape = dynamic_cast<COperationStepShape*>(diagram.AddShapeByType(type, box));
    if (shape == nullptr || shape->GetRule() == nullptr)
        Fail("no operation step");
    shape->GetRule()->text = text;
    return *shape->GetRule();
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

} // namespace

void BuildExerciseScoring(CVelmoraProject& project, const ReferencePlant& plant)
{
    auto* agent = dynamic_cast<CEvalutionSystemAgent*>(project.GetScoreAgent());
    auto* document = dynamic_cast<CDraskelDoc*>(project.GetScoring()->GetActiveDoc());
    if (agent == nullptr || document == nullptr || plant.loops.size() < 3 || plant.instruments.empty() ||
        plant.operatedOpenings.size() < 2)
        Fail("the scoring has nothing to score");
    CScoredTags tags(*agent);
    ScoringState& state = Scoring();
    state.scorePhases.clear();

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
    safety->normalScore = 10.0;
    for (int band = 1; band <= 4; ++band)
        safety->bands.push_back({band, -1, -1, 0, band % 2 == 1 ? -5.0 : -2.0, 1});
    startUp.safetyRules.push_back(std::move(safety));
    CSimuProperty& fedOpening = *plant.operatedOpenings.front();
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

    draskel::CExtDataModel& diagram = *document->GetExtDataModel();
    COperationRule& open = Step(diagram, kBasicalOperationType, 60, "打开进料阀");
    open.totalScore = 2.0;
    open.orderScore = 1.0;
    open.actionScore = 1.0;
    // Open to the opening the plant runs at; each part's score is the sum
    // of its items' own, as the step settings dialog keeps it.
    OperationAction opening{kActionOpen, fedOpening.GetCaption(), tags.Add(fedOpening.GetCaption(), fedOpening)};
    opening.value = fedOpening.GetData();
    opening.valueGiven = true;
    opening.upperDeviation = 10.0;
    opening.lowerDeviation = 10.0;
    opening.score = open.actionScore;
    open.actions.push_back(opening);
    CSimuProperty& adjusted = *plant.operatedOpenings[1];
    COperationRule& adjust = Step(diagram, kOperationActionSortType, 260, "调节阀门开度");
    adjust.totalScore = 2.0;
    adjust.actionScore = 2.0;
    OperationAction adjusting{kActionAdjust, adjusted.GetCaption(), tags.Add(adjusted.GetCaption(), adjusted)};
    adjusting.value = 50.0;
    adjusting.valueGiven = true;
    adjusting.upperDeviation = 10.0;
    adjusting.lowerDeviation = 10.0;
    adjusting.score = adjust.actionScore;
    adjust.actions.push_back(adjusting);
    const ExerciseLoop& held = plant.loops[2];
    COperationRule& hold = Step(diagram, kBasicalOperationType, 460, "保持液位");
    hold.totalScore = 3.0;
    hold.conditionScore = 1.0;
    hold.requirementScore = 2.0;
    OperationCondition filled;
    filled.variable = held.tag;
    filled.variableIndex = tags.Add(held.tag, *held.measured);
    filled.relation = 1;
    filled.value = held.low + 0.2 * (held.high - held.low);
    hold.conditions.push_back(filled);
    OperationCondition steadyLevel = filled;
    steadyLevel.relation = 0;
    steadyLevel.value = held.setPoint;
    steadyLevel.upperDeviation = 10.0;
    steadyLevel.lowerDeviation = 10.0;
    steadyLevel.duration = 60;
    steadyLevel.score = 2.0;
    hold.requirements.push_back(steadyLevel);
    Chain(diagram, open, adjust);
    Chain(diagram, adjust, hold);
}
