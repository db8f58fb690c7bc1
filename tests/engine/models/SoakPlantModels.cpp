/*
 * Sets up single devices so that they can run in a test plant at once. Most functions ask the
 * plant builder for a device by its engine type, cast it to its own class, fill in what it needs
 * and return it as a plain device for the caller to pipe up. The reactors take reactions built
 * here, mostly copies of equation bank entries with kinetics and heat of their own, and rebuild
 * their species maps afterwards. Materials and reactions come from the plant's own engine, so a
 * device belongs to that engine alone.
 */
#include "tests/engine/models/SoakPlantModels.h"

#include "engine/core/DeviceSettings.h"
#include "engine/flow/SimuCompressorOfMultistage.h"
#include "engine/models/reactors/SimuGasifier.h"
#include "engine/models/reactors/SimuReactor.h"
#include "engine/models/reactors/SimuReactorOfMeOH.h"
#include "engine/models/reactors/SimuShiftConverter.h"
#include "engine/models/vessels/SimuLLSeparatorTank.h"
#include "engine/models/vessels/SimuMixTank.h"
#include "engine/models/vessels/SimuSeparator.h"
#include "engine/models/vessels/SimuTankWithInterface.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuReaction.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/models/SoakPlants.h"
#include "tests/support/EnginePlantBuilder.h"

#include <cmath>
#include <memory>

namespace {

// Ids in the engine's equation bank, which BankReaction looks up; each must exist there, as the
// result is dereferenced unchecked.
constexpr UINT kWaterGasShift = 5;
constexpr UINT kDieselCombustion = 8;
constexpr UINT kCarbonGasification = 3;
constexpr UINT kMethanolSynthesis = 9;
constexpr UINT kCopperOxideReduction = 16;

// The bank's reaction with kinetics and heat.
CSimuReaction BankReaction(CMarvoltSimuEngine& engine, UINT id, double activation, double factor, double heat)
{
    // A copy, so the kinetics and heat set below leave the bank's own entry as it was.
    CSimuReaction reaction(*engine.GetEquationBank()->GetReactionByID(id));
    reaction.SetForwardKinetics(activation, factor);
    reaction.SetReactionHeat(heat);
    return reaction;
}

// 2 methanol --> dimethyl ether + water, first order in methanol.
CSimuReaction Dehydration(CMarvoltSimuEngine& engine)
{
    constexpr double kEa = 4.0e4;
    CSimuReaction reaction(100);
    reaction.AddReactant(engine.GetSimuMaterial(METHANOL), 2);
    reaction.AddProduct(engine.GetSimuMaterial(DIMETHYL_ETHER), 1);
    reaction.AddProduct(engine.GetSimuMaterial(WATER), 1);
    reaction.SetKeyMaterial(engine.GetSimuMaterial(METHANOL), 2);
    // The factor is worked back from the Arrhenius law so that the rate constant is 0.01 at 293.15
    // K: exp(4.0e4 / (8.314 * 293.15)) is about 1.34e7, which gives a factor of about 1.34e5.
    // Changing kEa keeps that point and alters only how steeply the rate changes with temperature.
    reaction.SetForwardKinetics(kEa, 0.01 * std::exp(kEa / (8.314 * 293.15)));
    reaction.SetReactionHeat(-2.3e4);
    return reaction;
}

} // namespace

CSimuConnDevice* AddShiftConverter(CEnginePlantBuilder& plant)
{
    // The cast is unchecked here and below: the type constant and the class have to be changed
    // together.
    auto* shift = static_cast<CSimuShiftConverter*>(plant.AddDevice(SIMUOBJECT_SHIFT_CONVERTER));
    // With no activation energy the Arrhenius term is 1, so the rate constant is the factor itself
    // at any temperature.
    shift->AddReaction(BankReaction(plant.Engine(), kWaterGasShift, 0.0, 5.0e4, 4.1e4));
    shift->RebuildSpeciesMap();
    return shift;
}

CSimuConnDevice* AddGasifier(CEnginePlantBuilder& plant)
{
    auto* gasifier = static_cast<CSimuGasifier*>(plant.AddDevice(SIMUOBJECT_GASIFIER));
    gasifier->AddReaction(BankReaction(plant.Engine(), kDieselCombustion, 0.0, 2.0e3, 2.0e8));
    gasifier->AddReaction(BankReaction(plant.Engine(), kCarbonGasification, 0.0, 1.0e-2, -1.0e5));
    gasifier->AddReaction(BankReaction(plant.Engine(), kCopperOxideReduction, 0.0, 1.0e-2, -1.0e5));
    // Both maps are rebuilt once, after the last reaction, so that they cover the species of all
    // three.
    gasifier->RebuildSpeciesMap();
    gasifier->RebuildSpeciesPhaseMap();
    gasifier->GetState().ignition = true;
    return gasifier;
}

