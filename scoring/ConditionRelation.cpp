/*
 * Maps relation codes to words and comparisons; an unknown code yields an empty word or false.
 */
#include "scoring/ConditionRelation.h"

CString RelationWord(int relation)
{
    if (relation < 0 || relation >= static_cast<int>(kRelationWords.size()))
        return {};
    return kRelationWords[static_cast<std::size_t>(relation)];
}

bool RelationHolds(int relation, double value, double reference)
{
    switch (relation) {
    // Exact on doubles; CAccumulativeRule handles code 0 itself to allow a tolerance.
    case 0: return value == reference;
    case 1: return value > reference;
    case 2: return value < reference;
    case 3: return value >= reference;
    case 4: return value <= reference;
    default: return false;
    }
}
