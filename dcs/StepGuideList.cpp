/*
 * Stores a step guide as a count and its steps, and rebuilds the map from them.
 */
#include "dcs/StepGuideList.h"

#include "platform/afx/Archive.h"

#include <cstdint>

namespace {

// Number, the shortest text and the done byte.
constexpr std::uint64_t kMinStoredStepSize = 6;

} // namespace

void WriteStepGuideList(CArchive& ar, const StepGuideList& list)
{
    ar << static_cast<std::int32_t>(list.size());
    // Writes the step's own number, not the map key, so the two must agree for a step to return
    // under its key.
    for (const auto& [key, step] : list)
        ar << std::int32_t{step.m_nNumber} << step.m_strText << BYTE{step.m_bDone ? BYTE{1} : BYTE{0}};
}

StepGuideList ReadStepGuideList(CArchive& ar)
{
    std::int32_t count = 0;
    ar >> count;
    // The loop relies on this count from the file, so it has to be checked first.
    ar.CheckCount(count, kMinStoredStepSize);
    StepGuideList list;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t number = 0;
        StepGuideStep step;
        BYTE done = 0;
        ar >> number >> step.m_strText >> done;
        step.m_nNumber = number;
        step.m_bDone = done != 0;
        list.insert_or_assign(number, std::move(step));
    }
    return list;
}
