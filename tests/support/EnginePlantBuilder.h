#pragma once

// Builds running plants on an engine, as the diagram builds them: devices
// made by the engine's factory and listed, sources of given contents,
// sinks, pipes and valves between points. For benchmarks and soak tests
// that need whole plants (header only: its users link the engine).

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/SimuValve.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"

#include <initializer_list>
#include <span>

class CEnginePlantBuilder {
public:
    // The engine must be published while the plant is built.
    explicit CEnginePlantBuilder(CMarvoltSimuEngine& engine) : m_plantEngine(engine) {}

    CMarvoltSimuEngine& Engine() const { return m_plantEngine; }

    CSimuConnDevice* AddDevice(SIMUOBJECT_TYPE type)
    {
        CSimuConnDevice* device = m_plantEngine.CreateSimuDeviceByTypeID(type);
        m_plantEngine.AddSimuDevice(device);
        return device;
    }
    // One entry of a source's contents: a component's mole fraction in a
    // phase.
    struct SourceEntry {
        MaterialPhaseState phase;
        UINT material;
        double fraction;
    };
    // The phase shares are the sums of their entries' fractions.
    CSimuSource* AddSource(double pressure, double temperature, std::span<const SourceEntry> entries)
    {
        auto* source = static_cast<CSimuSource*>(AddDevice(SIMUOBJECT_SOURCE));
        source->SetPressure(pressure);
        source->SetTemperature(temperature);
        SetContents(*source, entries);
        return source;
    }
    CSimuSource* AddSource(double pressure, double temperature, std::initializer_list<SourceEntry> entries)
    {
        return AddSource(pressure, temperature, std::span(entries.begin(), entries.size()));
    }
    // The holder's contents become the entries (phase shares as above).
    void SetContents(CSimuMixPhaseMaterialHolder& holder, std::span<const SourceEntry> entries)
    {
        holder.ClearMixPMaterialSet();
        double shares[3] = {0.0, 0.0, 0.0};
        for (const SourceEntry& entry : entries) {
            (*holder.GetPhaseComposition(entry.phase))[m_plantEngine.GetSimuMaterial(entry.material)] +=
                entry.fraction;
            shares[entry.phase] += entry.fraction;
        }
        for (MaterialPhaseState phase : {MATERIAL_PHASE_LIQUID, MATERIAL_PHASE_GAS, MATERIAL_PHASE_SOLID})
            holder.SetPhaseFraction(phase, shares[phase]);
        holder.NormalizeMixPMaterialSet();
    }
    CSimuSink* AddSink(double pressure)
    {
        auto* sink = static_cast<CSimuSink*>(AddDevice(SIMUOBJECT_SINK));
        sink->SetPressure(pressure);
        return sink;
    }
    void Pipe(CSimuConnPoint* from, CSimuConnPoint* to)
    {
        m_plantEngine.LinkDeviceWithStream(from, to, m_plantEngine.CreateSimuStreamByTypeID(SIMUOBJECT_STREAM));
    }
    // from -> pipe -> valve at that opening (%) -> pipe -> to.
    CSimuValve* ThroughValve(CSimuConnPoint* from, CSimuConnPoint* to, double opening)
    {
        auto* valve = static_cast<CSimuValve*>(AddDevice(SIMUOBJECT_VALVE));
        valve->SetOpening(opening);
        Pipe(from, valve->GetConnPointByIndex(0));
        Pipe(valve->GetConnPointByIndex(1), to);
        return valve;
    }

private:
    CMarvoltSimuEngine& m_plantEngine;
};
