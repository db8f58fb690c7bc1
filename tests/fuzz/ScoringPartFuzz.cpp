// Reads the scoring module's part of a project file and operation-rule
// records from arbitrary bytes: any input must either load or raise the
// archive exception, never crash or leak. The first byte chooses what is
// read; what loaded is scored once, as a run's end would.

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "scoring/Draskel.h"
#include "scoring/FinalScore.h"
#include "scoring/LogicConnectorFunction.h"
#include "scoring/OperationActionSortRule.h"
#include "scoring/OperationNormalRule.h"
#include "scoring/ScoringState.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Scores what a loaded rule holds, so its records are used as a run would.
void ScoreRule(COperationRule& rule)
{
    rule.GetDisplayText();
    rule.GetConditionStateText();
    rule.GetActionStateText();
    rule.FinalScore();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    CMemFile file(std::vector<BYTE>(data + 1, data + size));
    CArchive ar(&file, CArchive::load);
    CDraskel module;
    try {
        switch (data[0] % 4) {
        case 0: {
            module.Serialize(ar);
            for (ScorePhase& phase : Scoring().scorePhases) {
                for (const auto& rule : phase.qualityRules)
                    rule->CalculateScore(phase.elapsedTicks);
                for (const auto& rule : phase.safetyRules)
                    rule->CalculateScore();
                for (const auto& rule : phase.accumulativeRules)
                    rule->CalculateScore();
            }
            ComputeFinalScore(Scoring().scorePhases);
            break;
        }
        case 1: {
            COperationNormalRule rule;
            rule.Serialize(ar);
            ScoreRule(rule);
            break;
        }
        case 2: {
            COperationActionSortRule rule;
            rule.Serialize(ar);
            rule.CheckActionOrder();
            ScoreRule(rule);
            break;
        }
        default: {
            CLogicSinkFunction sink;
            sink.Serialize(ar);
            CLogicSourceFunction source;
            source.Serialize(ar);
            sink.GetDisplayText();
            source.GetDisplayText();
            break;
        }
        }
    } catch (const CArchiveException&) {
    }
    return 0;
}
