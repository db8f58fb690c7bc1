#pragma once

#include "engine/flow/CompressorParameters.h"
#include "engine/flow/SimuCompressor.h"
#include "engine/flow/SimuCompressorOfMultistage.h"

// The compression settings of either compressor, null for other devices.
inline CompressorParameters* CompressorParametersOf(CSimuConnDevice& device)
{
    if (auto* compressor = dynamic_cast<CSimuCompressor*>(&device))
        return &compressor->Parameters();
    if (auto* compressor = dynamic_cast<CSimuCompressorOfMultistage*>(&device))
        return &compressor->Parameters();
    return nullptr;
}
