/*
 * Catches a compressor whose discharge limit has climbed without a hot inlet to account for it.
 * Construction records each limit as the first allowance; every later check widens the allowances
 * from the streams as they stand, then compares the live limits with them, so a skipped tick could
 * lose a hot inlet that justified a rise.
 */
#include "tests/engine/models/CompressorDischargeLimits.h"

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"
#include "tests/engine/models/CompressorParametersOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// The rounding the comparison allows, C.
constexpr double kLimitRounding = 1e-9;

} // namespace

CCompressorDischargeLimits::CCompressorDischargeLimits(CMarvoltSimuEngine& engine)
{
    // The list is walked once, so a compressor added to the engine afterwards is not watched.
    for (CSimuConnDevice* device : engine.GetSimuDeviceList())
        if (CompressorParameters* parameters = CompressorParametersOf(*device))
            m_compressors.push_back({device, parameters, parameters->maxDischargeTemperature});
}

std::vector<std::string> CCompressorDischargeLimits::RaisedPastTheirInlets()
{
    std::vector<std::string> raised;
    for (Compressor& compressor : m_compressors) {
        for (CSimuConnPoint* point : compressor.device->GetConnPointList()) {
            CSimuStream* stream = point->GetLinkStream();
            CSimuStreamLine* line = stream ? stream->GetOwner() : nullptr;
            // Only a line ending at this device with gas moving counts. The allowance never falls:
            // from 150 C, inlets at 180 and later 120 leave it at 180.
            if (line && line->GetToDevice() == compressor.device && stream->MoleFlow() > 0.0)
                compressor.allowed = std::max(compressor.allowed, stream->Temperature());
        }
        const double greatest = compressor.parameters->maxDischargeTemperature;
        if (greatest > compressor.allowed + kLimitRounding) {
            std::ostringstream text;
            text << compressor.device->GetCaption().GetString() << " (" << compressor.device->GetID()
                 << "): greatest discharge temperature " << greatest << " C, its inlets brought at most "
                 << compressor.allowed << " C";
            raised.push_back(text.str());
        }
    }
    return raised;
}

void ExpectNoCompressorLimitRaisedPastItsInlets(CCompressorDischargeLimits& limits, int tick)
{
    const std::vector<std::string> raised = limits.RaisedPastTheirInlets();
    // The message is built only on failure, so front() is never reached on an empty list.
    ASSERT_TRUE(raised.empty()) << raised.front() << " at tick " << tick;
}
