#pragma once

// A running plant around one distillation column DISC001: methanol and
// water made an ideal pair by the column's own coefficients, feeds, sinks,
// and a reboiler heated by steam below pool 1.

#include "engine/models/columns/SimuDISC001.h"
#include "engine/models/heattransfer/SimuReboiler.h"
#include "tests/engine/models/columns/ColumnPlant.h"
#include "tests/engine/models/columns/DistillationTestSupport.h"

class DistillationPlantTest : public ColumnPlantTest {
protected:
    // The default points of a new column, by index.
    enum DistillationPort : std::size_t {
        kTray6In = 0,
        kBottomOut = 1,
        kTray8In = 2,
        kTray15In = 3,
        kTopOut = 4,
        kReturnIn = 5,
        kReboilerOut = 6
    };

    // The tally first, so that it sees each tick's flows before the column
    // steps.
    DistillationPlantTest();

    // Runs the settings dialog with the script's edit, answering OK.
    void Configure(const std::function<void(CSimuDeviceSettings&)>& edit);
    // The column's own coefficients make methanol and water an ideal pair.
    void MakeMethanolWaterIdeal();
    // The reboiler on pool 1: fed from the reboiler outlet, its vapour back
    // into the return inlet (or to vapourTo), steam through a valve at that
    // opening (%).
    CSimuReboiler* HangReboiler(double steamOpening, CSimuConnPoint* vapourTo = nullptr);
    // Top gas to a sink at that pressure; the stream leaving the column.
    CSimuStream* TopToSink(double pressure);
    CSimuDISC001Tray* Tray(int number) const { return column->Tray(static_cast<std::size_t>(number - 1)); }
    CSimuDISC001Pool* Pool(int number) const { return column->Pool(static_cast<std::size_t>(number - 1)); }

    ScriptedEngineDialogs dialogs;
    CStreamTally* tally = nullptr;
    CSimuDISC001* column = nullptr;
};
