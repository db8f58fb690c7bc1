#pragma once

// The span and the seed of a soak: an hour of one-second ticks and the
// soak's own seed in CI; VELMORA_SOAK_TICKS (86400 for a day) and
// VELMORA_SOAK_SEED set others.

#include <cstdlib>

inline constexpr int kSoakHour = 3600;

inline int SoakTicks()
{
    const char* text = std::getenv("VELMORA_SOAK_TICKS");
    const int ticks = text ? std::atoi(text) : 0;
    return ticks > 0 ? ticks : kSoakHour;
}

// Whether VELMORA_SOAK_SEED gives the soak a seed.
inline bool SoakSeedGiven()
{
    const char* text = std::getenv("VELMORA_SOAK_SEED");
    return text && *text;
}

inline unsigned SoakSeed(unsigned standard)
{
    const char* text = std::getenv("VELMORA_SOAK_SEED");
    return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : standard;
}
