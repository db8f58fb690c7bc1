#include "controllogic/SLRandomSequence.h"

namespace {

// A linear congruential generator whose bits 16..30 are the numbers.
std::uint32_t g_state = 1;

} // namespace

void SeedSLRandom(std::uint32_t seed) { g_state = seed; }

std::uint32_t SLRandomSeedToContinue() { return g_state; }

int NextSLRandom()
{
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFFu);
}
