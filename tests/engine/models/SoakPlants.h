#pragma once

// The plants the engine soak runs, built on a published engine with the
// built-in components.

#include "engine/core/SimuConnDevice.h"

#include <cstddef>

class CMarvoltSimuEngine;

// The device's nth point.
inline CSimuConnPoint* Port(CSimuConnDevice* device, std::size_t n)
{
    return device->GetConnPointByIndex(n);
}

// Water and methanol pumped into a feed tank, heated, cooled, flashed and
// reacted; synthesis gas to methanol; an absorption tower; a distillation
// column with its reboiler and condenser: a plant of every model family
// of the reference exercise.
void BuildReferenceFamiliesPlant(CMarvoltSimuEngine& engine);
