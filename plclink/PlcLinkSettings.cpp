/*
 * Builds the link's settings from their defaults and two environment variables, and hands the part
 * an S7 client needs on to it as S7ClientOptions.
 */
#include "plclink/PlcLinkSettings.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

std::optional<long> EnvironmentNumber(const char* name, long low, long high)
{
    const char* text = std::getenv(name);
    if (!text)
        return std::nullopt;
    long value = 0;
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    // The whole text must be the number: "102x" stops early, and empty text, a leading blank or a
    // plus sign is an error. Both bounds are allowed.
    if (error != std::errc() || stop != end || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

CPlcLinkSettings CPlcLinkSettings::FromEnvironment()
{
    CPlcLinkSettings settings;
    // The upper bound of 65535 keeps the cast to unsigned short lossless.
    if (const auto port = EnvironmentNumber("VELMORA_PLC_PORT", 1, 65535))
        settings.port = static_cast<unsigned short>(*port);
    if (const auto wait = EnvironmentNumber("VELMORA_PLC_TICK_WAIT_MS", 0, 1000))
        settings.tickWait = std::chrono::milliseconds(*wait);
    return settings;
}

S7ClientOptions CPlcLinkSettings::ClientOptions() const
{
    S7ClientOptions options;
    options.port = port;
    options.connectTimeout = connectTimeout;
    options.replyTimeout = replyTimeout;
    options.requestedPdu = requestedPdu;
    return options;
}
