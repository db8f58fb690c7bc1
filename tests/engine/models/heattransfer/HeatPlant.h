#pragma once

// A small plant of heat-transfer models on a published engine with the
// built-in components, and the enthalpy its streams carry.

#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/flow/SimuValve.h"
#include "engine/thermo/MixtureProperties.h"
#include "engine/thermo/SimuEquationBank.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/engine/models/ModelGauntlet.h"
#include "tests/engine/models/SoakPlants.h"

#include <vector>

class HeatPlant {
public:
    using Entries = std::vector<CEnginePlantBuilder::SourceEntry>;

    HeatPlant() : m_plant(*m_engine) { EnsureBuiltInContents(m_engine->GetSimuMaterialBank(), m_engine->GetEquationBank()); }
    CEnginePlantBuilder& Plant() { return m_plant; }
    CMarvoltSimuEngine& Engine() { return *m_engine; }
    // A source at that pressure (Pa) and temperature (C) feeding the point
    // through a valve at that opening.
    CSimuValve* Feed(CSimuConnPoint* to, double pressure, double temperature, const Entries& contents, double opening)
    {
        return m_plant.ThroughValve(Port(m_plant.AddSource(pressure, temperature, contents), 0), to, opening);
    }

private:
    PublishedEngine<CMarvoltSimuEngine> m_engine;
    CEnginePlantBuilder m_plant;
};

// The enthalpy (W) the stream at the point carries.
inline double EnthalpyFlow(CSimuConnPoint* point)
{
    CSimuStream* stream = point->GetLinkStream();
    return stream->MoleFlow() * GetMixPMaterialSetEnthalpy(stream->Temperature(), stream->GetPhaseList());
}
