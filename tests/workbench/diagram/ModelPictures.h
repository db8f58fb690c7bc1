#pragma once

// The equipment pictures whose models the engine makes, one row per kit
// type: the model class of the picture's device and what the model's
// configure and parameter commands open. A model adds the kit types of its
// pictures here when it lands; the tests of the placed pictures and of their
// nozzles read this one table.

#include "engine/models/columns/SimuAbsorptionTower.h"
#include "engine/models/columns/SimuAnalyticalTower.h"
#include "engine/models/columns/SimuDISC001.h"
#include "engine/models/columns/SimuExtractColumnB.h"
#include "engine/models/columns/SimuFlashTower.h"
#include "engine/models/columns/SimuMethanolRecoveryTower.h"
#include "engine/models/columns/SimuMixTower.h"
#include "engine/models/columns/SimuThermalRegenerateTower.h"
#include "engine/models/columns/SimuWashingTower.h"
#include "engine/models/heattransfer/SimuAmmoniaCooler.h"
#include "engine/models/heattransfer/SimuCondenserB.h"
#include "engine/models/heattransfer/SimuCondenserwithLevel.h"
#include "engine/models/heattransfer/SimuHeatExchanger.h"
#include "engine/models/heattransfer/SimuHeatExchangerC.h"
#include "engine/models/heattransfer/SimuHeatExchangerE.h"
#include "engine/models/heattransfer/SimuReboiler.h"
#include "engine/models/heattransfer/SimuReboilerwithWater.h"
#include "engine/models/reactors/SimuGasifier.h"
#include "engine/models/reactors/SimuReactor.h"
#include "engine/models/reactors/SimuReactorOfMeOH.h"
#include "engine/models/reactors/SimuShiftConverter.h"
#include "engine/models/vessels/SimuEvaporTank.h"
#include "engine/models/vessels/SimuFlashTank.h"
#include "engine/models/vessels/SimuLLSeparatorTank.h"
#include "engine/models/vessels/SimuMixTank.h"
#include "engine/models/vessels/SimuSeparator.h"
#include "engine/models/vessels/SimuStreamConverter.h"
#include "engine/models/vessels/SimuStreamDrum.h"
#include "engine/models/vessels/SimuTank.h"

#include <typeinfo>

// What a model's parameter command (DoParameterConfigure) opens: the device
// settings dialog, the reaction dialog, the Henry set dialog, or nothing.
enum class ParameterDialog { Settings, Reactions, Henry, None };

struct ModelPicture {
    UINT kitType;
    const std::type_info& model;
    ParameterDialog parameters;
    // Whether the property editor of the configure command (DoConfigure)
    // is handed the model's contents too.
    bool editsContents;
    // Brings a new device into the state in which its parameter command
    // opens its dialog; null where it always does.
    void (*prepare)(CSimuConnDevice& device) = nullptr;
};

inline void MakeEvaporator(CSimuConnDevice& device)
{
    dynamic_cast<CSimuMixTank&>(device).ChangeDeviceType(CSimuMixTank::kEvaporatorType);
}

inline const ModelPicture kModelPictures[] = {
    // Storage tank and heat exchangers.
    {1316, typeid(CSimuTank), ParameterDialog::Settings, true},
    {1345, typeid(CSimuTank), ParameterDialog::Settings, true},
    {1315, typeid(CSimuHeatExchanger), ParameterDialog::Settings, false},
    {1350, typeid(CSimuHeatExchangerD), ParameterDialog::Settings, false},
    {1333, typeid(CSimuHeatExchangerC), ParameterDialog::Settings, false},
    {1361, typeid(CSimuHeatExchangerE), ParameterDialog::Settings, false},
    // Reactors and gasifier.
    {1312, typeid(CSimuReactor), ParameterDialog::Reactions, true},
    {1332, typeid(CSimuReactorOfMeOH), ParameterDialog::Reactions, true},
    {1337, typeid(CSimuShiftConverter), ParameterDialog::Reactions, true},
    {1331, typeid(CSimuGasifier), ParameterDialog::Reactions, true},
    // Flash, separation and evaporation vessels; the multi-purpose tank
    // shows its pages once it is an evaporator.
    {1355, typeid(CSimuFlashTank), ParameterDialog::Settings, false},
    {1330, typeid(CSimuFlashTank), ParameterDialog::Settings, false},
    {1327, typeid(CSimuEvaporTank), ParameterDialog::Settings, false},
    {1339, typeid(CSimuSeparator), ParameterDialog::Settings, false},
    {1344, typeid(CSimuLLSeparatorTank), ParameterDialog::Settings, false},
    {1356, typeid(CSimuMixTank), ParameterDialog::Settings, false, &MakeEvaporator},
    // Condensers, reboilers and drums.
    {1308, typeid(CSimuReboiler), ParameterDialog::Settings, false},
    {1314, typeid(CSimuReboilerwithWater), ParameterDialog::Settings, false},
    {1346, typeid(CSimuCondenserB), ParameterDialog::Settings, false},
    {1322, typeid(CSimuCondenserwithLevel), ParameterDialog::Settings, false},
    {1329, typeid(CSimuAmmoniaCooler), ParameterDialog::Settings, false},
    {1338, typeid(CSimuStreamDrum), ParameterDialog::None, false},
    {1340, typeid(CSimuStreamConverter), ParameterDialog::None, false},
    // Columns.
    {1328, typeid(CSimuAbsorptionTower), ParameterDialog::Settings, true},
    {1326, typeid(CSimuDISC001), ParameterDialog::Settings, true},
    {1352, typeid(CSimuAnalyticalTower), ParameterDialog::Settings, true},
    {1341, typeid(CSimuThermalRegenerateTower), ParameterDialog::Settings, true},
    {1336, typeid(CSimuFlashTower), ParameterDialog::Settings, true},
    {1342, typeid(CSimuWashingTower), ParameterDialog::Settings, true},
    {1349, typeid(CSimuExtractColumnB), ParameterDialog::Settings, false},
    {1354, typeid(CSimuMethanolRecoveryTower), ParameterDialog::Henry, false},
    {1362, typeid(CSimuMixTower), ParameterDialog::Settings, false},
};
