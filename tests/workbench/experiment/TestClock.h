#pragma once

// A scripted clock for the platform client: the login time first, then the
// given later times, the last one repeated.

#include "workbench/experiment/ExperimentPlatformClient.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

inline constexpr std::int64_t kLoginTime = 1765684800123; // 2025-12-14 04:00:00.123 UTC

inline CExperimentPlatformClient::Clock ClockFrom(std::vector<std::int64_t> times)
{
    auto next = std::make_shared<std::size_t>(0);
    return [times = std::move(times), next] { return times[std::min((*next)++, times.size() - 1)]; };
}
