#pragma once

// Where a reboiler's vapour line leads in its tests: to its sink, or into a
// tee whose other outlet is shut or leads to a second sink.

#include <gtest/gtest.h>

#include <string>

enum class BoilUpPath { ToASink, ThroughATeeWithItsOtherBranchShut, ThroughATeeToTwoSinks };

inline const auto kBoilUpPaths = ::testing::Values(BoilUpPath::ToASink, BoilUpPath::ThroughATeeWithItsOtherBranchShut,
                                                   BoilUpPath::ThroughATeeToTwoSinks);

inline std::string BoilUpPathName(const ::testing::TestParamInfo<BoilUpPath>& info)
{
    const char* names[] = {"ToASink", "ThroughATeeWithItsOtherBranchShut", "ThroughATeeToTwoSinks"};
    return names[static_cast<int>(info.param)];
}
