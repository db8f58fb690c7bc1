#pragma once

// A running plant around one absorption tower: sources of given contents,
// sinks, pipes, and a tally of what the streams carried into and out of the
// tower, taken each tick just before the tower steps.

#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/models/columns/SimuAbsorptionTower.h"
#include "tests/engine/core/FlowTestSupport.h"
#include "tests/engine/models/columns/ColumnTestSupport.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

// Steps before the devices added after it and adds up, per component, the
// moles the watched streams carry in that tick (signed: + in, - out).
class CStreamTally : public CSimuConnDevice {
public:
    explicit CStreamTally(DWORD id) : CSimuConnDevice(id) {}

    void RegisterSelfToSimuEngine(CMarvoltSimuEngine* engine) override;
    void DoSimulationOnce(double dt) override;

    void Watch(CSimuStream* stream, double sign) { m_watched.emplace_back(stream, sign); }
    const std::map<UINT, double>& Moles() const { return m_moles; }
    void Restart() { m_moles.clear(); }

private:
    std::vector<std::pair<CSimuStream*, double>> m_watched;
    std::map<UINT, double> m_moles;
};

class ColumnPlantTest : public FlowNetworkTest {
protected:
    // The default points of a new tower, by index.
    enum Port : std::size_t { kSolventIn = 0, kGasIn = 1, kTopOut = 2, kBottomOut = 3 };

    CSimuAbsorptionTower* AddTower();
    CSimuSource* AddFeed(double pressure, double temperature, std::initializer_list<PhaseEntry> entries);
    CStreamTally* AddTally();
    // from -> pipe -> valve at that opening (%) -> pipe -> to; the stream
    // leaving from and the stream into to.
    std::pair<CSimuStream*, CSimuStream*> ThroughValve(CSimuConnPoint* from, CSimuConnPoint* to, double opening);
    // That many ticks, after each of which the plant's material account
    // closes and observe(tick) looks at the plant.
    void StepKeepingTheAccount(int ticks, const std::function<void(int tick)>& observe = [](int) {});
    // The object's property of that caption; null when it has none.
    static CSimuProperty* PropertyNamed(CBaseSimuObject& object, const char* caption);
    static CSimuConnPoint* PortOf(CSimuConnDevice* device, std::size_t n) { return device->GetConnPointByIndex(n); }
};
