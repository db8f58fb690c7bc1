#pragma once

// The models that need more than their type to run, set up as the soak
// plants and the model gauntlet run them: reactors with their reactions,
// separators with what they part, a multi-purpose tank of a kind, the tank
// with interface (no engine type makes it), a compressor of stages and a
// tower whose flash section separates a gas.

#include "engine/core/SimuObjectType.h"
#include "platform/afx/AfxTypes.h"

class CEnginePlantBuilder;
class CSoakPlantBuilder;
class CSimuConnDevice;

// Steam and carbon monoxide to hydrogen and carbon dioxide over the shift
// catalyst.
CSimuConnDevice* AddShiftConverter(CEnginePlantBuilder& plant);
// Diesel burnt with oxygen, carbon gasified with steam and copper oxide
// reduced; lit.
CSimuConnDevice* AddGasifier(CEnginePlantBuilder& plant);
// Its oxygen, diesel, and carbon with steam, each from a source of its own
// through a valve, at its first four points.
void FeedGasifier(CSoakPlantBuilder& plant, CSimuConnDevice* gasifier);
// A gas-liquid separator that sends all its nitrogen up.
CSimuConnDevice* AddNitrogenSeparator(CEnginePlantBuilder& plant);
// A liquid-liquid separator that sends all its diesel to the light phase.
CSimuConnDevice* AddDieselSettler(CEnginePlantBuilder& plant);
// The multi-purpose tank as that kind (CSimuMixTank's types).
CSimuConnDevice* AddMixTank(CEnginePlantBuilder& plant, const char* type);
// Added as a project file brings it.
CSimuConnDevice* AddTankWithInterface(CEnginePlantBuilder& plant);
// A stirred reactor dehydrating methanol to dimethyl ether and water.
CSimuConnDevice* AddDehydrationReactor(CEnginePlantBuilder& plant);
// Synthesis gas to methanol on the copper catalyst.
CSimuConnDevice* AddMethanolSynthesisReactor(CEnginePlantBuilder& plant);
// Running, its two inlets feeding its first and second stage.
CSimuConnDevice* AddMultistageCompressor(CEnginePlantBuilder& plant, int stages);
// A tower of that type whose flash section separates that share of the
// component's gas, set on its settings dialog as a trainee sets it.
CSimuConnDevice* AddFlashSectionTower(CEnginePlantBuilder& plant, SIMUOBJECT_TYPE type, UINT separated, double share);
