#pragma once

// The one sequence of pseudo-random numbers 0..32767 that every random
// block of the process draws from, in calculation order. Each random block
// reseeds it when the calculation order is built.

#include <cstdint>

constexpr int kSLRandomMax = 32767;

void SeedSLRandom(std::uint32_t seed);
// The seed that continues the sequence from where it stands.
std::uint32_t SLRandomSeedToContinue();
// The next number of the sequence, 0..kSLRandomMax.
int NextSLRandom();