void FeedGasifier(CSoakPlantBuilder& plant, CSimuConnDevice* gasifier)
{
    // Each call adds a new source, so points 0 and 2 don't share one.
    const auto oxygen = [&] { return Port(plant.AddSource(3e5, 20.0, {{MATERIAL_PHASE_GAS, OXYGEN, 1.0}}), 0); };
    plant.ThroughValve(oxygen(), Port(gasifier, 0), 0.05, kHandValveKv);
    // No Kv given, so this valve and the carbon's have the default 100, against 10000 for the two
    // oxygen valves.
    plant.ThroughValve(Port(plant.AddSource(3e5, 80.0, {{MATERIAL_PHASE_LIQUID, DIESEL, 1.0}}), 0),
                       Port(gasifier, 1), 0.05);
    plant.ThroughValve(oxygen(), Port(gasifier, 2), 0.1, kHandValveKv);
    plant.ThroughValve(Port(plant.AddSource(3e5, 200.0, {{MATERIAL_PHASE_SOLID, CARBON, 0.5},
                                                       {MATERIAL_PHASE_GAS, WATER, 0.5}}),
                            0),
                       Port(gasifier, 3), 0.5);
}

CSimuConnDevice* AddNitrogenSeparator(CEnginePlantBuilder& plant)
{
    auto* separator = static_cast<CSimuSeparator*>(plant.AddDevice(SIMUOBJECT_SEPARATOR));
    separator->Efficiencies()[plant.Engine().GetSimuMaterial(NITROGEN)] = 1.0;
    return separator;
}

CSimuConnDevice* AddDieselSettler(CEnginePlantBuilder& plant)
{
    auto* settler = static_cast<CSimuLLSeparatorTank*>(plant.AddDevice(SIMUOBJECT_LL_SEPARATOR_TANK));
    settler->Efficiencies()[plant.Engine().GetSimuMaterial(DIESEL)] = 1.0;
    return settler;
}

CSimuConnDevice* AddMixTank(CEnginePlantBuilder& plant, const char* type)
{
    auto* tank = static_cast<CSimuMixTank*>(plant.AddDevice(SIMUOBJECT_MIX_TANK));
    tank->ChangeDeviceType(type);
    return tank;
}

CSimuConnDevice* AddTankWithInterface(CEnginePlantBuilder& plant)
{
    auto tank = std::make_unique<CSimuTankWithInterface>();
    // Done by hand here, since the tank doesn't come from AddDevice: it gets its id and is created
    // before the engine takes it.
    tank->SetID(plant.Engine().GenerateNewObjectID());
    tank->Create();
    // Taken before release() empties the unique_ptr; from then on the engine holds the tank.
    CSimuConnDevice* added = tank.get();
    plant.Engine().AddSimuDevice(tank.release());
    return added;
}

CSimuConnDevice* AddDehydrationReactor(CEnginePlantBuilder& plant)
{
    auto* reactor = static_cast<CSimuReactor*>(plant.AddDevice(SIMUOBJECT_REACTOR));
    reactor->AddReaction(Dehydration(plant.Engine()));
    reactor->RebuildSpeciesMap();
    return reactor;
}

CSimuConnDevice* AddMethanolSynthesisReactor(CEnginePlantBuilder& plant)
{
    auto* synthesis = static_cast<CSimuReactorOfMeOH*>(plant.AddDevice(SIMUOBJECT_REACTOR_OF_MEOH));
    // Unlike the shift and gasifier reactions, this one speeds up with heat: by the Arrhenius law,
    // 50 * exp(-2.0e4 / (8.314 * 500)) is about 0.41 at 500 K.
    synthesis->AddReaction(BankReaction(plant.Engine(), kMethanolSynthesis, 2.0e4, 50.0, 9.0e4));
    synthesis->RebuildSpeciesMap();
    return synthesis;
}

CSimuConnDevice* AddMultistageCompressor(CEnginePlantBuilder& plant, int stages)
{
    auto* compressor = static_cast<CSimuCompressorOfMultistage*>(plant.AddDevice(SIMUOBJECT_COMPRESSOR_OF_MULTISTAGE));
    compressor->Parameters().stages = stages;
    compressor->Parameters().running = true;
    // Its two inlets feed the first and the second stage.
    for (int stage : {1, 2}) {
        // Stages count from 1 and points from 0, so stage 2 labels point 1. With fewer than two
        // stages the second label would name a stage the compressor lacks.
        CString label;
        label.Format("第%d级输入点", stage);
        compressor->PointLabels()[compressor->GetConnPointByIndex(static_cast<std::size_t>(stage - 1))] = label;
    }
    return compressor;
}

CSimuConnDevice* AddFlashSectionTower(CEnginePlantBuilder& plant, SIMUOBJECT_TYPE type, UINT separated, double share)
{
    CSimuConnDevice* tower = plant.AddDevice(type);
    ScriptedEngineDialogs dialogs;
    // The script has to be in place before DoParameterConfigure asks for the settings, and dialogs
    // has to outlive that call. Capturing by reference is fine because the script runs within this
    // function. A share of 0.5 separates half of the component's gas.
    dialogs.settingsScript = [&](CSimuDeviceSettings& settings) {
        settings.separatorEfficiencies[plant.Engine().GetSimuMaterial(separated)] = share;
        return true;
    };
    tower->DoParameterConfigure();
    return tower;
}
