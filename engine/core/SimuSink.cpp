/*
 * Each step pulls state from the stream at the first point into the sink and pushes the sink's own
 * pressure back onto that stream.
 */
#include "engine/core/SimuSink.h"

#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuStream.h"

IMPLEMENT_SERIAL(CSimuSink, CSimuBoundaryDevice, VERSIONABLE_SCHEMA | 0)

namespace {

const CSimuObjectTypeRegistration kSinkRegistration(SIMUOBJECT_SINK, SimuObjectKind::Device,
                                                    &CreateSimuObject<CSimuSink>);

constexpr const char* kSinkDefaultCaption = "汇";

} // namespace

CSimuSink::CSimuSink() : CSimuBoundaryDevice(kSinkDefaultCaption, true) {}

CSimuSink::CSimuSink(DWORD id) : CSimuBoundaryDevice(id, kSinkDefaultCaption, true) {}

void CSimuSink::DoSimulationOnce(double)
{
    CSimuStream* stream = GetLinkStream(0);
    if (!stream)
        return;
    // The three takeovers are tested separately, so a modeller can fix the temperature while phase
    // and composition still follow the stream.
    if (IsFollowing(m_temperatureProperty))
        m_temperature = stream->Temperature();
    if (IsFollowing(m_phaseProperty))
        SetMixPhaseState(stream->PhaseState());
    if (IsFollowing(m_compositionProperty))
        m_compositionFollower.Follow(*this, stream->MixPhaseMaterialSet(), m_compositionProperty);
    // This does not depend on any of the tests above: pressure runs from the sink to the stream,
    // never the other way.
    stream->SetOutPressure(m_pressure);
}

bool CSimuSink::isSink(CSimuConnPoint*)
{
    return true;
}
